/*
 * Opens an SDL window with a GLES 3.0 context and turns SDL's events into Input calls and
 * callbacks. Open has to succeed before Pump is used, because pointer events are scaled by the
 * window's size. Pump empties the event queue and reports whether to go on, and Swap shows the
 * frame that was drawn in between. Pointer positions from mouse and touch both pass through
 * ToReference, so the game sees one coordinate system.
 */
#include "platform/app/sdl_window.h"

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/input/input.h"

namespace lumo {

// The context goes before its window and the video subsystem last. Failed paths in Open release
// what they made and do not set these members, so the subsystem is not quit twice for one start.
SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::Open(const std::string& title, int width, int height) {
    // SDL can mirror touches as mouse events and the reverse. With both handled in Pump, one press
    // would then reach Input twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        LogError("no display: %s", SDL_GetError());
        noDisplay_ = true;
        return false;
    }
    // With no display SDL quietly picks its offscreen or dummy driver, and the "window" would run
    // unseen with no way to press Esc. Only take those when someone asked for them by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    bool invisible = driver && (!SDL_strcmp(driver, "offscreen") || !SDL_strcmp(driver, "dummy"));
    if (invisible && !(asked && !SDL_strcasecmp(asked, driver))) {
        LogError(
            "no display: SDL found only its %s video driver (set DISPLAY, or SDL_VIDEODRIVER=%s to mean it)",
            driver, driver);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        noDisplay_ = true;
        return false;
    }
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // With high DPI allowed, the drawable can have more pixels than the window has points. That is
    // why drawableSize and ToReference ask SDL for different sizes.
    SDL_Window* w =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) {
        LogError("cannot open a window: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    if (!ctx) {
        LogError("cannot make a GLES 3.0 context: %s", SDL_GetError());
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_SetSwapInterval(1);
    // Stored only once both exist, so the other methods do not meet a window without a context.
    window_ = w;
    context_ = ctx;
    return true;
}

// At least 1 by 1, even before Open, so a caller can divide by either side.
Vec2 SdlWindow::drawableSize() const {
    int w = 1, h = 1;
    if (window_) SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return {float(w < 1 ? 1 : w), float(h < 1 ? 1 : h)};
}

Vec2 SdlWindow::ToReference(float x, float y) const {
    // Window points -> reference pixels, y up. The game's canvas matches width (portrait).
    int w = 1, h = 1;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
    if (w < 1) w = 1;
    if (h < 1) h = 1;
    Vec2 ref = Input::referenceSize();
    // With a 540x960 window and a 1080x1920 reference, the point (270, 240) becomes (540, 1440):
    // half of the width, and three quarters of the height counted from the bottom.
    return {x / float(w) * ref.x, (1.0f - y / float(h)) * ref.y};
}

double SdlWindow::Now() const {
    // The counter's starting point is arbitrary, so only differences between two calls mean
    // anything.
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

bool SdlWindow::Pump() {
    SDL_Event e;
    // Takes everything queued, in order, so input does not lag a frame behind. A quit does not cut
    // the loop short; the events after it are still delivered.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::PointerDown(ToReference(float(e.button.x), float(e.button.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::PointerUp(ToReference(float(e.button.x), float(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                Input::PointerMove(ToReference(float(e.motion.x), float(e.motion.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int w = 1, h = 1;
                SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
                // SDL gives finger positions as fractions of the window, while ToReference expects
                // points: 0.5 across a 540 wide window is 270.
                Vec2 p = ToReference(e.tfinger.x * float(w), e.tfinger.y * float(h));
                if (e.type == SDL_FINGERDOWN)
                    Input::PointerDown(p);
                else if (e.type == SDL_FINGERUP)
                    Input::PointerUp(p);
                else
                    Input::PointerMove(p);
                break;
            }
            case SDL_KEYDOWN: {
                // Auto-repeat is dropped, so a held key counts as one press.
                if (e.key.repeat) break;
                std::string name = SDL_GetKeyName(e.key.keysym.sym);
                // Input learns of the key first, so the callback runs with the press already
                // passed on.
                Input::KeyDown(name);
                if (onKey) onKey(name);
                break;
            }
            case SDL_KEYUP:
                Input::KeyUp(SDL_GetKeyName(e.key.keysym.sym));
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    // Each reason for being away is switched on and off separately. Gaining focus
                    // ends FocusLost but leaves Minimized and Background to their own events.
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        Away(AppAway::FocusLost, true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        Away(AppAway::FocusLost, false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        Away(AppAway::Minimized, true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    // A minimized window may come back maximized, so that ends the reason too.
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        Away(AppAway::Minimized, false);
                        break;
                    // A hidden window (and, in a browser, a hidden page) is as good as gone.
                    case SDL_WINDOWEVENT_HIDDEN:
                        Away(AppAway::Background, true);
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                        Away(AppAway::Background, false);
                        break;
                    default:
                        break;
                }
                break;
            // Both the "will" and "did" events report, so `onAway` can hear the same state twice
            // in a row and has to cope with repeats.
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                Away(AppAway::Background, true);
                break;
            case SDL_APP_WILLENTERFOREGROUND:
            case SDL_APP_DIDENTERFOREGROUND:
                Away(AppAway::Background, false);
                break;
            case SDL_TEXTINPUT:
                if (onText) onText(e.text.text);
                break;
            default:
                break;
        }
    }
    return !quit_;
}

void SdlWindow::Away(AppAway why, bool away) {
    if (onAway) onAway(why, away);
}

void SdlWindow::Swap() {
    if (window_) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

}  // namespace lumo
