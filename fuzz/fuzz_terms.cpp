// A term file through the loader the game uses, then a lookup of every key it gave.
#include "fuzz_common.h"
#include "platform/i18n/csv_reader.h"
#include "platform/i18n/localization.h"
#include "platform/scene/scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lumo::fuzz::QuietLogs();
    static lumo::Scene scene;
    static lumo::Localization& loc = scene.System<lumo::Localization>();
    const std::string text = lumo::fuzz::Text(data, size);
    loc.Clear();
    loc.LoadText("terms_fuzz.csv", text);
    for (const lumo::CsvReader::Record& record : lumo::CsvReader::Parse(text)) {
        if (!record.fields.empty()) (void)loc.Get(record.fields[0]);
    }
    return 0;
}
