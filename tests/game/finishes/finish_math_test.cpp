#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/finishes/finish_math.h"

namespace lumo {
namespace {

using namespace FinishMath;

// What the run's hearts make of each finish: the heart's size, the gun's block and flight, the
// balloon's ride.
struct HeartsCase {
    float hearts, multiplier;
    float size;
    int block;
    float gunFlight, balloonFlight;
};

TEST(FinishMath, HeartsSetTheSizeTheBlockAndTheFlight) {
    const float inf = std::numeric_limits<float>::infinity();
    const HeartsCase cases[] = {
        {0, 1, 1, 1, 2, 2},      // nothing earned: the smallest of everything
        {1, 1, 1, 1, 2, 2},      // one heart
        {9.9f, 1, 1, 1, 2, 2},   // just under the first step
        {10, 1, 1, 1, 2, 2},     // h = 1 exactly
        {20, 1, 2, 2, 2, 2},     // block 2
        {30, 1, 3, 3, 2, 2},     // 30 / 15 = 2 s of balloon
        {45, 1, 4.5f, 4, 2, 3},  // the heart 4.5, block 4, balloon 3 s
        {60, 1, 6, 6, 2, 4},     // the heart's cap reached
        {89.9f, 1, 6, 8, 2, 89.9f / 15},
        {90, 1, 6, 9, 3, 6},                // the last block: the longer flight
        {90, 2, 4.5f, 4, 2, 3},             // the upgrade divides the hearts back
        {95, 1.5f, 6, 6, 2, 95 / 22.5f},    // 6.33 truncated
        {142.5f, 1, 6, 9, 3, 9.5f},         // the balloon's cap: 9.5 s
        {200, 2, 6, 9, 3, 200 / 30.0f},     // 10 clamped to block 9
        {300, 1, 6, 9, 3, 9.5f},            // 20 s clamped
        {2147483648.0f, 1, 6, 9, 3, 9.5f},  // the hearts cap
        {inf, 1, 6, 9, 3, 9.5f},            // damaged run values stay in range
        {std::nanf(""), 1, 1, 1, 2, 2},
        {-50, 1, 1, 1, 2, 2},
        {50, 0, 5, 5, 2, 50 / 15.0f},  // a multiplier below 1 reads as 1
        {50, std::nanf(""), 5, 5, 2, 50 / 15.0f},
    };
    for (const HeartsCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.hearts) + " hearts, x" + std::to_string(c.multiplier));
        EXPECT_FLOAT_EQ(HeartSize(c.hearts, c.multiplier), c.size);
        EXPECT_EQ(GunBlockIndex(c.hearts, c.multiplier), c.block);
        EXPECT_FLOAT_EQ(GunJourneyTime(GunBlockIndex(c.hearts, c.multiplier)), c.gunFlight);
        EXPECT_FLOAT_EQ(BalloonFlightTime(c.hearts, c.multiplier), c.balloonFlight);
    }
}

TEST(FinishMath, GunFlightIsTwoSecondsUpToBlockEightAndThreeForNine) {
    for (int b = 1; b <= 8; ++b) EXPECT_FLOAT_EQ(GunJourneyTime(b), 2.0f) << b;
    EXPECT_FLOAT_EQ(GunJourneyTime(9), 3.0f);
    EXPECT_FLOAT_EQ(GunJourneyTime(15), 4.0f);  // a longer row would fly at most 4 s
}

TEST(FinishMath, OnlyAWholePositiveNumberNamesAMultiplier) {
    struct Case {
        const char* name;
        bool reads;
        int value;
    };
    const Case cases[] = {
        {"1", true, 1},           {"7", true, 7},
        {"10", true, 10},         {"20", true, 20},
        {"007", true, 7},         {"2147483647", true, 2147483647},
        {"2147483648", false, 0}, {"99999999999", false, 0},
        {"0", false, 0},          {"-3", false, 0},
        {"+5", false, 0},         {"x5", false, 0},
        {"5x", false, 0},         {" 5", false, 0},
        {"5 ", false, 0},         {"", false, 0},
        {"Block", false, 0},      {"1.5", false, 0},
        {"1e3", false, 0},        {"0x10", false, 0},
    };
    for (const Case& c : cases) {
        int out = -1;
        EXPECT_EQ(ParseBlockMultiplier(c.name, out), c.reads) << '"' << c.name << '"';
        if (c.reads) {
            EXPECT_EQ(out, c.value) << c.name;
        } else {
            EXPECT_EQ(out, -1) << "a refused name changed the value: " << c.name;
        }
    }
}

TEST(FinishMath, BlocksCountOnesUpToTenThenTens) {
    const int expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(BlockNumber(i), expected[i]) << i;
}

}  // namespace
}  // namespace lumo
