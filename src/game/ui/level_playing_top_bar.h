#pragma once
#include <string>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/coroutine_task.h"
#include "platform/scene/scene.h"

namespace lumo {

class Button;
class CanvasGroup;
class GameObject;
class Image;
class Label;
struct Character;

// The bar at the top of the in-run screen: who is playing, the love gauge with its count and its
// four love levels, the coin counter, the restart button, and the reaction to each heart and coin
// change (icons flying between the character and the bar with a rising pitch, a running
// plus-text). It only shows; the amounts come from the hub.
//
// For the finishes: `UIHeartAnim(worldPos, true)` sends one heart from the bar's heart counter
// (HeartsViewportPoint) toward a world position, e.g. the gun or the balloon, every 0.1 s while
// they load.
class LevelPlayingTopBar : public Component {
  public:
    static LevelPlayingTopBar* Instance;

    // --- scene settings ---
    Image* slider = nullptr;  // the love gauge: its fill is the value 0..1
    Label* sliderText = nullptr;
    GameObject* chars[2] = {nullptr, nullptr};  // player, companion; children "Image" and "Name"
    Image* loveLevels[4] = {nullptr, nullptr, nullptr, nullptr};  // lit up to the love level
    Template heart;
    Template coin;
    std::string popSound = "pop";
    float popPitch = 1.0f;
    std::string coinSound = "coin";
    float coinPitch = 1.0f;
    GameObject* coinsPos = nullptr;   // where flying coins land (the coin counter)
    GameObject* heartsPos = nullptr;  // where flying hearts land (the gauge's heart); the bar if unset
    Label* plusText = nullptr;        // with a CanvasGroup on the same object
    Button* restartButton = nullptr;

    // --- run-time state ---
    float plusCoins = 0, plusHearts = 0;
    float lovePoints = 0, currentLovePoints = 0, neededLove = 0;
    float resetPitchPop = 0, resetPitchCoin = 0;
    int iconsInFlight = 0;

    static constexpr Vec4 kCoinsColor{1.0f, 1.0f, 70.0f / 255.0f, 1.0f};
    static constexpr Vec4 kHeartsColor{1.0f, 70.0f / 255.0f, 70.0f / 255.0f, 1.0f};

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void AddCharacter(const Character& character, bool isPlayer);
    void ChangeInfo();
    void TurnOnRestartButton();
    void TurnOffRestartButton();
    void RestartLevel();
    void DecreasePointsAnim();
    void OnHeartsChanged(int value);
    void OnCoinsChanged(int value);
    void OnHeartsChangedFinal(float value);
    void OnCoinsChangeFinal(float value);
    void UIHeartAnimMultiple(int number);
    void UICoinsAnimMultiple(int number);
    void UIHeartAnim(const Vec3& pos, bool reverse);
    void UICoinAnim(const Vec3& pos, bool reverse);
    void PlusText(float value, bool coins);

    // The heart counter's place on screen (viewport 0..1, origin bottom-left): where a reverse
    // flight starts.
    Vec2 HeartsViewportPoint() const;
    // Love level the gauge shows (lit hearts).
    int GaugeLevel() const;
    // The sounds asked for, newest last, as "name pitch" (for tests and the console).
    const std::string& lastSound() const { return lastSound_; }

  private:
    void FlyIcon(const Template& tmpl, GameObject* target, const Vec3& pos, bool reverse, bool hearts);
    Coroutine UIHearts(int num);
    Coroutine UICoins(int num);
    Vec3 PlayerPosition() const;
    void Play(const std::string& clip, float pitch);
    void RegisterConsole();
    std::string lastSound_;
};

}  // namespace lumo
