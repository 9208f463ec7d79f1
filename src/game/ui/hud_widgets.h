#pragma once
// The small display widgets of the screens: each reads one value of the game and shows it, and
// none changes the game. One class each; they are small enough to read together.
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumo {

class CanvasGroup;
class Image;
class Label;
class PathFollower;
class TextRenderer3D;

// How far through the level the runner is: a bar filled segment by segment.
class LevelProgressBar : public Component {
  public:
    PathFollower* runner = nullptr;  // the runner's path follower when unset
    Image* imageFill = nullptr;
    Label* currentLevelText = nullptr;  // the scene writes these; this bar does not
    Label* nextLevelText = nullptr;
    bool calculated = false;
    int totalSegments = 0;
    float percentEachSegment = 0;

    void Update() override;
    // The fill for a segment index and the position within it (0..1).
    float FillFor(int segment, float within) const;
};

// The level number, in the current language (a term with the parameter "Level").
class CurrentLevelText : public Component {
  public:
    Label* text = nullptr;  // its own label when unset
    std::string term = "Screens/Level {Level}";

    void Awake() override;
    void OnEnable() override;
    void ChangeText();
};

// The coin balance.
class LumoCoinsUI : public Component {
  public:
    Label* coinsText = nullptr;  // its own label when unset

    void Awake() override;
    void OnEnable() override;
    void LoadData() { OnCoinsChanged(0); }
    void OnCoinsChanged(float v);
    static std::string Text(double balance);
};

// The loading screen's row of heads, appearing one after another, over and over.
class LoadingHeadsAnim : public Component {
  public:
    std::vector<CanvasGroup*> items;
    int currentId = 0;
    float waitTime = 0.5f;

    void OnEnable() override;
    void ResetAnim();
    void NextItem();
};

// A picture that shows a different roster character every five seconds.
class CharImagesAnim : public Component {
  public:
    Image* charImage = nullptr;  // its own image when unset
    float timer = 0;

    void OnEnable() override;
    void FixedUpdate() override;
    void ChangeImage();

  private:
    bool first_ = true;
};

// A floating name above a character; gone when the level end is reached.
class CharName : public Component {
  public:
    bool del = true;

    void Awake() override;
    void Delete();
};

// Keeps an in-world label facing the camera.
class BillboardCanvas : public Component {
  public:
    void LateUpdate() override;
};

// The version line: the version, the platform in the highlight colour, and " CHEATS" with the
// developer switch on.
class VersionText : public Component {
  public:
    static constexpr const char* kVersion = "0.9.0";
    void OnEnable() override;
    static std::string Text(bool cheats);
};

// The frame-rate readout, shown only when asked for (tuning "ui.showFps" or `set showFps true`).
class FpsCounter : public Component {
  public:
    Label* fpsText = nullptr;  // its own label when unset
    std::string label;
    float count = 0;

    void OnEnable() override;
    // What the readout says for a frame rate at a time scale.
    static std::string Text(float fps, float timeScale);
};

}  // namespace lumo
