/*
 * Checks two helpers by their results: the text FormatNumber makes of a double for a given count
 * of digits, and the indices RandomArray::NonRepeating picks. The format tests go from fixed rows,
 * through zero, infinities and negatives, to a comparison with snprintf over thousands of values.
 * Sample values and picks both hang on the one shared generator, Rng::Game(), so the tests that
 * draw from it seed it first and do not depend on which test ran before them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "game/core/format_number.h"
#include "game/core/random_array.h"
#include "platform/core/rng.h"

namespace lumo {
namespace {

TEST(NumberFormat, ShortFormsWithThreeDigits) {
    // The 3 counts digits in total: 1500 scales to 1.5, whose one whole digit leaves two decimals,
    // 12345 to 12.345 with one, 123456 to 123.456 with none. Beyond the suffixes the power is
    // written out in steps of three, so 1e70 becomes 10.0 times 10^69. Those literals are split
    // after \xB7 because a hex escape would otherwise swallow the digits of the 10 that follows.
    const std::vector<std::pair<double, std::string>> rows = {
        {5, "5.00"},
        {70, "70.0"},
        {150, "150"},
        {999.5, "1000"},  // rounds half to even and keeps the decimals chosen before rounding
        {1000, "1000"},   // ln/ln10 lands just below 3: stays at the lower power
        {1001, "1.00k"},
        {1500, "1.50k"},
        {9999, "10.00k"},
        {12345, "12.3k"},
        {99999, "100.0k"},
        {123456, "123k"},
        {1000000, "1000k"},
        {1234567, "1.23M"},
        {2147483648.0, "2.15B"},
        {0.5, "500m"},
        {-1234, "-1.23k"},
        {1e70,
         "10.0\xC2\xB7"
         "10^69"},
        {1e-16, "100f"},
        {1e-19,
         "100\xC2\xB7"
         "10^-21"},  // below the smallest suffix
        {1e-22,
         "100\xC2\xB7"
         "10^-24"},
        {2.5e-6, "2.50\xCE\xBC"},
    };
    for (const auto& [x, text] : rows) EXPECT_EQ(FormatNumber::numberFormat(x, 3), text) << "x = " << x;
}

TEST(NumberFormat, OutsideTheShortFormTheNumberIsWrittenPlainly) {
    EXPECT_EQ(FormatNumber::numberFormat(0, 3), "0");
    // Negative zero loses its sign, unlike the other negatives.
    EXPECT_EQ(FormatNumber::numberFormat(-0.0, 3), "0");
    // A digit count of zero or less turns the short form off: 1500 stays as it is instead of
    // becoming 1.50k.
    EXPECT_EQ(FormatNumber::numberFormat(1500, 0), "1500");
    EXPECT_EQ(FormatNumber::numberFormat(1.25, -2), "1.25");
    EXPECT_EQ(FormatNumber::numberFormat(std::numeric_limits<double>::infinity(), 3), "Infinity");
    EXPECT_EQ(FormatNumber::numberFormat(-std::numeric_limits<double>::infinity(), 3), "-Infinity");
    EXPECT_EQ(FormatNumber::numberFormat(std::nan(""), 3), "NaN");
}

TEST(NumberFormat, NegativesMirrorTheirAbsoluteValue) {
    for (double x : {0.5, 5.0, 999.5, 9999.0, 123456.0, 2147483648.0, 1e70}) {
        std::string positive = FormatNumber::numberFormat(x, 3);
        std::string negative = FormatNumber::numberFormat(-x, 3);
        // An empty text has to stop the test here, since substr(1) throws on an empty string.
        ASSERT_FALSE(negative.empty());
        EXPECT_EQ(negative[0], '-') << x;
        EXPECT_EQ(negative.substr(1), positive) << x;
    }
}

TEST(NumberFormat, MoreDigitsAreCappedAtFifteenDecimals) {
    EXPECT_EQ(FormatNumber::numberFormat(1.5, 5), "1.5000");
    EXPECT_EQ(FormatNumber::numberFormat(2, 40), "2.000000000000000");
    EXPECT_EQ(FormatNumber::numberFormat(123456, 1), "123k");  // never fewer than no decimals
}

// The digits are written without printf; they must round exactly as printf does, ties and the
// binary values just beside a decimal tie included (1.005 is stored a hair below it).
TEST(NumberFormat, DigitsRoundAsPrintfDoes) {
    // Three branches are enough because the values compared below lie from 1 up to just under
    // 1000.
    auto intDigits = [](double x) { return x < 10 ? 1 : x < 100 ? 2 : 3; };
    auto printfText = [](double x, int decimals) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
        return std::string(buf);
    };
    std::vector<double> values = {1.005,
                                  2.675,
                                  1.125,
                                  1.375,
                                  2.5,
                                  3.5,
                                  12.25,
                                  12.35,
                                  99.95,
                                  0.125 + 4,
                                  999.25,
                                  998.5,
                                  1.0000000000000002,
                                  7.999999999999999};
    Rng::Game().Seed(11);
    for (int i = 0; i < 4000; ++i) {
        double whole = double(Rng::Game().Range(1, 999));
        // Quarters and eighths make exact ties; the random part makes near ties.
        values.push_back(whole + double(Rng::Game().Range(0, 8)) / 8.0);
        values.push_back(whole + double(Rng::Game().Value()));
    }
    for (double x : values) {
        // Larger values can be scaled and given a suffix, which plain printf text would not match.
        // The lower end matters as well: 0.5 would come out as 500m.
        if (x >= 1000) continue;
        for (int digits = 1; digits <= 8; ++digits) {
            // Works out the decimals independently of the formatter. For x = 150 and 2 digits the
            // difference is -1, held at 0, so "150" is expected.
            int decimals = std::max(0, digits - intDigits(x));
            ASSERT_EQ(FormatNumber::numberFormat(x, digits), printfText(x, decimals))
                << "x = " << x << ", digits = " << digits;
        }
    }
}

TEST(NonRepeating, DistinctIndicesInRange) {
    Rng::Game().Seed(7);
    struct Row {
        int howMany, count;
        size_t expectedSize;
    };
    // The expected size is the smaller of the two numbers, with a negative request taken as 0.
    for (Row r : {Row{3, 3, 3}, Row{2, 10, 2}, Row{0, 5, 0}, Row{-1, 5, 0}, Row{3, 0, 0},
                  Row{5, 3, 3} /* more asked than exist: every index once */}) {
        for (int rep = 0; rep < 20; ++rep) {
            std::vector<int> got = RandomArray::NonRepeating(r.howMany, r.count);
            ASSERT_EQ(got.size(), r.expectedSize) << r.howMany << " of " << r.count;
            std::vector<int> sorted = got;
            // Sorting brings equal indices side by side, so adjacent_find reaching the end means
            // there are no repeats.
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
            for (int i : got) {
                EXPECT_GE(i, 0);
                EXPECT_LT(i, r.count);
            }
        }
    }
}

TEST(NonRepeating, SameSeedSamePicks) {
    Rng::Game().Seed(42);
    auto a = RandomArray::NonRepeating(4, 9);
    // Without this second seeding the next draw would carry on from where the first one left the
    // generator.
    Rng::Game().Seed(42);
    EXPECT_EQ(RandomArray::NonRepeating(4, 9), a);
}

}  // namespace
}  // namespace lumo
