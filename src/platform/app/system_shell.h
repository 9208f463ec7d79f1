#pragma once
#include <string>

namespace lumo {

// The few operating-system services the engine needs outside a window, kept here so the rest of the
// engine does not depend on SDL.

// The per-user folder where this game may keep its data (created if needed), without a trailing
// separator; empty when the system has none.
std::string ShellPrefPath();
// True when the app runs with a window (or an offscreen surface) on screen; headless runs and tests
// have none and must not start browsers or touch devices.
bool ShellHasDisplay();
// Hands an address to the system browser; false when the system refused it.
bool ShellOpenUrl(const std::string& url);

}  // namespace lumo
