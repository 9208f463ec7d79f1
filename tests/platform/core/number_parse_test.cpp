/*
 * Runs tables of texts and doubles through the number readers and checks both results of each
 * call: whether it was accepted and what the output variable holds. Outputs start from a known
 * value, so the tables also prove that a refusal leaves the variable alone. The first tests cover
 * text to double, float and integer, the last two the narrowing of a double to an integer or
 * float. Ranges include both ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "platform/core/number_parse.h"

using namespace lumo;

namespace {
// NaN can serve as the mark because the reader accepts finite values only, so no good row needs it
// as a result.
constexpr double kNo = std::numeric_limits<double>::quiet_NaN();  // the row expects a refusal

struct DoubleRow {
    const char* text;
    double want;  // kNo: refused
};

// The same texts go through every reader, so one rule holds for all of them.
const DoubleRow kDoubles[] = {
    {"5", 5},           {"-2.5", -2.5},
    {"+7", 7},          {".5", 0.5},
    {"5.", 5},          {"1e3", 1000},
    {"-0", 0},          {"1.7976931348623157e308", std::numeric_limits<double>::max()},
    {"", kNo},          {"+", kNo},
    {"-", kNo},         {"+-5", kNo},
    {"++5", kNo},       {" 5", kNo},
    {"5 ", kNo},        {"5x", kNo},
    {"x5", kNo},        {"1e", kNo},
    {"0x10", kNo},      {"nan", kNo},
    {"-nan", kNo},      {"inf", kNo},
    {"-infinity", kNo}, {"1e400", kNo},
    {"-1e400", kNo},    {"1,5", kNo},
};

bool Refused(double want) {
    // True for NaN alone, the one value that differs from itself; comparing with kNo by == would
    // be false for each row.
    return want != want;
}
}  // namespace

TEST(NumberParse, DoublesAreWholeFiniteDecimalTexts) {
    for (const DoubleRow& r : kDoubles) {
        double got = 123;
        bool ok = ParseDouble(r.text, got);
        if (Refused(r.want)) {
            EXPECT_FALSE(ok) << '"' << r.text << '"';
            EXPECT_EQ(got, 123) << "a refusal leaves the value: \"" << r.text << '"';
        } else {
            EXPECT_TRUE(ok) << '"' << r.text << '"';
            EXPECT_EQ(got, r.want) << '"' << r.text << '"';
        }
    }
}

TEST(NumberParse, RangesAreInclusiveAndFloatsRefuseWhatAFloatCannotHold) {
    double d = 0;
    EXPECT_TRUE(ParseDouble("0", d, 0, 1));
    EXPECT_TRUE(ParseDouble("1", d, 0, 1));
    EXPECT_FALSE(ParseDouble("-0.0001", d, 0, 1));
    EXPECT_FALSE(ParseDouble("1.0001", d, 0, 1));

    float f = 9;
    EXPECT_TRUE(ParseFloat("0.25", f));
    EXPECT_EQ(f, 0.25f);
    EXPECT_TRUE(ParseFloat("-3e38", f));
    // The largest float is about 3.4e38, so -3e38 above still fits and 1e39 does not.
    EXPECT_FALSE(ParseFloat("1e39", f));  // a double, but infinite as a float
    EXPECT_FALSE(ParseFloat("-1e39", f));
    EXPECT_FALSE(ParseFloat("nan", f));
    EXPECT_FALSE(ParseFloat("2", f, 0, 1));
    // Still the value of the last accepted text: the four refusals since then did not touch it.
    EXPECT_EQ(f, -3e38f);
}

TEST(NumberParse, IntegersAreWholeNumbersInsideTheirTypeAndRange) {
    // An empty optional means a refusal. long long holds the full range of both int and uint32_t,
    // so one row type serves all three readings. The unsigned reading refuses a minus sign even in
    // "-0", and "-1" must not wrap round to 4294967295.
    struct Row {
        const char* text;
        std::optional<long long> asInt;       // int, full range
        std::optional<long long> asUnsigned;  // uint32_t, full range
        std::optional<long long> asSmall;     // int in [0, 4]
    };
    const Row rows[] = {
        {"0", 0, 0, 0},
        {"4", 4, 4, 4},
        {"+3", 3, 3, 3},
        {"5", 5, 5, {}},
        {"-1", -1, {}, {}},
        {"-0", 0, {}, 0},
        {"2147483647", 2147483647, 2147483647, {}},
        {"2147483648", {}, 2147483648, {}},
        {"-2147483648", -2147483648LL, {}, {}},
        {"-2147483649", {}, {}, {}},
        {"4294967295", {}, 4294967295, {}},
        {"4294967296", {}, {}, {}},
        {"99999999999999999999999", {}, {}, {}},
        {"", {}, {}, {}},
        {"2.0", {}, {}, {}},
        {"1e2", {}, {}, {}},
        {"3 ", {}, {}, {}},
        {" 3", {}, {}, {}},
        {"3x", {}, {}, {}},
        {"0x3", {}, {}, {}},
        {"--3", {}, {}, {}},
        {"+-3", {}, {}, {}},
    };
    for (const Row& r : rows) {
        // The starting values 7 and -7 are results of no row, so value_or can use them to show
        // that a refused text left the variable as it was.
        int i = -7;
        uint32_t u = 7;
        int s = -7;
        bool okInt = ParseInt(r.text, i), okUnsigned = ParseInt(r.text, u),
             okSmall = ParseInt(r.text, s, 0, 4);
        EXPECT_EQ(okInt, r.asInt.has_value()) << '"' << r.text << '"';
        EXPECT_EQ(okUnsigned, r.asUnsigned.has_value()) << '"' << r.text << '"';
        EXPECT_EQ(okSmall, r.asSmall.has_value()) << '"' << r.text << '"';
        EXPECT_EQ(i, r.asInt.value_or(-7)) << '"' << r.text << '"';
        EXPECT_EQ(u, r.asUnsigned.value_or(7)) << '"' << r.text << '"';
        EXPECT_EQ(s, r.asSmall.value_or(-7)) << '"' << r.text << '"';
    }
}

TEST(NumberParse, DoubleToIntCutsTowardZeroAndRefusesWhatDoesNotFit) {
    struct Row {
        double v;
        std::optional<long long> asInt;
        std::optional<long long> asUnsigned8;
    };
    // The fraction goes first and the range is checked on what is left: 2147483647.9 becomes
    // 2147483647 and fits an int, while 2147483648.0 does not. In the same way 255.99 fits 8 bits
    // as 255 and 256 is refused. Converting a double that does not fit is undefined in C++, so the
    // check has to come before the cast.
    const Row rows[] = {
        {0, 0, 0},
        {2.9, 2, 2},
        {-2.9, -2, {}},
        {-0.5, 0, 0},  // cut toward zero first: nothing negative is left
        {255.99, 255, 255},
        {256, 256, {}},
        {2147483647.0, 2147483647, {}},
        {2147483647.9, 2147483647, {}},
        {2147483648.0, {}, {}},
        {-2147483648.0, -2147483648LL, {}},
        {-2147483648.9, -2147483648LL, {}},
        {-2147483649.0, {}, {}},
        {1e300, {}, {}},
        {std::numeric_limits<double>::infinity(), {}, {}},
        {-std::numeric_limits<double>::infinity(), {}, {}},
        {kNo, {}, {}},
    };
    for (const Row& r : rows) {
        int i = -7;
        uint8_t u = 7;
        EXPECT_EQ(DoubleToInt(r.v, i), r.asInt.has_value()) << r.v;
        EXPECT_EQ(DoubleToInt(r.v, u), r.asUnsigned8.has_value()) << r.v;
        EXPECT_EQ(i, r.asInt.value_or(-7)) << r.v;
        EXPECT_EQ(u, r.asUnsigned8.value_or(7)) << r.v;
    }
    // The edges of a 64-bit type: its largest value is no double, so 2^63 must be refused.
    int64_t w = 0;
    // 2^63 - 1 turns into 2^63 when converted to double, so a plain "not above the maximum" test
    // would let this value through. The lower end, -2^63, is exact as a double and must be
    // accepted.
    EXPECT_FALSE(DoubleToInt(9223372036854775808.0, w));
    EXPECT_TRUE(DoubleToInt(-9223372036854775808.0, w));
    EXPECT_EQ(w, std::numeric_limits<int64_t>::min());
    uint64_t uw = 0;
    EXPECT_FALSE(DoubleToInt(18446744073709551616.0, uw));
    // Doubles just below 2^64 are 2048 apart, so 2^64 - 2048 is the largest one that fits.
    EXPECT_TRUE(DoubleToInt(18446744073709549568.0, uw));
}

TEST(NumberParse, DoubleToFloatRefusesInfiniteResults) {
    float f = 1;
    EXPECT_TRUE(DoubleToFloat(-2.5, f));
    EXPECT_EQ(f, -2.5f);
    // The largest float is accepted at its exact value, and it is still in f at the end because
    // the three refusals leave f alone. 1e39 is finite as a double but would become infinite as a
    // float.
    EXPECT_TRUE(DoubleToFloat(double(std::numeric_limits<float>::max()), f));
    EXPECT_FALSE(DoubleToFloat(1e39, f));
    EXPECT_FALSE(DoubleToFloat(-1e39, f));
    EXPECT_FALSE(DoubleToFloat(kNo, f));
    EXPECT_EQ(f, std::numeric_limits<float>::max());
}
