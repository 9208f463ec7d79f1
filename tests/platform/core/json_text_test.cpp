/*
 * Checks the JSON helpers that guard against deep nesting: JsonNesting measures depth from the raw
 * text, ParseJson refuses text beyond kMaxJsonDepth, and ParseJsonList gives up only the entries
 * that are too deep. Failures come back as a discarded value with a reason in why, not as an
 * exception. DumpJson is checked for text that is not valid UTF-8.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/json_text.h"

namespace lumo {
namespace {

std::string Nested(int depth, const std::string& inner = "1") {
    return std::string(size_t(depth), '[') + inner + std::string(size_t(depth), ']');
}

TEST(JsonText, NestingCountsBracketsOutsideStringsOnly) {
    struct Row {
        std::string text;
        int nesting;
    };
    const std::vector<Row> rows = {
        {"3", 0},
        {"[]", 1},
        {R"({"a": [1, {"b": []}]})", 4},
        {R"(["[[[[", "]]"])", 1},
        {R"(["a \" [[[", "\\", [2]])", 2},  // an escaped quote does not end the string
        {Nested(64), 64},
    };
    // Objects and arrays both count: {"a": [1, {"b": []}]} opens four levels. The bound of 100
    // lies above the deepest row, so it does not affect the results.
    for (const Row& r : rows) EXPECT_EQ(JsonNesting(r.text, 100), r.nesting) << r.text;
}

TEST(JsonText, TextDeeperThanTheBoundIsRefusedBeforeItIsParsed) {
    std::string why;
    EXPECT_EQ(ParseJson(Nested(kMaxJsonDepth), why), nlohmann::json::parse(Nested(kMaxJsonDepth)));
    for (const std::string& text :
         {Nested(kMaxJsonDepth + 1), Nested(100000), R"({"skins": )" + Nested(100000) + "}"}) {
        // Cleared so that a message left from the round before cannot satisfy the check. The
        // expected text spells out 64 and has to change along with kMaxJsonDepth.
        why.clear();
        EXPECT_TRUE(ParseJson(text, why).is_discarded()) << text.size();
        EXPECT_EQ(why, "nests deeper than 64 levels");
    }
    EXPECT_TRUE(ParseJson("[1, 2", why).is_discarded());
    EXPECT_EQ(why, "not valid JSON");
}

TEST(JsonText, AListKeepsItsEntriesWithinTheBoundInPlace) {
    const std::string deep = Nested(100000);
    // An entry that is too deep becomes null and its index goes into dropped, so the others keep
    // their places: in the second row id 2 stays at index 2. The "a,]" there shows that commas and
    // brackets inside strings do not split entries.
    struct Row {
        std::string text;
        nlohmann::json expected;  // discarded: the whole text is refused
        std::vector<size_t> dropped;
    };
    const nlohmann::json refused(nlohmann::json::value_t::discarded);
    const std::vector<Row> rows = {
        {R"([{"id": 0}, {"id": 1}])", R"([{"id": 0}, {"id": 1}])"_json, {}},
        {R"([{"id": 0, "n": "a,]"}, )" + deep + R"(, {"id": 2}])",
         R"([{"id": 0, "n": "a,]"}, null, {"id": 2}])"_json,
         {1}},
        {"[" + deep + "]", R"([null])"_json, {0}},
        {" [ " + deep + " , " + deep + " ] ", R"([null, null])"_json, {0, 1}},
        {"[" + deep + ", 1,]", refused, {}},      // a broken list is refused whole
        {"[" + deep + ", 1] x", refused, {}},     // so is text after it
        {"[" + deep + ", [1, 2]", refused, {}},   // and a list left open
        {R"({"a": )" + deep + "}", refused, {}},  // only lists are saved entry by entry
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text.substr(0, 40));
        std::string why;
        std::vector<size_t> dropped;
        nlohmann::json v = ParseJsonList(r.text, why, dropped);
        // Tested with is_discarded because a discarded value does not compare equal even to
        // another one.
        if (r.expected.is_discarded()) {
            EXPECT_TRUE(v.is_discarded());
            EXPECT_FALSE(why.empty());
            continue;
        }
        EXPECT_EQ(v, r.expected);
        EXPECT_EQ(dropped, r.dropped);
    }
}

TEST(JsonText, DumpReplacesBytesThatAreNotUtf8) {
    nlohmann::json v = {{"name", "Caf\xC3"}, {"ok", "\xD0\x9C"}};
    // C3 opens a two-byte sequence that is cut off, so it becomes U+FFFD, the bytes EF BF BD. D0
    // 9C is a complete character and passes unchanged. By default the library's dump throws on
    // such input.
    EXPECT_EQ(DumpJson(v), "{\"name\":\"Caf\xEF\xBF\xBD\",\"ok\":\"\xD0\x9C\"}");
}

}  // namespace
}  // namespace lumo
