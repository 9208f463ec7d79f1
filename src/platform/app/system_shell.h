#pragma once
#include <string>

namespace lumo {

// The few operating-system services the engine needs outside a window, kept here so the rest of the
// engine does not depend on SDL.

// The per-user folder where this game may keep its data (created if needed), without a trailing
// separator; empty when the system has none.
std::string ShellPrefPath();
// Hands an address to the system browser; false when the system refused it.
bool ShellOpenUrl(const std::string& url);

}  // namespace lumo
