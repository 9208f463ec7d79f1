#include <gtest/gtest.h>

#include <string>

#include "game/gates/gates_catalogue.h"
#include "platform/i18n/localization.h"
#include "platform/scene/scene.h"
#include "support/log_capture.h"

namespace lumo {
namespace {

// A gate list far longer than any catalogue is a runaway file: the built-in list is used, and the
// line names the file, the list and the bound.
TEST(DataLimits, AGateListPastItsBoundIsReplacedByTheBuiltInOne) {
    std::string food;
    for (int i = 0; i < 2000; ++i)
        food += std::string(i ? "," : "") + R"({"type": "Apple", "props": ["apple"]})";
    const std::string text = R"({"typeGates": [{"type": "Food", "id": 0, "props": ["burger"]},
        {"type": "Sports", "id": 1, "props": ["ball"]}, {"type": "Music", "id": 2, "props": ["guitar"]}],
        "foodGates": [)" + food +
                             R"(], "sportsGates": [], "musicGates": []})";
    LogCapture log;
    GatesCatalogue c = GatesCatalogue::Parse(text);
    EXPECT_EQ(c.foodGates.size(), GatesCatalogue::BuiltIn().foodGates.size());
    EXPECT_TRUE(log.Contains("gates.json: foodGates holds 2000 records, more than the 100 a list may hold"));
    EXPECT_EQ(c.typeGates.size(), 3u);  // the other lists are read as they are

    LogCapture log2;
    GatesCatalogue named = GatesCatalogue::Parse(R"({"typeGates": [{"type": ")" + std::string(100, 't') +
                                                 R"(", "id": 0, "props": ["burger"]}]})");
    EXPECT_TRUE(log2.Contains("typeGates record 1: type is longer than 64 bytes"));
}

// A term text past any screen's worth is a broken row: skipped with its file and line, the rest
// of the file read.
TEST(DataLimits, ATermPastItsBoundIsSkippedWithItsLine) {
    Scene scene;
    Localization& loc = scene.System<Localization>();
    loc.Clear();
    LogCapture log;
    std::string text = "key,English,Russian\n";
    text += "short,Short,Коротко\n";
    text += "long,Long," + std::string(5000, 'x') + "\n";
    text += std::string(3000, 'k') + ",Key,\n";
    text += "last,Last,\n";
    EXPECT_TRUE(loc.LoadText("terms_long.csv", text));
    EXPECT_EQ(loc.Get("short"), "Short");
    EXPECT_EQ(loc.Get("last"), "Last");
    EXPECT_FALSE(loc.Has("long"));
    EXPECT_TRUE(log.Contains("terms_long.csv: line 3: term 'long' has a text longer than 2000 bytes"));
    EXPECT_TRUE(log.Contains("terms_long.csv: line 4: a key longer than 2000 bytes"));
}

}  // namespace
}  // namespace lumo
