// The Lumo Run executable: window, headless and offscreen modes.
#include <cstdio>

#include "platform/app/options.h"
#include "session.h"

using namespace lumo;

int main(int argc, char** argv) {
    AppOptions opt = ParseOptions(argc, argv);
    if (opt.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (!opt.error.empty()) {
        std::fprintf(stderr, "lumo: %s\n%s", opt.error.c_str(), UsageText());
        return 2;
    }
    // Until the bot plays, asking for it must not look like a run that went well.
    if (opt.bot) {
        std::fprintf(stderr, "lumo: --bot is not built yet; nothing was played\n");
        return 2;
    }
    switch (opt.mode) {
        case AppMode::Headless:
            return RunHeadless(opt);
        case AppMode::Window:
            return RunWindow(opt);
        case AppMode::Offscreen:
            return RunOffscreen(opt);
    }
    return 0;
}
