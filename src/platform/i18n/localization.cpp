/*
 * Holds the translated texts in one table, each key with one slot per language in Languages()
 * order, and answers lookups in the current language. The constructor starts from English, fills
 * the table from the CSV files and then takes the remembered language from the storage. Get,
 * CurrentLanguage and SetLanguage first check whether the storage has a new generation, so a store
 * opened later takes effect at the next such call. A chosen and a remembered language both end in
 * ApplyLanguage, which raises LanguageChanged.
 */
#include "platform/i18n/localization.h"

#include <algorithm>
#include <filesystem>

#include "platform/app/console_registry.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/i18n/csv_reader.h"
#include "platform/storage/storage.h"
#include "platform/text/utf8.h"

namespace lumo {

namespace {
// Texts are shaped and drawn whole; a term far past any screen's worth is a broken file.
constexpr size_t kMaxTermBytes = 2000;
}  // namespace

namespace {

// The match is exact, capitals included. Callers must rule out -1 before casting to size_t, or it
// becomes a huge index.
int LanguageIndex(const std::string& name) {
    const auto& langs = Localization::Languages();
    auto it = std::find(langs.begin(), langs.end(), name);
    return it == langs.end() ? -1 : static_cast<int>(it - langs.begin());
}

}  // namespace

// The position in this list is what current_ and the term slots store. kFallbackLanguage has to
// stay in it, because Get uses its index unchecked.
const std::vector<std::string>& Localization::Languages() {
    static const std::vector<std::string> names = {"Russian",          "English",    "Kazakh",
                                                   "Mongolian",        "Vietnamese", "Indonesian",
                                                   "Malay (Malaysia)", "Ukrainian",  "Thai"};
    return names;
}

bool Localization::IsLanguage(const std::string& name) {
    return LanguageIndex(name) >= 0;
}

Localization::Localization(Scene& scene) : scene_(scene) {
    // Set before SyncWithStorage, which may already compare with current_ or log its name.
    current_ = LanguageIndex(kFallbackLanguage);
    LoadDir(AssetPath("i18n"));
    SyncWithStorage();
    ConsoleRegistry& console = scene.System<ConsoleRegistry>();
    console.AddCommand("language",
                       [this](const std::vector<std::string>&, const std::string& rest) -> std::string {
                           // The rest of the line, so "Malay (Malaysia)" works without quotes.
                           return SetLanguage(rest) ? "" : "unknown language '" + rest + "'";
                       });
    console.AddKey("language", [this]() -> nlohmann::json { return CurrentLanguage(); });
}

// The language stays as it is. Emptying reportedMissing_ lets a key that is still absent after a
// reload be logged again.
void Localization::Clear() {
    terms_.clear();
    reportedMissing_.clear();
}

bool Localization::LoadDir(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    // The error_code overloads report a failure through ec instead of throwing. An error halfway
    // through the walk also rejects the folder, before a single file is loaded.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".csv") files.push_back(it->path());
    if (ec) {
        LogError("i18n: cannot read the folder %s (%s)", dir.c_str(), ec.message().c_str());
        return false;
    }
    if (files.empty()) {
        LogError("i18n: no term files in %s; texts show their keys", dir.c_str());
        return false;
    }
    // Directory order is unspecified. Since the first definition of a key wins, sorting makes the
    // winner predictable: a.csv beats b.csv.
    std::sort(files.begin(), files.end());
    bool any = false;
    // LoadFile stands left of the || so that it runs for every file; the other way round, loading
    // would stop after the first success.
    for (const auto& f : files) any = LoadFile(f.string()) || any;
    return any;
}

bool Localization::LoadFile(const std::string& path) {
    std::string text;
    if (!ReadTextFile(path, text)) return false;
    return LoadText(std::filesystem::path(path).filename().string(), text);
}

// False means no records or a bad header, and then nothing is added. Skipped rows do not change
// the result, so true may come with no new term at all.
bool Localization::LoadText(const std::string& name, const std::string& text) {
    std::vector<CsvReader::Record> records = CsvReader::Parse(text);
    if (records.empty()) {
        LogError("%s: no header line", name.c_str());
        return false;
    }
    const CsvReader::Record& header = records[0];
    // The emptiness test has to come before fields[0] is read.
    if (!header.error.empty() || header.fields.empty() || header.fields[0] != "key") {
        LogError("%s: line %d: the header must start with 'key' and name the languages", name.c_str(),
                 header.line);
        return false;
    }
    // Column -> language index, -1 for columns we do not show.
    std::vector<int> columnLanguage(header.fields.size(), -1);
    for (size_t c = 1; c < header.fields.size(); ++c) {
        columnLanguage[c] = LanguageIndex(header.fields[c]);
        if (columnLanguage[c] < 0)
            LogWarn("%s: line %d: unknown language column '%s' ignored", name.c_str(), header.line,
                    header.fields[c].c_str());
        // Compares with the columns to the left. The header "key,English,Foo,English" ends as -1,
        // 1, -1, -1, so only the first English column is read.
        for (size_t d = 1; d < c; ++d)
            if (columnLanguage[c] >= 0 && columnLanguage[d] == columnLanguage[c]) {
                LogWarn("%s: line %d: language '%s' named twice; the first column is used", name.c_str(),
                        header.line, header.fields[c].c_str());
                columnLanguage[c] = -1;
            }
    }
    if (std::find(columnLanguage.begin(), columnLanguage.end(), LanguageIndex(kFallbackLanguage)) ==
        columnLanguage.end())
        LogWarn("%s: line %d: no English column; terms missing in a language show their keys", name.c_str(),
                header.line);

    const size_t languageCount = Languages().size();
    int loaded = 0;
    for (size_t r = 1; r < records.size(); ++r) {
        const CsvReader::Record& rec = records[r];
        if (!rec.error.empty()) {
            LogError("%s: line %d: %s; row skipped", name.c_str(), rec.line, rec.error.c_str());
            continue;
        }
        // Equal counts let the loops below use one column number for the row, the header and
        // columnLanguage.
        if (rec.fields.size() != header.fields.size()) {
            LogError("%s: line %d: %zu fields where the header has %zu; row skipped", name.c_str(), rec.line,
                     rec.fields.size(), header.fields.size());
            continue;
        }
        const std::string& key = rec.fields[0];
        if (key.empty()) {
            LogError("%s: line %d: empty key; row skipped", name.c_str(), rec.line);
            continue;
        }
        // terms_ spans all files loaded so far, so a key from an earlier file blocks this row too.
        if (terms_.count(key)) {
            LogWarn("%s: line %d: key '%s' is already defined; the first definition is kept", name.c_str(),
                    rec.line, key.c_str());
            continue;
        }
        if (key.size() > kMaxTermBytes) {
            LogError("%s: line %d: a key longer than %zu bytes; row skipped", name.c_str(), rec.line,
                     kMaxTermBytes);
            continue;
        }
        // Languages without a column here keep "", which Get treats as missing.
        std::vector<std::string> texts(languageCount);
        bool tooLong = false;
        // Ignored columns count as well: an overlong text in an unknown language still drops the
        // row.
        for (size_t c = 1; c < rec.fields.size(); ++c)
            tooLong = tooLong || rec.fields[c].size() > kMaxTermBytes;
        if (tooLong) {
            LogError("%s: line %d: term '%s' has a text longer than %zu bytes; row skipped", name.c_str(),
                     rec.line, Utf8::Repaired(key).c_str(), kMaxTermBytes);
            continue;
        }
        for (size_t c = 1; c < rec.fields.size(); ++c) {
            if (columnLanguage[c] < 0) continue;
            std::string text = rec.fields[c];
            // Shown, and written out by the console as JSON: bytes that are not UTF-8 would
            // show as nothing at best and stop a JSON writer at worst.
            if (!Utf8::Valid(text)) {
                LogWarn(
                    "%s: line %d: term '%s' in column '%s' is not valid UTF-8; the bad bytes are replaced",
                    name.c_str(), rec.line, Utf8::Repaired(key).c_str(), header.fields[c].c_str());
                text = Utf8::Repaired(text);
            }
            texts[static_cast<size_t>(columnLanguage[c])] = std::move(text);
        }
        terms_.emplace(key, std::move(texts));
        ++loaded;
    }
    LogDebug("i18n: %s: %d terms", name.c_str(), loaded);
    return true;
}

// An empty text counts as missing and falls through to English, then to the key. An unknown key is
// returned as it is and logged at its first lookup; an empty key is not logged.
std::string Localization::Get(const std::string& key) const {
    SyncWithStorage();
    auto it = terms_.find(key);
    if (it == terms_.end()) {
        if (!key.empty() && reportedMissing_.insert(key).second)
            LogWarn("i18n: no term '%s'; the key is shown instead", key.c_str());
        return key;
    }
    const std::vector<std::string>& texts = it->second;
    // Both indexes fit, because LoadText sizes each entry by Languages().
    if (!texts[static_cast<size_t>(current_)].empty()) return texts[static_cast<size_t>(current_)];
    const std::string& english = texts[static_cast<size_t>(LanguageIndex(kFallbackLanguage))];
    return english.empty() ? key : english;
}

std::string Localization::Get(const std::string& key, const std::vector<std::string>& params) const {
    return Fill(Get(key), params);
}

// Works in a single pass, so braces inside an inserted parameter are not expanded. "{0}/{1}" with
// "3" and "10" gives "3/10"; "{2}" with the same two stays as written.
std::string Localization::Fill(const std::string& text, const std::vector<std::string>& params) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            size_t j = i + 1;
            size_t index = 0;
            // Takes at most four digits, which keeps index below 10000 and free of overflow.
            // "{12345}" stops at the 5, finds no closing brace there and is copied literally.
            while (j < text.size() && j - i <= 4 && text[j] >= '0' && text[j] <= '9')
                index = index * 10 + static_cast<size_t>(text[j++] - '0');
            if (j > i + 1 && j < text.size() && text[j] == '}' && index < params.size()) {
                out += params[index];
                i = j + 1;
                continue;
            }
        }
        // Only one character is copied, so a placeholder right after a stray brace is still found:
        // "{{0}" with "5" gives "{5".
        out += text[i++];
    }
    return out;
}

std::string Localization::CurrentLanguage() const {
    SyncWithStorage();
    return Languages()[static_cast<size_t>(current_)];
}

bool Localization::SetLanguage(const std::string& name) {
    // Syncing first matters: otherwise a newly opened store would be read at the next lookup and
    // could replace the language chosen here.
    SyncWithStorage();
    if (LanguageIndex(name) < 0) {
        LogWarn("i18n: '%s' is not a language of the game; kept %s", name.c_str(), CurrentLanguage().c_str());
        return false;
    }
    ApplyLanguage(name, true);
    return true;
}

void Localization::LoadRememberedLanguage(KeyValueStore& prefs) {
    std::string name = prefs.GetString(kLanguageKey);
    if (name.empty()) return;
    if (LanguageIndex(name) < 0) {
        LogWarn("i18n: remembered language '%s' is unknown; kept %s", name.c_str(),
                Languages()[static_cast<size_t>(current_)].c_str());
        return;
    }
    // Not written back, as the name has just come from the store.
    ApplyLanguage(name, false);
}

// The name must be a known one; both callers check it. Applying the current language writes
// nothing and raises nothing.
void Localization::ApplyLanguage(const std::string& name, bool remember) {
    int index = LanguageIndex(name);
    if (index == current_) return;
    // Changed before the event, so listeners that call Get already receive the new texts.
    current_ = index;
    if (remember) scene_.System<Storage>().prefs().SetString(kLanguageKey, name);
    LanguageChanged.Invoke();
}

void Localization::SyncWithStorage() const {
    // The storage may be opened (or reopened on another folder) after this system was made; the
    // remembered language is taken from whichever store is current.
    if (syncing_) return;
    Storage* storage = scene_.FindSystem<Storage>();
    if (!storage || storage->generation() == storageGeneration_) return;
    // Recorded before loading, so each generation is read once even if its remembered name is
    // empty or unknown.
    storageGeneration_ = storage->generation();
    // Listeners of LanguageChanged may call Get and land here again; the flag turns those nested
    // calls away.
    syncing_ = true;
    const_cast<Localization*>(this)->LoadRememberedLanguage(storage->prefs());
    syncing_ = false;
}

}  // namespace lumo
