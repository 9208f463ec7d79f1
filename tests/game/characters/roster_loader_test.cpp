/*
 * Runs RosterLoader on the shipped roster, on text given to Parse() and on a path given to
 * LoadFile(). Parse() treats faults in two ways: a broken structure or an exceeded limit rejects
 * the whole text with error messages and an empty result, while an odd look is replaced by
 * defaults and only logged. LoadFile() still delivers a roster when the file cannot be read.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/characters/roster_loader.h"
#include "platform/core/log.h"
#include "support/log_capture.h"

using namespace lumo;

TEST(Roster, ShippedFileMeetsTheRules) {
    LogCapture log;
    auto roster = RosterLoader::Load();
    // front() is evaluated only when the expectation fails, so it is not called on an empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    ASSERT_EQ(roster.size(), 16u);
    int female = 0, noKiss = 0;
    std::set<std::string> names;
    for (size_t i = 0; i < roster.size(); ++i) {
        const Character& c = roster[i];
        EXPECT_EQ(c.id, int(i));
        EXPECT_GE(c.characterName.size(), 4u);
        names.insert(c.characterName);
        female += c.gender == Gender::Female;
        noKiss += c.noKiss;
        ASSERT_EQ(c.characterModels.size(), 4u) << c.characterName;
        EXPECT_EQ(c.skinAppearances[1]["top"]["style"], "pyjama") << c.characterName;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(c.instagramLink.rfind("https://example.org/", 0), 0u);
    }
    // The set drops duplicates, so 16 entries mean that no name occurs twice.
    EXPECT_EQ(names.size(), 16u);
    EXPECT_EQ(female, 8);
    EXPECT_EQ(noKiss, 3);
}

TEST(Roster, BrokenFilesAreReportedAndReplaced) {
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    // The brackets balance, so this is valid JSON and must be turned down for its depth, not its
    // syntax.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The text in more follows the skins directly, so it has to begin with a comma unless it is
    // empty.
    auto one = [](const std::string& name, const std::string& skins, const std::string& more) {
        return R"({"characters":[{"name":")" + name + R"(","gender":"Male","skins":)" + skins + more + "}]}";
    };
    std::string crowd = R"({"characters":[)";
    for (int i = 0; i < 2000; ++i)
        crowd += std::string(i ? "," : "") + R"({"name":"Nova)" + std::to_string(i) +
                 R"(","gender":"Male","skins":[{},{}]})";
    crowd += "]}";
    std::string skins17 = "{}";
    // Starts at 1 because the string already holds the first skin, which makes 17 in total.
    for (int i = 1; i < 17; ++i) skins17 += ",{}";
    // A case breaks one rule, often by a narrow margin: a name of 33 characters against 32, or 17
    // skins against 16. The message is only a fragment, so the wording around it can change
    // freely.
    const Case cases[] = {
        {"not json", "{\"characters\": [", "not valid JSON"},
        {"no list", "{\"people\": []}", "\"characters\" is missing"},
        {"short name", R"({"characters":[{"name":"Al","gender":"Male","skins":[{},{}]}]})", "shorter than 4"},
        {"twice", R"({"characters":[{"name":"Nova","gender":"Male","skins":[{},{}]},
                                   {"name":"Nova","gender":"Female","skins":[{},{}]}]})",
         "used twice"},
        {"one skin", R"({"characters":[{"name":"Nova","gender":"Male","skins":[{}]}]})", "at least 2 skins"},
        {"gender", R"({"characters":[{"name":"Nova","gender":"x","skins":[{},{}]}]})", "gender must be"},
        {"entry", R"({"characters":[7]})", "is not an object"},
        {"deep look",
         R"({"characters":[{"name":"Nova","gender":"Male","skins":[{"appearance":)" + deep + "},{}]}]}",
         "nests deeper than 64 levels"},
        {"2000 characters", crowd, "2000 characters, more than the 64 a roster may hold"},
        {"long name", one(std::string(33, 'n'), "[{},{}]", ""), "name longer than 32 characters"},
        {"17 skins", one("Nova", "[" + skins17 + "]", ""), "17 skins, more than the 16"},
        {"long skin name", one("Nova", R"([{"name": ")" + std::string(40, 's') + R"("},{}])", ""),
         "skin 0: name longer than 32 characters"},
        {"long handle", one("Nova", "[{},{}]", R"(, "socialHandle": ")" + std::string(300, 'h') + "\""),
         "socialHandle longer than 256 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Character> out;
        std::vector<std::string> errors;
        EXPECT_FALSE(RosterLoader::Parse(c.text, out, errors));
        // Nothing may remain from entries read before the fault: in "twice" the first Nova is
        // valid, yet the result is empty.
        EXPECT_TRUE(out.empty());
        bool found = false;
        // Parse() can report several errors, so the expected one may stand at any position.
        for (auto& e : errors) found = found || e.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << (errors.empty() ? "no error" : errors.front());
    }

    LogCapture log;
    auto roster = RosterLoader::LoadFile("/nonexistent/roster.json");
    // The unreadable path is logged and answered with a built-in roster of four, so the caller
    // does not get an empty list.
    EXPECT_EQ(roster.size(), 4u);
    EXPECT_TRUE(log.Contains("roster.json: cannot read"));
    EXPECT_EQ(roster[0].characterName, "Mila");
}

TEST(Roster, OddLooksFallBackWithoutLosingTheCharacter) {
    LogCapture log;
    std::vector<Character> out;
    std::vector<std::string> errors;
    ASSERT_TRUE(RosterLoader::Parse(
        R"({"characters":[{"name":"Nova","gender":"Female","skins":[
            {"appearance":{"skinTone":"pink","hair":{"style":"mohawk","color":"#112233"}}}, 5]}]})",
        out, errors));
    ASSERT_EQ(out.size(), 1u);
    const auto& look = out[0].skinAppearances[0];
    // Values are replaced one by one: "pink" and "mohawk" give way to defaults, while the valid
    // hair colour beside them is kept.
    EXPECT_EQ(look["skinTone"], "#F2C7A5");
    EXPECT_EQ(look["hair"]["style"], "short");
    EXPECT_EQ(look["hair"]["color"], "#112233");
    // The second skin is the number 5, not an object, so it gets a default look and still counts
    // as a skin.
    EXPECT_EQ(out[0].skinAppearances[1]["accessory"], "none");
    EXPECT_TRUE(log.Contains("roster.json: character 0 \"Nova\" skin 0: skinTone"));
    EXPECT_TRUE(log.Contains("skin is not an object"));
    // A skin id past the end of the list shows skin 0 rather than reading out of bounds.
    out[0].info.currentSkinId = 9;
    EXPECT_EQ(out[0].currentModel(), &out[0].characterModels[0]);
}
