/*
 * Covers the translation table from its CSV text to the string a player reads. Terms are loaded
 * from text, looked up in the current language and filled with parameters, with English and then
 * the key as fallbacks. Bad rows and bytes are logged by file and line while the good rows stay
 * usable. The chosen language is kept in storage, so those tests open one folder from several
 * scenes in turn. The last test reads the shipped files directly and requires a translation in
 * each column.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../storage/store_test_support.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/i18n/csv_reader.h"
#include "platform/i18n/localization.h"
#include "platform/storage/storage.h"
#include "support/log_capture.h"

namespace lumo {
namespace {

// Ten columns: the key and nine languages. Rows built on this header need nine commas outside
// quotes, or they are refused for their field count.
const char* kHeader =
    "key,English,Russian,Kazakh,Mongolian,Vietnamese,Indonesian,Malay (Malaysia),Ukrainian,Thai\n";

class LocalizationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        loc = &scene.System<Localization>();
        // The system comes with the game's own terms loaded, so they are cleared to leave just the
        // rows below.
        loc->Clear();
        // Appended piece by piece: GCC 12 warns (wrongly) about one long sum of literals here.
        std::string text = kHeader;
        text += "hello,Hello,Привет,Сәлем,Сайн уу,Xin chào,Halo,Helo,Привіт,สวัสดี\n";
        text += "onlyEnglish,Only English,,,,,,,,\n";
        text += "nothing,,,,,,,,,\n";
        // These texts contain a comma, so they are quoted to stay one field each.
        text += "coins,\"You have {0} coins, {1}!\",\"У тебя {0} монет, {1}!\",,,,,,,\n";
        ASSERT_TRUE(loc->LoadText("terms_test.csv", text));
    }
    Scene scene;
    Localization* loc = nullptr;
};

TEST_F(LocalizationTest, FallsBackToEnglishThenToTheKey) {
    // English is current until another language is set.
    EXPECT_EQ(loc->CurrentLanguage(), "English");
    ASSERT_TRUE(loc->SetLanguage("Thai"));
    EXPECT_EQ(loc->Get("hello"), "สวัสดี");
    EXPECT_EQ(loc->Get("onlyEnglish"), "Only English");
    // This term exists but is empty in English too, so the lookup falls through to the key.
    EXPECT_EQ(loc->Get("nothing"), "nothing");
    {
        LogCapture log;
        EXPECT_EQ(loc->Get("no such key"), "no such key");
        EXPECT_EQ(loc->Get("no such key"), "no such key");
        EXPECT_EQ(log.lines.size(), 1u);  // a missing term is reported, once
        EXPECT_TRUE(log.Contains("no term 'no such key'"));
    }
    ASSERT_TRUE(loc->SetLanguage("Russian"));
    // Parameters go in by index: "12" replaces {0} and the name replaces {1}.
    EXPECT_EQ(loc->Get("coins", {"12", "Аня"}), "У тебя 12 монет, Аня!");
}

TEST_F(LocalizationTest, FillsParametersAndLeavesUnknownPlaceholders) {
    struct Case {
        const char* text;
        std::vector<std::string> params;
        const char* expected;
    };
    const Case cases[] = {
        {"{0} and {1}", {"a", "b"}, "a and b"},
        {"{1}{0}{1}", {"x", "y"}, "yxy"},
        {"missing {2}", {"a"}, "missing {2}"},
        {"no params {0}", {}, "no params {0}"},
        {"braces {} {x} {", {"a"}, "braces {} {x} {"},
        {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
        {"value {0} is not re-read", {"{0}"}, "value {0} is not re-read"},
    };
    // Fill passes over the text once. A parameter whose own text is "{0}" is put in as it is and
    // not filled again, and an index with no parameter leaves its placeholder visible.
    for (const Case& c : cases) EXPECT_EQ(Localization::Fill(c.text, c.params), c.expected) << c.text;
}

TEST_F(LocalizationTest, RefusesUnknownLanguagesAndAnnouncesOnlyRealChanges) {
    int changes = 0;
    // The listener has no owner; it counts how often a change is announced.
    loc->LanguageChanged.Add(nullptr, [&] { ++changes; });
    EXPECT_FALSE(loc->SetLanguage("Klingon"));
    EXPECT_FALSE(loc->SetLanguage("english"));  // names are exact
    EXPECT_EQ(loc->CurrentLanguage(), "English");
    // Setting the language already in use succeeds but announces nothing, so the return value
    // alone does not tell whether something changed.
    EXPECT_TRUE(loc->SetLanguage("English"));
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(loc->SetLanguage("Malay (Malaysia)"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(loc->Get("hello"), "Helo");
}

TEST(LocalizationLoad, BadRowsAreLoggedWithTheirLineAndSkipped) {
    Scene scene;
    Localization& loc = scene.System<Localization>();
    loc.Clear();
    LogCapture log;
    EXPECT_TRUE(loc.LoadText("terms_x.csv", std::string(kHeader) + "good,Good,,,,,,,,\n"
                                                                   "short,Short,Коротко\n"
                                                                   ",Empty key,,,,,,,,\n"
                                                                   "good,Again,,,,,,,,\n"
                                                                   "broken,\"Broken\"!,,,,,,,,\n"
                                                                   "last,Last,,,,,,,,\n"));
    // The first definition of a key wins; the later "Again" is dropped and logged.
    EXPECT_EQ(loc.Get("good"), "Good");
    EXPECT_EQ(loc.Get("last"), "Last");
    EXPECT_FALSE(loc.Has("short"));
    EXPECT_FALSE(loc.Has("broken"));
    EXPECT_TRUE(log.Contains("terms_x.csv: line 3: 3 fields where the header has 10"));
    EXPECT_TRUE(log.Contains("terms_x.csv: line 4: empty key"));
    EXPECT_TRUE(log.Contains("terms_x.csv: line 5: key 'good' is already defined"));
    EXPECT_TRUE(log.Contains("terms_x.csv: line 6: text after a closing quote"));
}

TEST(LocalizationLoad, TextThatIsNotUtf8IsRepairedAndNamedByFileAndLine) {
    Scene scene;
    Localization& loc = scene.System<Localization>();
    loc.Clear();
    LogCapture log;
    // A cut-off sequence, a stray byte, an overlong '/', and an encoded surrogate.
    std::string text = kHeader;
    text += "fine,Fine,,,,,,,,\n";
    text += "cut,Caf\xC3,,,,,,,,\n";
    // The literal is split after \xFF because the letter b is a hex digit and would be read as
    // part of the escape.
    text +=
        "stray,a\xFF"
        "b,\xC0\xAF,,,,,,,\n";
    text += "half,\xED\xA0\x80,,,,,,,,\n";
    EXPECT_TRUE(loc.LoadText("terms_bytes.csv", text));
    EXPECT_EQ(loc.Get("fine"), "Fine");
    // C3 opens a two-byte sequence, but a comma follows. The lone byte becomes one replacement
    // character (EF BF BD) and the comma still separates the fields.
    EXPECT_EQ(loc.Get("cut"), "Caf\xEF\xBF\xBD");
    EXPECT_EQ(loc.Get("stray"),
              "a\xEF\xBF\xBD"
              "b");
    // Each of the three surrogate bytes is replaced by itself, which gives three replacement
    // characters rather than one.
    EXPECT_EQ(loc.Get("half"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    loc.SetLanguage("Russian");
    // The stray row is damaged in two columns; the two bytes of the overlong slash become two
    // replacement characters.
    EXPECT_EQ(loc.Get("stray"), "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_TRUE(log.Contains("terms_bytes.csv: line 3: term 'cut' in column 'English' is not valid UTF-8"));
    EXPECT_TRUE(log.Contains("terms_bytes.csv: line 4: term 'stray' in column 'Russian'"));
    EXPECT_TRUE(log.Contains("terms_bytes.csv: line 5: term 'half'"));
    EXPECT_FALSE(log.Contains("line 2:"));
    // What is shown can be written out as JSON again.
    EXPECT_NO_THROW(nlohmann::json(loc.Get("stray")).dump());
}

TEST(LocalizationLoad, AFileWithoutAProperHeaderIsRejected) {
    Scene scene;
    Localization& loc = scene.System<Localization>();
    loc.Clear();
    LogCapture log;
    // The first row does not begin with a key column, so the file is refused as a whole and adds
    // no terms.
    EXPECT_FALSE(loc.LoadText("terms_bad.csv", "hello,Hello\n"));
    EXPECT_FALSE(loc.LoadText("terms_empty.csv", ""));
    EXPECT_EQ(loc.TermCount(), 0u);
    EXPECT_TRUE(log.Contains("terms_bad.csv: line 1:"));
    // Columns may come in another order, and unknown ones are ignored.
    EXPECT_TRUE(loc.LoadText("terms_order.csv", "key,Thai,Elvish,English\nk,ไทย,elv,Eng\n"));
    // Thai is the second column here, not the last, so a correct lookup shows that columns are
    // matched by name.
    loc.SetLanguage("Thai");
    EXPECT_EQ(loc.Get("k"), "ไทย");
    EXPECT_TRUE(log.Contains("unknown language column 'Elvish'"));
}

TEST(LocalizationLoad, TheLanguageIsRememberedAcrossStarts) {
    std::string dir = test::FreshDir("lang");
    {
        Scene scene;
        // The storage is open before the localisation is first asked for, so the choice has
        // somewhere to be saved.
        ASSERT_TRUE(scene.System<Storage>().Open(dir));
        EXPECT_EQ(scene.System<Localization>().CurrentLanguage(), "English");
        ASSERT_TRUE(scene.System<Localization>().SetLanguage("Thai"));
    }
    {
        // The storage opened after the localisation exists, as when the app opens its data folder
        // late: the remembered language still wins.
        Scene scene;
        // Fetching the system here, ahead of Open, creates it before there is a saved language to
        // read.
        Localization& loc = scene.System<Localization>();
        int changes = 0;
        loc.LanguageChanged.Add(nullptr, [&] { ++changes; });
        ASSERT_TRUE(scene.System<Storage>().Open(dir));
        EXPECT_EQ(loc.CurrentLanguage(), "Thai");
        EXPECT_EQ(loc.Get("Restart/Game Over!"), "จบเกม!");
        // Taking over the remembered language counts as a change, so listeners attached before the
        // storage opened hear it once.
        EXPECT_EQ(changes, 1);
    }
    {
        // A remembered name that is not a language leaves English.
        Scene scene;
        ASSERT_TRUE(scene.System<Storage>().Open(dir));
        scene.System<Storage>().prefs().SetString(Localization::kLanguageKey, "Klingon");
        // Closing and reopening makes the bad name come back from the stored data, as it would at
        // the next start.
        scene.System<Storage>().Close();
        ASSERT_TRUE(scene.System<Storage>().Open(dir));
        LogCapture log;
        EXPECT_EQ(scene.System<Localization>().CurrentLanguage(), "English");
        EXPECT_TRUE(log.Contains("'Klingon' is unknown"));
    }
    // The folder is removed after the scopes above have ended and their scenes are gone.
    std::filesystem::remove_all(dir);
}

// Every term the game ships must read in every language, and the files must load cleanly.
TEST(GameTerms, EveryShippedTermHasAllNineTranslations) {
    namespace fs = std::filesystem;
    std::string dir = AssetPath("i18n");
    ASSERT_TRUE(fs::is_directory(dir));
    ASSERT_TRUE(fs::exists(dir + "/terms.csv"));
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".csv") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::string text;
        ASSERT_TRUE(ReadTextFile(entry.path().string(), text));
        // The files are read with the plain parser because Localization would hide an empty
        // translation behind its English fallback.
        auto recs = CsvReader::Parse(text);
        ASSERT_FALSE(recs.empty());
        // The header of the game's own files is fixed, so a column can never shift silently.
        std::vector<std::string> expected = {"key",       "English",    "Russian",    "Kazakh",
                                             "Mongolian", "Vietnamese", "Indonesian", "Malay (Malaysia)",
                                             "Ukrainian", "Thai"};
        EXPECT_EQ(recs[0].fields, expected);
        for (size_t r = 1; r < recs.size(); ++r) {
            EXPECT_EQ(recs[r].error, "") << "line " << recs[r].line;
            // The loop below reads one field per expected column, so a short row has to end the
            // test before it is indexed.
            ASSERT_EQ(recs[r].fields.size(), expected.size()) << "line " << recs[r].line;
            // Column 0 is the key, so the translations start at 1.
            for (size_t c = 1; c < expected.size(); ++c)
                EXPECT_FALSE(recs[r].fields[c].empty())
                    << "line " << recs[r].line << ": '" << recs[r].fields[0] << "' has no " << expected[c];
        }
    }
    Scene scene;
    // Each language also needs its own name as a term under "Language/".
    for (const auto& name : Localization::Languages())
        EXPECT_TRUE(scene.System<Localization>().Has("Language/" + name)) << name;
}

}  // namespace
}  // namespace lumo
