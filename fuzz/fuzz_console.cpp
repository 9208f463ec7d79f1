// One console line on a headless scene.
#include "fuzz_common.h"
#include "platform/app/console.h"
#include "platform/scene/scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lumo::fuzz::QuietLogs();
    std::string line = lumo::fuzz::Text(data, size);
    // A script is read line by line, so a line never holds a line break.
    if (line.find_first_of("\r\n") != std::string::npos) return 0;
    lumo::Scene scene;
    lumo::Console console(scene);
    console.Execute(line);
    return 0;
}
