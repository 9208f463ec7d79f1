#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace lumo {

// Pointer and key state for the current frame. Mouse and touch feed the same single pointer;
// positions are in reference-resolution pixels (1080 x 1920 portrait, origin bottom-left) so
// drag distances mean the same on every screen.
class Input {
  public:
    // --- fed by the platform backend (or the scenario console) before the frame runs ---
    static void BeginFrame();
    static void PointerDown(Vec2 pos);
    static void PointerMove(Vec2 pos);
    static void PointerUp(Vec2 pos);
    static void KeyDown(const std::string& name);
    static void KeyUp(const std::string& name);
    static void Reset();

    // The UI gets the first look at a press; if it takes it, the press is not a drag.
    static inline std::function<bool(Vec2)> uiClaimsPress;

    // --- read by the game ---
    static bool PointerHeld() { return held_; }
    static bool PointerPressedThisFrame() { return pressed_; }
    static bool PointerReleasedThisFrame() { return released_; }
    static Vec2 PointerPosition() { return position_; }
    static Vec2 PointerDelta() { return position_ - lastPosition_; }  // movement since the previous frame
    static bool PointerOverUI() { return overUI_; }

    // A drag on the play area: held, and the press did not land on the UI.
    static bool DragHeld() { return held_ && !overUI_; }
    static bool DragBegan() { return pressed_ && !overUI_; }
    static bool DragEnded() { return released_ && !overUI_; }
    static Vec2 DragDelta() { return DragHeld() ? PointerDelta() : Vec2(0); }

    static bool GetKeyDown(const std::string& name);
    static bool GetKey(const std::string& name);

    static Vec2 referenceSize() { return {1080.0f, 1920.0f}; }

  private:
    static inline bool held_ = false, pressed_ = false, released_ = false, overUI_ = false;
    static inline Vec2 position_{0, 0}, lastPosition_{0, 0};
    static inline std::vector<std::string> keysDown_, keysHeld_;
};

}  // namespace lumo
