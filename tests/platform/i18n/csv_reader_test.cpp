/*
 * Feeds small texts to the CSV parser and compares the records it returns: their fields, the line
 * each one starts on and any error. The first test covers quoting, line endings and blank lines
 * through a table of cases. The second shows that a broken record stays in the result with its
 * error, so callers can report it and still use the others.
 */
#include <gtest/gtest.h>

#include "platform/i18n/csv_reader.h"

namespace lumo {
namespace {

using Fields = std::vector<std::string>;

struct CsvCase {
    const char* name;
    std::string text;
    std::vector<Fields> records;
    // Starting lines count from 1. A record with a quoted line break covers two lines, so the
    // record after it starts at 3.
    std::vector<int> lines;
};

TEST(CsvReader, SplitsQuotedAndPlainFields) {
    const CsvCase cases[] = {
        {"plain", "a,b,c\n1,2,3\n", {{"a", "b", "c"}, {"1", "2", "3"}}, {1, 2}},
        {"no final newline", "a,b", {{"a", "b"}}, {1}},
        {"empty fields", ",x,\n", {{"", "x", ""}}, {1}},
        {"comma in quotes", "k,\"one, two\"\n", {{"k", "one, two"}}, {1}},
        {"doubled quote", "k,\"say \"\"hi\"\"\"\n", {{"k", "say \"hi\""}}, {1}},
        {"line break in quotes counts lines", "k,\"a\nb\"\nnext,1\n", {{"k", "a\nb"}, {"next", "1"}}, {1, 3}},
        {"crlf endings", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"crlf inside quotes becomes lf", "k,\"a\r\nb\"\r\n", {{"k", "a\nb"}}, {1}},
        {"blank lines dropped", "a\n\n\nb\n", {{"a"}, {"b"}}, {1, 4}},
        {"byte order mark", "\xEF\xBB\xBFkey,English\n", {{"key", "English"}}, {1}},
        {"thai marks kept byte for byte", "k,\"ภาษาไทย, ที่นี่\"\n", {{"k", "ภาษาไทย, ที่นี่"}}, {1}},
        {"stray quote in a plain field is literal", "k,5\" screen\n", {{"k", "5\" screen"}}, {1}},
    };
    for (const CsvCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto recs = CsvReader::Parse(c.text);
        // The loop below indexes the expected lists by record, so a wrong count has to stop the
        // test here.
        ASSERT_EQ(recs.size(), c.records.size());
        for (size_t i = 0; i < recs.size(); ++i) {
            EXPECT_EQ(recs[i].fields, c.records[i]);
            EXPECT_EQ(recs[i].line, c.lines[i]);
            EXPECT_EQ(recs[i].error, "");
        }
    }
}

TEST(CsvReader, ReportsBrokenRecordsWithoutLosingTheRest) {
    auto recs = CsvReader::Parse("a,\"b\"x,c\nd,e\n");
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0].error, "text after a closing quote");
    EXPECT_EQ(recs[1].fields, (Fields{"d", "e"}));
    EXPECT_EQ(recs[1].line, 2);

    recs = CsvReader::Parse("ok,1\nk,\"never closed\nmore\n");
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0].error, "");
    EXPECT_EQ(recs[1].error, "quote not closed");
    EXPECT_EQ(recs[1].line, 2);
}

}  // namespace
}  // namespace lumo
