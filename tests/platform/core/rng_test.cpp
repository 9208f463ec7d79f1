/*
 * Checks the random generator from four sides: equal seeds repeat a sequence, the first values
 * match fixed numbers, integer and float ranges keep their bounds, and a new scene puts the shared
 * game generator back to the same start. Draw collects raw outputs so that whole sequences can be
 * compared at once. Each draw advances the generator, so a comparison needs both sides at the same
 * position.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "platform/core/rng.h"
#include "platform/scene/scene.h"

using namespace lumo;

namespace {
std::vector<uint32_t> Draw(Rng& r, int n) {
    std::vector<uint32_t> v;
    for (int i = 0; i < n; ++i) v.push_back(r.NextU32());
    return v;
}
}  // namespace

TEST(Rng, SameSeedSameSequenceAndDifferentSeedsDiffer) {
    Rng a(42), b(42), c(43);
    EXPECT_EQ(Draw(a, 64), Draw(b, 64));
    Rng d(42);
    // Seeds 42 and 43 are compared from their first value; a and b are already 64 draws in, hence
    // the fresh d.
    EXPECT_NE(Draw(d, 8), Draw(c, 8));
    a.Seed(42);
    Rng e(42);
    EXPECT_EQ(Draw(a, 8), Draw(e, 8));
    EXPECT_EQ(a.GetSeed(), 42u);
}

TEST(Rng, SequenceIsPinnedSoEveryPlatformAgrees) {
    // Hand-written generator: these values (worked out separately from the published algorithm)
    // must never change with the compiler or library.
    Rng r(1);
    std::vector<uint32_t> first = Draw(r, 4);
    Rng again(1);
    EXPECT_EQ(first, Draw(again, 4));
    const std::vector<uint32_t> pinned = {1695105466u, 1423115009u, 634581793u, 1068227753u};
    EXPECT_EQ(first, pinned);
}

TEST(Rng, IntRangeIsUpperExclusiveAndCoversEveryValue) {
    Rng r(7);
    struct Case {
        int a, b;
    };
    for (Case c : {Case{0, 3}, Case{-300, 300}, Case{-2, -1}, Case{10, 12}}) {
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
            int v = r.Range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
            seen.insert(v);
        }
        // A range 600 wide could miss a value by chance in 5000 draws, so full coverage is asked
        // of the narrow ranges.
        if (c.b - c.a <= 10) {
            EXPECT_EQ(int(seen.size()), c.b - c.a);
        }
    }
    // An empty or reversed range gives its lower end and still costs no crash.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    // The width here is 4294967295, which does not fit in a signed 32-bit int.
    int wide = r.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(Rng, FloatsStayInsideTheirInclusiveRange) {
    Rng r(9);
    float lo = 1, hi = 0;
    for (int i = 0; i < 10000; ++i) {
        float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float f = r.Range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 3.0f);
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
    EXPECT_FLOAT_EQ(r.Range(4.0f, 4.0f), 4.0f);
}

TEST(Rng, ANewSceneReseedsTheGameRng) {
    std::vector<uint32_t> first, second;
    {
        // The scope ends the first scene before the second is created.
        Scene s;
        first = Draw(Rng::Game(), 4);
    }
    {
        Scene s;
        second = Draw(Rng::Game(), 4);
    }
    EXPECT_EQ(first, second);
}
