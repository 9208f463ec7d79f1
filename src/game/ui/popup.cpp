/*
 * Runs the modal dialog, the info banner and the toast from one component reached through
 * Instance. Open stores the action and texts at once, then a delayed OpenPopup hands over to
 * PopupAnim, whose active root is what counts as an open dialog. The confirm button runs the
 * stored action and then closes; the decline button and the cross close without running it. Info
 * and Toast play on delayed tweens and finish whatever the previous message left running.
 */
#include "game/ui/popup.h"

#include "game/core/game_manager.h"
#include "game/core/sound.h"
#include "game/ui/popup_anim.h"
#include "platform/app/console_registry.h"
#include "platform/core/statics.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace lumo {

Popup* Popup::Instance = nullptr;

LUMO_STATIC_RESET(Popup) {
    Popup::Instance = nullptr;
}

namespace {
Label* ChildLabel(Button* b) {
    return b ? b->gameObject()->GetComponentInChildren<Label>(true) : nullptr;
}

// The group is the tween's target, so one Complete on the group finishes both the fade in and the
// delayed fade out.
Tween FadeGroup(CanvasGroup* g, float to, float duration) {
    return Tween::Float(
        g, [g] { return g->alpha; }, [g](float v) { g->alpha = v; }, to, duration);
}
}  // namespace

void Popup::Awake() {
    Instance = this;
    if (!popupAnim) popupAnim = GetComponent<PopupAnim>();
    if (button) button->onClick.Add(this, [this] { ButtonClick(); });
    if (buttonNo) buttonNo->onClick.Add(this, [this] { Close(); });
    if (buttonClose) buttonClose->onClick.Add(this, [this] { Close(); });
    if (popupInfo) popupInfo->alpha = 0;
    if (toastGO) toastGO->alpha = 0;

    // The lambda reads the widgets at each query, and a missing widget reports empty text or
    // false.
    scene().System<ConsoleRegistry>().AddKey(
        "popup",
        [this] {
            return nlohmann::json{
                {"open", DialogOpen()},
                {"title", title ? title->text : ""},
                {"description", description ? description->text : ""},
                {"confirm", ConfirmText()},
                {"decline", DeclineText()},
                {"closeShown", buttonClose && buttonClose->gameObject()->activeSelf()},
                {"declineShown", buttonNo && buttonNo->gameObject()->activeSelf()},
                {"info", lastInfo_},
                {"toast", lastToast_},
            };
        },
        this);
}

void Popup::Start() {}

void Popup::OnDestroy() {
    // A newer popup may have taken Instance in its Awake, so only the current holder clears it.
    if (Instance == this) Instance = nullptr;
}

// The delay here adds to PopupAnim's own. With 0.5 here and 1.0 there, the root turns active at
// 0.5 s, the box starts growing at 1.5 s and is full size at 2.0 s.
void Popup::Open(std::function<void()> func, const std::string& tit, const std::string& desc,
                 const std::string& buttonText, bool canClose, float delay, const std::string& buttonNoText) {
    currentFunc = std::move(func);
    if (title) title->SetText(tit);
    if (description) description->SetText(desc);
    if (Label* l = ChildLabel(button)) l->SetText(buttonText);
    if (buttonClose) buttonClose->gameObject()->SetActive(canClose);
    if (buttonNo) {
        buttonNo->gameObject()->SetActive(!buttonNoText.empty());
        if (Label* l = ChildLabel(buttonNo)) l->SetText(buttonNoText);
    }
    // Each Open schedules its own opening; a second Open only changes what the dialog says.
    Invoke("OpenPopup", delay, [this] { OpenPopup(); });
}

void Popup::OpenPopup() {
    if (popupAnim) popupAnim->Open();
}

void Popup::ButtonClick() {
    if (currentFunc) {
        // Copied: the action may open another dialog and replace currentFunc while it runs.
        auto fn = currentFunc;
        fn();
    }
    if (popupAnim) popupAnim->Close();
    // One click per press: the game's click, which every other button plays too.
    NoteSound("click");
    // NoteSound has only logged the click; the sound itself comes from here, so calling PlaySound
    // above would play a second one.
    if (GameManager::Instance) GameManager::Instance->ClickSound();
}

void Popup::Close() {
    if (popupAnim) popupAnim->Close();
}

void Popup::Info(const std::string& info, const std::string& image, const std::string& image2) {
    const std::string& first = image.empty() ? popupImage : image;
    if (popupInfoImage2) popupInfoImage2->gameObject()->SetActive(!image2.empty());
    if (popupInfo) {
        GameObject* go = popupInfo->gameObject();
        // Finishing the earlier banner first keeps its pending fade out from hiding the new
        // message halfway through.
        Tween::Complete(go->transform());
        Tween::Complete(popupInfo);
        FadeGroup(popupInfo, 1.0f, kFade);
        FadeGroup(popupInfo, 0.0f, kFade).SetDelay(kInfoFadeOutAt);
        go->transform().SetLocalPosition(Vec3(0));
        go->transform().SetLocalScale(Vec3(1));
        // The rise lasts 3.0 s and the fade out runs from 2.5 s to 3.0 s, so the banner stops
        // moving just as it vanishes.
        Tween::LocalMoveY(go->transform(), kInfoRise, kInfoRiseTime);
    }
    if (popupInfoImage) popupInfoImage->sprite = first;
    if (popupInfoImage2 && !image2.empty()) popupInfoImage2->sprite = image2;
    if (popupInfoText) popupInfoText->SetText(info);
    lastInfo_ = info;
    PlaySound(positiveSound);
}

void Popup::Toast(const std::string& info, bool playSound) {
    if (toastText) toastText->SetText(info);
    lastToast_ = info;
    if (toastGO) {
        GameObject* go = toastGO->gameObject();
        Tween::Complete(toastGO);
        Tween::Complete(go->transform());
        toastGO->alpha = 0;
        FadeGroup(toastGO, 1.0f, kFade);
        FadeGroup(toastGO, 0.0f, kFade).SetDelay(kToastFadeOutAt);
        go->transform().SetLocalPosition({0, kToastLow, 0});
        Tween::LocalMoveY(go->transform(), 0.0f, kToastSlide).SetEase(Ease::OutQuad);
        // Slides up from -300 by 0.3 s and back down from 1.8 s to 2.1 s, while the fade out runs
        // from 2.0 s to 2.5 s.
        Tween::LocalMoveY(go->transform(), kToastLow, kToastSlide)
            .SetDelay(kToastSlideOutAt)
            .SetEase(Ease::InQuad);
    }
    if (playSound) PlaySound(negativeSound);
}

// Stays true while a close is fading, since PopupAnim switches the root off at the end of the
// fade; it is still false during Open's delay.
bool Popup::DialogOpen() const {
    return popupAnim && popupAnim->IsOpen();
}

std::string Popup::ConfirmText() const {
    Label* l = ChildLabel(button);
    return l ? l->text : "";
}

std::string Popup::DeclineText() const {
    Label* l = ChildLabel(buttonNo);
    // A label implies that buttonNo is set, so testing l first guards the dereference. Open leaves
    // the text empty when it hides the button.
    return l && buttonNo->gameObject()->activeSelf() ? l->text : "";
}

void Popup::PlaySound(const std::string& clip) {
    NoteSound(clip);
    // The qualifier picks the free function; without it the member would call itself forever.
    lumo::PlaySound(clip);
}

void Popup::NoteSound(const std::string& clip) {
    soundLog_.push_back(clip);
    // Keeps the newest 64 entries: the 65th sound pushes out the oldest, so positions in the log
    // shift.
    if (soundLog_.size() > 64) soundLog_.erase(soundLog_.begin());
}

}  // namespace lumo
