/*
 * Checks the easing functions against values that can be worked out by hand, without a scene or a
 * clock. One test sweeps the whole enum for the shared contract of ends, clamping and names; the
 * others pin single points, overshoot and name lookup.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/ease.h"

using namespace lumo;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The cast relies on the enum values running from 0 to kEaseCount - 1 without gaps.
    for (int i = 0; i < kEaseCount; ++i) {
        Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(EaseName(e));
        EXPECT_FLOAT_EQ(EaseValue(e, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(EaseValue(e, 1.0f), 1.0f);
        // Out of range and NaN progress clamp instead of extrapolating.
        EXPECT_FLOAT_EQ(EaseValue(e, -0.5f), 0.0f);
        EXPECT_FLOAT_EQ(EaseValue(e, 7.0f), 1.0f);
        EXPECT_FLOAT_EQ(EaseValue(e, std::nanf("")), 0.0f);
        // Names round-trip.
        EXPECT_EQ(EaseFromName(EaseName(e), Ease::Linear), e);
    }
}

TEST(Ease, Midpoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The in-out curves squeeze the in curve into the first half: InOutQuint at 0.25 is 16 *
    // 0.25^5 = 0.015625. OutFlash at a sixth is halfway up its first flash, so it gives OutQuad of
    // 0.5, which is 0.75.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InOutQuint, 0.5f, 0.5f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        // Two flashes: at the end after a third, back at the start after two thirds.
        {Ease::Flash, 1.0f / 3, 1.0f},
        {Ease::Flash, 2.0f / 3, 0.0f},
        {Ease::Flash, 0.5f, 0.5f},
        {Ease::OutFlash, 1.0f / 6, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Ease, OvershootingCurvesLeaveTheRangeInBetween) {
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1.0f);
    // More flashes blink faster: with three the curve is back at the start by 0.4.
    EXPECT_NEAR(EaseValue(Ease::Flash, 0.4f, 3.0f), 0.0f, 1e-5f);
    // A larger overshoot goes further.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f, 4.0f), EaseValue(Ease::OutBack, 0.7f));
}

TEST(Ease, NamesAreCaseInsensitiveAndUnknownFallsBack) {
    EXPECT_EQ(EaseFromName("outquad"), Ease::OutQuad);
    EXPECT_EQ(EaseFromName("INOUTQUINT"), Ease::InOutQuint);
    EXPECT_EQ(EaseFromName(""), kDefaultEase);
    // The whole name has to match: neither a known name with a letter added nor the bare start of
    // one is accepted.
    EXPECT_EQ(EaseFromName("OutQuadX", Ease::Linear), Ease::Linear);
    EXPECT_EQ(EaseFromName("Out", Ease::Linear), Ease::Linear);
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}
