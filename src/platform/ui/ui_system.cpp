/*
 * Routes pointer presses to UI elements and keeps the lists of canvases and labels.
 * Input::uiClaimsPress calls PointerDown, which hit tests and remembers the pressed element, its
 * name and its canvas. Tick then follows that press frame by frame, picks a drag handler once the
 * pointer has moved far enough, and sends the release and click at the end. Tap and TapName send
 * down, up and click directly, without setting pressed_ or dragging_.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cstdlib>

#include "platform/app/console_registry.h"
#include "platform/core/log.h"
#include "platform/core/number_parse.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace lumo {

namespace {
// Climbs from the hit element to the nearest enabled Selectable, so a press on a button's label
// reaches the button. A disabled component is passed over, and the climb ends at the canvas, after
// checking the canvas object itself.
Selectable* SelectableFor(RectTransform* rt) {
    for (GameObject* g = rt ? rt->gameObject() : nullptr; g; g = g->parent()) {
        if (auto* r = g->GetComponent<RectTransform>()) {
            Selectable* s = r->parts().selectable;
            if (s && s->enabled()) return s;
            if (r->parts().canvas) break;
        }
    }
    return nullptr;
}
}  // namespace

UiSystem::UiSystem(Scene& scene) : scene_(scene) {
    // The press claim looks the UI up at press time, so it follows whichever scene is current.
    Input::uiClaimsPress = [](Vec2 p) {
        // With no current scene, or no UI in it, the press is not claimed. The lambda captures
        // nothing, so it holds no pointer to this UiSystem.
        Scene* s = Scene::Current();
        UiSystem* ui = s ? s->FindSystem<UiSystem>() : nullptr;
        return ui && ui->PointerDown(p);
    };
    Scene* sp = &scene;
    scene.System<ConsoleRegistry>().AddCommand(
        "tap", [sp](const std::vector<std::string>& args, const std::string& rest) -> std::string {
            UiSystem* ui = sp->FindSystem<UiSystem>();
            if (!ui) return "no UI in the scene";
            float x, y;
            // Exactly two numbers mean a point, as in "tap 540 960". Everything else is a name
            // taken from rest, so names with spaces work.
            if (args.size() == 2 && ParseFloat(args[0], x) && ParseFloat(args[1], y)) return ui->Tap({x, y});
            std::string name = rest;
            while (!name.empty() && (name.back() == ' ' || name.back() == '\r')) name.pop_back();
            while (!name.empty() && name.front() == ' ') name.erase(name.begin());
            if (name.empty()) return "tap needs X Y or an object name";
            return ui->TapName(name);
        });
}

UiSystem::~UiSystem() = default;

const std::vector<Canvas*>& UiSystem::canvases() {
    if (!sorted_) {
        // Stable, so canvases with equal sortingOrder keep their relative order from one sort to
        // the next.
        std::stable_sort(canvases_.begin(), canvases_.end(),
                         [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
        sorted_ = true;
    }
    return canvases_;
}

void UiSystem::AddCanvas(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
    sorted_ = false;
}

void UiSystem::RemoveCanvas(Canvas* c) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
    // pressCanvas_ is a plain pointer that Tick uses, so it must not outlive the canvas's
    // registration.
    if (pressCanvas_ == c) pressCanvas_ = nullptr;
}

UiSystem::Hit UiSystem::HitTest(Vec2 ref) {
    Hit hit;
    // sortingOrder may have changed since the last sort.
    sorted_ = false;
    const auto& list = canvases();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Canvas* c = *it;
        c->Refresh();
        Vec2 p = c->CanvasFromReference(ref);
        bool interactable = false;
        if (RectTransform* rt = c->HitTest(p, &interactable)) {
            hit.canvas = c;
            hit.target = rt;
            hit.canvasPoint = p;
            Selectable* s = SelectableFor(rt);
            // target stays set even when selectable is null, so a disabled button still stops the
            // search and hides what lies beneath it.
            hit.selectable = (s && interactable && s->interactable) ? s : nullptr;
            return hit;
        }
    }
    return hit;
}

bool UiSystem::PointerDown(Vec2 ref) {
    Hit hit = HitTest(ref);
    pressed_ = hit.selectable;
    pressedName_ = hit.selectable ? hit.selectable->gameObject()->name : std::string();
    dragging_.Reset();
    clickCancelled_ = false;
    pressCanvas_ = hit.canvas;
    pressPoint_ = lastPoint_ = ref;
    if (hit.selectable) hit.selectable->OnPointerDown(hit.canvasPoint);
    // Tests target rather than selectable: a press on an element that cannot be clicked is still
    // kept from the game.
    return hit.target != nullptr;
}

Selectable* UiSystem::pressed() const {
    return pressed_.Get();
}

void UiSystem::Tick() {
    // Later calls in the same frame do nothing, so several canvases can call this without
    // repeating a release.
    if (lastTickFrame_ == Time::frameCount) return;
    lastTickFrame_ = Time::frameCount;
    Selectable* s = pressed_.Get();
    if (s && s->IsDestroyed()) s = nullptr;
    // Nothing live is pressed. A name left over means the pressed element went away, so on release
    // its namesake under the pointer gets the whole down, up and click sequence.
    if (!s && !dragging_) {
        if (!pressedName_.empty() && !Input::PointerHeld()) {
            Vec2 at = Input::PointerPosition();
            Hit hit = HitTest(at);
            if (hit.selectable && hit.selectable->gameObject()->name == pressedName_) {
                hit.selectable->OnPointerDown(hit.canvasPoint);
                hit.selectable->OnPointerUp(hit.canvasPoint);
                hit.selectable->OnClick(hit.canvasPoint);
            }
            pressedName_.clear();
        }
        return;
    }
    Vec2 ref = Input::PointerPosition();
    Canvas* c = pressCanvas_;
    // Elements take canvas units; once the press canvas has been removed, points pass through
    // unconverted.
    auto toCanvas = [&](Vec2 r) { return c ? c->CanvasFromReference(r) : r; };

    if (!dragging_ && s) {
        Vec2 moved = ref - pressPoint_;
        // Each axis is tested alone and must exceed the threshold: at 20, a move of (15, 15) is
        // not yet a drag, while (21, 0) is.
        if (std::abs(moved.x) > dragThreshold || std::abs(moved.y) > dragThreshold) {
            for (GameObject* g = s->gameObject(); g; g = g->parent()) {
                auto* rt = g->GetComponent<RectTransform>();
                Selectable* d = rt ? rt->parts().selectable : nullptr;
                if (d && d->enabled() && d->HandlesDrag() && d->IsInteractable()) {
                    // The search starts at the pressed element itself, so a slider keeps its own
                    // drag and only a different handler cancels the click.
                    dragging_ = d;
                    if (d != s) {
                        // The scroll view takes over: the button under the finger is not clicked.
                        s->OnPointerUp(toCanvas(ref));
                        clickCancelled_ = true;
                    }
                    break;
                }
                if (rt && rt->parts().canvas) break;
            }
        }
    }
    if (Selectable* d = dragging_.Get()) {
        // Measured from the last tick, not from the press: with the pointer at 12 and then 25, the
        // first drag delta is 13 reference pixels, before conversion.
        Vec2 delta = toCanvas(ref) - toCanvas(lastPoint_);
        if (delta.x != 0 || delta.y != 0) d->OnDrag(toCanvas(ref), delta);
    }
    lastPoint_ = ref;

    if (!Input::PointerHeld()) {
        if (s && !clickCancelled_) {
            s->OnPointerUp(toCanvas(ref));
            // Hit tested again at the release point, so sliding off the element before letting go
            // does not click it.
            Hit hit = HitTest(ref);
            if (hit.selectable == s) s->OnClick(hit.canvasPoint);
        }
        // When the drag handler is the pressed element, the branch above has already sent its
        // release.
        if (Selectable* d = dragging_.Get(); d && d != s) d->OnPointerUp(toCanvas(ref));
        pressed_.Reset();
        pressedName_.clear();
        dragging_.Reset();
        pressCanvas_ = nullptr;
    }
}

std::string UiSystem::Tap(Vec2 ref) {
    Hit hit = HitTest(ref);
    if (!hit.selectable) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "nothing to tap at %.0f %.0f", double(ref.x), double(ref.y));
        return buf;
    }
    Selectable* s = hit.selectable;
    s->OnPointerDown(hit.canvasPoint);
    s->OnPointerUp(hit.canvasPoint);
    s->OnClick(hit.canvasPoint);
    return "";
}

std::string UiSystem::TapName(const std::string& name) {
    // Most recently listed canvases are on top; prefer what the player would see.
    sorted_ = false;
    const auto& list = canvases();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        std::vector<Selectable*> all;
        (*it)->gameObject()->GetComponentsInChildren<Selectable>(all);
        // Backwards through the children, so of several with the same name the last one listed
        // wins.
        for (auto sit = all.rbegin(); sit != all.rend(); ++sit) {
            Selectable* s = *sit;
            // No hit test here: an element covered by another can still be tapped by name.
            if (s->gameObject()->name != name || !s->IsInteractable()) continue;
            auto* rt = s->GetComponent<RectTransform>();
            Vec2 p = rt ? rt->WorldRect().center() : Vec2(0);
            s->OnPointerDown(p);
            s->OnPointerUp(p);
            s->OnClick(p);
            return "";
        }
    }
    return "no active interactable element named " + name;
}

void UiSystem::AddLabel(Label* l) {
    for (auto& r : labels_)
        if (r.Get() == l) return;
    labels_.emplace_back(l);
}

void UiSystem::RemoveLabel(Label* l) {
    // Also drops references whose label is gone.
    labels_.erase(std::remove_if(labels_.begin(), labels_.end(),
                                 [l](const Ref<Label>& r) { return !r || r.Get() == l; }),
                  labels_.end());
}

void UiSystem::RelocalizeAll() {
    // Iterates over a copy, so a label that registers or unregisters during Relocalize cannot
    // upset the loop.
    auto copy = labels_;
    for (auto& r : copy)
        if (Label* l = r.Get()) l->Relocalize();
}

}  // namespace lumo
