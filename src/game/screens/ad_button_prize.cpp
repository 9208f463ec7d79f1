/*
 * Turns the angle of a swinging needle into a reward. Tweens move the angle back and forth through
 * SetAngle, while Update maps the current angle to a multiplier, then to endPrize and the button
 * text. Press copies endPrize to savedPrize and kills the tween, and the next OnEnable starts the
 * swing afresh.
 */
#include "game/screens/ad_button_prize.h"

#include <cmath>

#include "game/core/format_number.h"
#include "game/core/tuning.h"
#include "platform/core/log.h"
#include "platform/i18n/localization.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace lumo {

// Angles are folded into 0 to 360 first, so -45 becomes 315 and gives m2. The needle's negative
// end, -80, becomes 280, which no zone covers, so the previous value stays. Exactly 0 and 70 fall
// in gaps as well.
float AdButtonPrize::MultiplierForAngle(float degrees, float previous, float m1, float m2, float m3) {
    if (!std::isfinite(degrees)) return previous;
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    float m = previous;
    // The top prize sits only at the positive extreme; the negative extreme keeps the middle zone
    // the needle has just crossed, so a press there is never a surprise jump to the top prize.
    if (a > 70 && a <= 180) m = m1;
    if (a > 30 && a < 70) m = m2;
    if (a > 0 && a < 23) m = m3;
    if (a > 290 && a < 335) m = m2;
    // This zone overlaps the one above between 330 and 335, and the later test wins: -27 becomes
    // 333 and gives m3.
    if (a > 330 && a < 360) m = m3;
    return m;
}

int AdButtonPrize::PrizeFor(float multiplier, int startPrize) {
    double p = double(multiplier) * double(startPrize);
    // Converting an out-of-range double to int is undefined, so the product is clamped first. The
    // negated test also catches NaN, which gives 0. In range, 1.5 times 25 is 37.5 and pays 37.
    if (!(p < 2147483647.0)) return p > 0 ? 2147483647 : 0;
    if (p <= -2147483648.0) return -2147483647 - 1;
    return int(p);
}

void AdButtonPrize::Awake() {
    const nlohmann::json* m = Tuning::Find("levelUp.needleMultipliers");
    // The three multipliers are replaced together or not at all, so a bad entry never mixes with
    // the defaults.
    if (m && m->is_array() && m->size() == 3 && (*m)[0].is_number() && (*m)[1].is_number() &&
        (*m)[2].is_number()) {
        multiplier1 = (*m)[0].get<float>();
        multiplier2 = (*m)[1].get<float>();
        multiplier3 = (*m)[2].get<float>();
    } else if (m) {
        LogWarn("tuning: levelUp.needleMultipliers wants three numbers; %g, %g and %g are used",
                double(multiplier1), double(multiplier2), double(multiplier3));
    }
    sweepTime = Tuning::Float("levelUp.needleSweep", sweepTime);
    if (!(sweepTime > 0.05f)) sweepTime = 2.0f;
    currentMultiplier = multiplier3;
}

void AdButtonPrize::OnEnable() {
    // OnEnable runs on every showing, but the press handler must be added only once.
    if (!wired_) {
        wired_ = true;
        if (auto* b = GetComponent<Button>()) b->onClick.Add(this, [this] { Press(); });
    }
    used = false;
    if (GameObject* h = handleRotate.Get()) startRot = h->transform().localEulerAngles().z;
    StartAnim();
}

void AdButtonPrize::SetAngle(float degrees) {
    angle = degrees;
    if (GameObject* h = handleRotate.Get()) h->transform().SetLocalEulerAngles({0, 0, degrees});
    float rad = glm::radians(degrees);
    // Zero degrees points straight up and positive angles lean left: 90 gives (-1, 0).
    Vec2 dir{-std::sin(rad), std::cos(rad)};
    if (RectTransform* tip = needleTip.Get()) tip->anchoredPosition = dir * needleLength;
    if (GameObject* dots = needleDots.Get()) {
        const auto& kids = dots->children();
        for (size_t i = 0; i < kids.size(); ++i) {
            // Dots are spaced evenly between hub and tip without touching either: three sit at
            // 1/4, 1/2 and 3/4 of the length.
            float t = float(i + 1) / float(kids.size() + 1);
            RectTransform::Of(kids[i])->anchoredPosition = dir * (needleLength * t);
        }
    }
}

void AdButtonPrize::StartAnim() {
    Tween::Kill(this);
    SetAngle(startRot);
    RotateBack();
}

void AdButtonPrize::Swing(float to, bool forward) {
    Tween::Float(
        this, [this] { return angle; }, [this](float v) { SetAngle(v); }, to, sweepTime)
        .SetEase(Ease::InOutQuad)
        .OnComplete([this, forward] {
            // The flag names the direction just finished, so each swing starts the opposite one
            // and the needle keeps going until its tween is killed.
            if (forward)
                RotateBack();
            else
                RotateForward();
        });
}

void AdButtonPrize::RotateBack() {
    Swing(-swing, false);
}

void AdButtonPrize::RotateForward() {
    Swing(swing, true);
}

void AdButtonPrize::Press() {
    if (used) return;
    used = true;
    savedPrize = endPrize;
    Tween::Kill(this);
}

void AdButtonPrize::Update() {
    currentMultiplier = MultiplierForAngle(angle, currentMultiplier, multiplier1, multiplier2, multiplier3);
    endPrize = PrizeFor(currentMultiplier, startPrize);
    if (endPrize == shownPrize_) return;
    shownPrize_ = endPrize;
    if (Label* l = buttonText.Get())
        l->SetText(scene().System<Localization>().Get("Get") + " " + FormatNumber::numberFormat(endPrize, 3));
}

}  // namespace lumo
