// The roster file.
#include "fuzz_common.h"
#include "game/characters/roster_loader.h"

// Parses the input into a roster and an error list, both new for each input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lumo::fuzz::QuietLogs();
    std::vector<lumo::Character> roster;
    std::vector<std::string> errors;
    lumo::RosterLoader::Parse(lumo::fuzz::Text(data, size), roster, errors);
    return 0;
}
