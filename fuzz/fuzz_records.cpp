// Stored character records: the list values the game keeps in its value store and reads at start.
#include "fuzz_common.h"
#include "game/characters/character_types.h"
#include "platform/core/json_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lumo::fuzz::QuietLogs();
    std::string why;
    std::vector<size_t> dropped;
    nlohmann::json list = lumo::ParseJsonList(lumo::fuzz::Text(data, size), why, dropped);
    if (!list.is_array()) return 0;
    for (const nlohmann::json& entry : list) {
        lumo::CharacterInfo info;
        lumo::FromJson(entry, info);
        lumo::CharacterRelationship relationship;
        lumo::FromJson(entry, relationship);
    }
    return 0;
}
