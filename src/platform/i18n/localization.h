#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/events/event.h"
#include "platform/scene/scene.h"

namespace lumo {

class KeyValueStore;

// Terms by key in the game's nine languages, read from the CSV files of assets/i18n/.
//
// Each file starts with the header
//   key,English,Russian,Kazakh,Mongolian,Vietnamese,Indonesian,Malay (Malaysia),Ukrainian,Thai
// (the language columns may come in any order; an unknown column is reported and ignored) and has
// one term a row, quoted as usual for CSV: a field holding a comma, a quote or a line break is put
// in double quotes, and a quote inside is doubled. A row that cannot be read is reported as
// "terms_x.csv: line N: what is wrong" and skipped; the rest of the file still loads.
//
// Label parameters: "{0}", "{1}", … in a text are replaced by the parameters at that index. A
// placeholder without a parameter is left as written, so a missing value shows instead of vanishing.
//
// Scenario console: `language NAME` switches the language; the snapshot key "language" holds it.
class Localization : public SceneSystem {
  public:
    // Loads every term file of the game's assets.
    explicit Localization(Scene& scene);

    // Adds the terms of every *.csv in dir (in name order). False when the folder cannot be read
    // or holds no term file.
    bool LoadDir(const std::string& dir);
    bool LoadFile(const std::string& path);
    // Adds the terms of one file's text; name is only used in the log lines.
    bool LoadText(const std::string& name, const std::string& text);
    void Clear();

    // The term in the current language, else in English, else the key itself.
    std::string Get(const std::string& key) const;
    std::string Get(const std::string& key, const std::vector<std::string>& params) const;
    bool Has(const std::string& key) const { return terms_.count(key) > 0; }
    size_t TermCount() const { return terms_.size(); }

    // The nine language names, in the order the language buttons show them.
    static const std::vector<std::string>& Languages();
    static bool IsLanguage(const std::string& name);
    std::string CurrentLanguage() const;
    // Switches every localised text to name and remembers it in the preferences store. A name that
    // is not one of Languages() is refused (false, logged); the current one changes nothing.
    bool SetLanguage(const std::string& name);
    // Takes the language remembered in prefs, if any. Called for you when the storage of the scene
    // is opened after this system was made.
    void LoadRememberedLanguage(KeyValueStore& prefs);

    // Raised after the current language has changed, so labels can fetch their texts again.
    Event<> LanguageChanged;

    static constexpr const char* kLanguageKey = "Language";
    static constexpr const char* kFallbackLanguage = "English";

    // Replaces "{N}" placeholders in text.
    static std::string Fill(const std::string& text, const std::vector<std::string>& params);

  private:
    void SyncWithStorage() const;
    void ApplyLanguage(const std::string& name, bool remember);

    Scene& scene_;
    // key -> one text per language, in Languages() order ("" where a file gave none).
    std::unordered_map<std::string, std::vector<std::string>> terms_;
    int current_ = 1;  // index into Languages(); English until told otherwise
    mutable std::unordered_set<std::string> reportedMissing_;  // each missing key is logged once
    mutable int storageGeneration_ = -1;
    mutable bool syncing_ = false;
};

}  // namespace lumo
