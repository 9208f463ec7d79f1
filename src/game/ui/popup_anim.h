#pragma once
#include "platform/scene/component.h"

namespace lumo {

class CanvasGroup;
class GameObject;

// Shows and hides a modal panel: the background fades in while the box bounces up to size, and
// on close the box flashes away while the background fades out. Reused for other panels.
class PopupAnim : public Component {
  public:
    CanvasGroup* bg = nullptr;        // dimming background
    GameObject* popup = nullptr;      // the box that scales
    GameObject* mainPopup = nullptr;  // root of the whole panel, active while open
    float delay = 1.0f;               // wait between Open and the start of the animation
    float popupSize = 1.0f;           // scale of the box when fully open

    static constexpr float kDuration = 0.5f;

    void Open();
    void Close();
    void SetActive(bool value);
    bool IsOpen() const;

  private:
    void KillRunning();
};

}  // namespace lumo
