#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace lumo {

class Button;
class CanvasGroup;
class GameObject;
class Image;
class Label;
class PopupAnim;

// The game's one message surface: a modal dialog for questions, an info banner for good news and
// a toast for refusals. Callers never wait: everything after the call happens over time.
class Popup : public Component {
  public:
    static Popup* Instance;

    // Dialog
    Label* title = nullptr;
    Label* description = nullptr;
    Button* button = nullptr;       // confirm; its child label shows the confirm text
    Button* buttonNo = nullptr;     // decline
    Button* buttonClose = nullptr;  // the cross
    std::function<void()> currentFunc;
    // Info banner
    CanvasGroup* popupInfo = nullptr;
    Label* popupInfoText = nullptr;
    Image* popupInfoImage = nullptr;
    Image* popupInfoImage2 = nullptr;
    std::string popupImage = "icon_heart";  // first picture when none is given
    // Toast
    Label* toastText = nullptr;
    CanvasGroup* toastGO = nullptr;
    std::string positiveSound = "positive";
    std::string negativeSound = "negative";
    PopupAnim* popupAnim = nullptr;

    // Banner and toast timings.
    static constexpr float kFade = 0.5f;
    static constexpr float kInfoFadeOutAt = 2.5f;
    static constexpr float kInfoRise = 80.0f;
    static constexpr float kInfoRiseTime = 3.0f;
    static constexpr float kToastFadeOutAt = 2.0f;
    static constexpr float kToastLow = -300.0f;
    static constexpr float kToastSlide = 0.3f;
    static constexpr float kToastSlideOutAt = 1.8f;

    void Open(std::function<void()> func, const std::string& tit, const std::string& desc,
              const std::string& buttonText, bool canClose, float delay, const std::string& buttonNoText);
    void OpenPopup();
    void ButtonClick();
    void Close();
    // Empty picture ids mean none.
    void Info(const std::string& info, const std::string& image = "", const std::string& image2 = "");
    void Toast(const std::string& info, bool playSound);

    // What the player can see, for the console and tests.
    bool DialogOpen() const;
    std::string ConfirmText() const;
    std::string DeclineText() const;
    const std::string& lastInfo() const { return lastInfo_; }
    const std::string& lastToast() const { return lastToast_; }
    // Sounds asked for, in order ("click" for the confirm button).
    const std::vector<std::string>& soundLog() const { return soundLog_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void PlaySound(const std::string& clip);
    void NoteSound(const std::string& clip);
    std::string lastInfo_, lastToast_;
    std::vector<std::string> soundLog_;
};

}  // namespace lumo
