#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/core/tuning.h"
#include "support/log_capture.h"

namespace lumo {
namespace {

// A number the setting's type cannot hold is a typo in the file: said, and the game's own value
// used, never cast into something else (4.6e18 used to come out as -2147483648).
TEST(TuningNumbers, ValuesBeyondTheirTypeFallBackWithALogLine) {
    struct Row {
        double stored;
        int asInt;      // Tuning::Int with fallback 7
        float asFloat;  // Tuning::Float with fallback 0.5
    };
    const float big = std::numeric_limits<float>::max();
    const std::vector<Row> rows = {
        {4.6e18, 7, 4.6e18f},
        {-3e9, 7, -3e9f},
        {1e300, 7, 0.5f},
        {-1e300, 7, 0.5f},
        {2147483647.0, 2147483647, 2147483647.0f},
        {-2147483648.0, -2147483647 - 1, -2147483648.0f},
        {12.9, 12, 12.9f},
        {double(big), 7, big},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.stored));
        Tuning::Override("test.number", r.stored);
        LogCapture log;
        EXPECT_EQ(Tuning::Int("test.number", 7), r.asInt);
        EXPECT_EQ(Tuning::Float("test.number", 0.5f), r.asFloat);
        bool fellBack = r.asInt == 7 || r.asFloat == 0.5f;
        EXPECT_EQ(log.Contains("tuning.json: test.number is "), fellBack);
    }
    Tuning::Reload();
}

}  // namespace
}  // namespace lumo
