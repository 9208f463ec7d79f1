/*
 * Reads the command line in one pass from left to right into an AppOptions. Flags that take a
 * value fetch the next word through `need`, and the first error ends the loop, so the caller has
 * to look at `error` before using the result. Flags read before the error stay set, and a repeated
 * flag overwrites its earlier value.
 */
#include "platform/app/options.h"

#include <cstring>
#include <limits>
#include <string_view>

#include "platform/core/number_parse.h"

namespace lumo {

const char* UsageText() {
    return "usage: lumo [--headless | --offscreen WxH] [--seed N] [--data-dir DIR] [--fresh-data]\n"
           "            [--script FILE|-] [--bot [--levels N]] [--bench] [--seconds S]\n";
}

AppOptions ParseOptions(int argc, char** argv) {
    AppOptions o;
    // Takes `i` by reference and moves it on, so the loop does not read the value as a flag. The
    // word is taken whatever it looks like, which is how `--script -` works. At the end of argv it
    // sets the error and returns null.
    auto need = [&](int& i) -> const char* {
        if (i + 1 >= argc) {
            o.error = std::string(argv[i]) + " needs a value";
            return nullptr;
        }
        return argv[++i];
    };
    for (int i = 1; i < argc && o.error.empty(); ++i) {
        const char* a = argv[i];
        if (!std::strcmp(a, "--headless"))
            o.mode = AppMode::Headless;
        else if (!std::strcmp(a, "--offscreen")) {
            const char* v = need(i);
            if (!v) break;
            std::string_view size(v);
            size_t x = size.find('x');
            int w = 0, h = 0;
            // `540x960` splits at the first x into 540 and 960. Mode and size are stored only
            // after both halves parse, so a bad size leaves all three untouched.
            if (x == std::string_view::npos || !ParseInt(size.substr(0, x), w, 1, 8192) ||
                !ParseInt(size.substr(x + 1), h, 1, 8192)) {
                o.error = std::string("--offscreen wants WxH, got ") + v;
                break;
            }
            o.mode = AppMode::Offscreen;
            o.width = w;
            o.height = h;
        } else if (!std::strcmp(a, "--seed")) {
            const char* v = need(i);
            if (!v) break;
            if (!ParseInt(v, o.seed)) o.error = std::string("--seed wants a number, got ") + v;
            // Lets the caller tell `--seed 1` from the default seed, which is also 1.
            o.seedGiven = true;
        } else if (!std::strcmp(a, "--data-dir")) {
            const char* v = need(i);
            if (v) o.dataDir = v;
        } else if (!std::strcmp(a, "--fresh-data"))
            o.freshData = true;
        else if (!std::strcmp(a, "--script")) {
            const char* v = need(i);
            if (v) o.script = v;
        } else if (!std::strcmp(a, "--bot"))
            o.bot = true;
        else if (!std::strcmp(a, "--levels")) {
            const char* v = need(i);
            // When `v` is null, `need` has already set the error, so it is not replaced by this
            // one.
            if (v && !ParseInt(v, o.botLevels, 1, std::numeric_limits<int>::max()))
                o.error = std::string("--levels wants a number of levels, got ") + v;
        } else if (!std::strcmp(a, "--bench"))
            o.bench = true;
        else if (!std::strcmp(a, "--seconds")) {
            const char* v = need(i);
            if (!v) break;
            if (!ParseFloat(v, o.runSeconds, 0.0f, kMaxRunSeconds))
                o.error =
                    std::string("--seconds wants a number of seconds from 0 to 86400 (a day), got ") + v;
        } else if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h"))
            o.help = true;
        else
            o.error = std::string("unknown flag ") + a;
    }
    return o;
}

}  // namespace lumo
