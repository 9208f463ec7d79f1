/*
 * Wraps SDL's preference folder, video state and URL opener, turning each failure into an empty
 * string or false and logging SDL's reason where a call can fail.
 */
#include "platform/app/system_shell.h"

#include <SDL.h>

#include "platform/core/log.h"

namespace lumo {

std::string ShellPrefPath() {
    char* path = SDL_GetPrefPath("Lumo", "LumoRun");
    if (!path) {
        LogWarn("storage: no per-user data folder (%s)", SDL_GetError());
        return "";
    }
    // Copies the text before SDL_free, since SDL owns the buffer it returned. The trimming below
    // stops at one character, so a root folder "/" survives.
    std::string out = path;
    SDL_free(path);
    while (out.size() > 1 && (out.back() == '/' || out.back() == '\\')) out.pop_back();
    return out;
}

bool ShellHasDisplay() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

bool ShellOpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        LogWarn("url: could not open %s (%s)", url.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace lumo
