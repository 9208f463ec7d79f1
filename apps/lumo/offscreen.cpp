#include <cstdio>

#include "session.h"

namespace lumo {

int RunOffscreen(const AppOptions& opt) {
    std::fprintf(stderr, "lumo: offscreen rendering is not built yet; running headless\n");
    AppOptions h = opt;
    h.mode = AppMode::Headless;
    return RunHeadless(h);
}

}  // namespace lumo
