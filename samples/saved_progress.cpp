// Opens a data folder (the first argument, else a scratch folder), counts how often it has been
// run there, prints a stored term in all nine languages with a parameter filled in, and plays a
// simulated rewarded video on game time. Run it twice on one folder to see the count kept.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/i18n/localization.h"
#include "platform/scene/scene.h"
#include "platform/services/services.h"
#include "platform/storage/storage.h"

using namespace lumo;

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : (std::filesystem::temp_directory_path() / "lumo-sample").string();
    Scene scene;
    Storage& storage = scene.System<Storage>();
    if (!storage.Open(dir)) return 1;

    KeyValueStore& values = storage.values();
    int runs = values.GetInt("SampleRuns") + 1;
    {
        // Two keys, one flush: both or neither survive a crash.
        StoreBatch batch(values);
        values.SetInt("SampleRuns", runs);
        values.SetJson("SampleHistory", nlohmann::json::array({runs - 1, runs}));
        batch.Commit();
    }
    std::printf("run %d in %s\n", runs, dir.c_str());

    Localization& loc = scene.System<Localization>();
    std::string remembered = loc.CurrentLanguage();
    for (const std::string& lang : Localization::Languages()) {
        loc.SetLanguage(lang);
        std::printf(
            "  %-18s %s | %s\n", lang.c_str(), loc.Get("Restart/Game Over!").c_str(),
            Localization::Fill("{0} x{1}", {loc.Get("Language/" + lang), std::to_string(runs)}).c_str());
    }
    loc.SetLanguage(remembered);

    Services& services = scene.System<Services>();
    services.ads().RewardedCompleted.Add(nullptr, [](std::string placement) {
        std::printf("rewarded video '%s' watched to the end\n", placement.c_str());
    });
    services.ads().ShowRewarded("sample");
    for (int frame = 0; frame < 60 * 5; ++frame) services.Tick(1.0f / 60.0f);
    services.analytics().LevelStart();
    std::printf("analytics written to %s/analytics.jsonl\n", dir.c_str());
    return 0;
}
