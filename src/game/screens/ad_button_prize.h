#pragma once
#include <string>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumo {

class Button;
class GameObject;
class Label;
class RectTransform;

// The swinging needle on the level-up screen's video button: it sweeps between -80 and +80 degrees
// over a dial of three zones, the button always offers the reward under the needle, and a press
// stops it there and keeps that reward (savedPrize) for when the video completes.
class AdButtonPrize : public Component {
  public:
    // --- settings ---
    Ref<GameObject> handleRotate;  // the needle; its z rotation is the angle
    Ref<Label> buttonText;
    // The needle is drawn as dots from the hub to the tip (widgets are not drawn rotated).
    Ref<RectTransform> needleTip;
    Ref<GameObject> needleDots;
    float needleLength = 150.0f;
    float multiplier1 = 3.0f;  // the positive extreme
    float multiplier2 = 2.0f;
    float multiplier3 = 1.5f;  // around the middle
    float sweepTime = 2.0f;
    float swing = 80.0f;

    // --- state ---
    int startPrize = 0;
    int endPrize = 0;
    int savedPrize = 0;
    bool used = false;
    float angle = 0;              // signed degrees, positive to the left
    float currentMultiplier = 0;  // of the zone last crossed
    float startRot = 0;

    // The multiplier for a needle at `degrees` (any sign or turn), given the one shown before:
    // the gaps between zones keep what was shown.
    static float MultiplierForAngle(float degrees, float previous, float m1, float m2, float m3);
    // The reward for a multiplier: truncated towards zero.
    static int PrizeFor(float multiplier, int startPrize);

    void StartAnim();
    void RotateBack();
    void RotateForward();
    void Press();
    void SetAngle(float degrees);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    void Swing(float to, bool forward);
    bool wired_ = false;
    int shownPrize_ = -1;
};

}  // namespace lumo
