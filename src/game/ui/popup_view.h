#pragma once
#include "platform/scene/scene.h"

namespace lumo {

// The popup's canvas and widgets (dialog, info banner, toast) with Popup and PopupAnim wired to
// them. Drawn above every screen.
Template PopupTemplate();

}  // namespace lumo
