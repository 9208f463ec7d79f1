// The gates file.
#include "fuzz_common.h"
#include "game/gates/gates_catalogue.h"

// Runs the gates parser on the raw input and drops the result.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lumo::fuzz::QuietLogs();
    lumo::GatesCatalogue::Parse(lumo::fuzz::Text(data, size));
    return 0;
}
