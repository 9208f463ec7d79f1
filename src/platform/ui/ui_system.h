#pragma once
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/scene.h"

namespace lumo {

class Canvas;
class Label;
class RectTransform;
class Selectable;

// The scene's UI: its canvases in draw order, and pointer routing. A press is offered to the UI
// first (through Input::uiClaimsPress); when it lands on a button, switch, slider, scroll view or
// a blocking image, the UI keeps it and the game never sees a drag. Release over the same element
// clicks it; moving further than dragThreshold hands the press to the nearest element above it
// that scrolls or slides. A press whose element is destroyed by a screen switch before the release
// is not lost: the release clicks the element of the same name now under the finger, if any.
class UiSystem : public SceneSystem {
  public:
    explicit UiSystem(Scene& scene);
    ~UiSystem() override;

    float dragThreshold = 20.0f;  // reference pixels

    const std::vector<Canvas*>& canvases();  // lower sortingOrder first
    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);

    struct Hit {
        Canvas* canvas = nullptr;
        RectTransform* target = nullptr;   // topmost element that takes presses
        Selectable* selectable = nullptr;  // the interactable element it belongs to, if any
        Vec2 canvasPoint{0, 0};
    };
    // Lays out and hit tests every canvas, topmost first. Point in reference pixels.
    Hit HitTest(Vec2 referencePoint);

    // Pointer events, reference pixels. PointerDown returns whether the UI takes the press.
    bool PointerDown(Vec2 referencePoint);
    // Follows the pointer this frame (move, drag, release); run once a frame by the canvases.
    void Tick();
    Selectable* pressed() const;

    // What the console's `tap` does: click the element at a point, or the active, interactable
    // element of that object name. Empty on success, else what went wrong.
    std::string Tap(Vec2 referencePoint);
    std::string TapName(const std::string& name);

    // Labels carrying a term, for re-localising them all.
    void AddLabel(Label* l);
    void RemoveLabel(Label* l);
    void RelocalizeAll();

  private:
    Scene& scene_;
    std::vector<Canvas*> canvases_;
    bool sorted_ = true;
    std::vector<Ref<Label>> labels_;
    Ref<Selectable> pressed_;
    // The pressed element's name: when its screen is replaced under the finger, the release goes
    // to the element of the same name on the screen that took its place.
    std::string pressedName_;
    Ref<Selectable> dragging_;
    Canvas* pressCanvas_ = nullptr;
    Vec2 pressPoint_{0, 0};
    Vec2 lastPoint_{0, 0};
    bool clickCancelled_ = false;
    int64_t lastTickFrame_ = -1;
};

}  // namespace lumo
