#pragma once
#include <string>

#include "game/characters/character_model.h"
#include "game/presentation/character_animations.h"
#include "game/presentation/rig_controller.h"
#include "platform/anim/animator.h"
#include "platform/anim/skeleton.h"
#include "platform/app/main_loop.h"
#include "platform/scene/scene.h"

namespace lumo::test {

// One character model in an otherwise empty scene, driven by whole frames of game time.
struct ModelFixture {
    Scene scene;
    MainLoop loop{scene};
    GameObject* model = nullptr;

    explicit ModelFixture(bool rigBuild = true) {
        model = scene.Instantiate(Template{"Mila/Everyday", [rigBuild](GameObject& root) {
                                               CharacterModel::BuildLook(root, CharacterLook{});
                                               root.GetComponent<RigController>()->rigBuild = rigBuild;
                                           }});
        Frames(1);
    }
    CharacterAnimations& drv() { return *model->GetComponent<CharacterAnimations>(); }
    Animator& animator() { return *model->GetComponent<Animator>(); }
    RigController& rig() { return *model->GetComponent<RigController>(); }
    Skeleton& skeleton() { return *model->GetComponent<Skeleton>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.Frame(1.0f / 60);
    }
    void Seconds(float s) { Frames(int(s * 60.0f + 0.5f)); }

    // Whether the trigger was fired since the last look; clears it so the next look is fresh.
    bool Fired(const std::string& trigger) {
        bool set = animator().IsTriggerSet(trigger);
        animator().ResetTrigger(trigger);
        return set;
    }
    void ClearTriggers() {
        for (int i = 0; i < kCharAnimCount; ++i)
            animator().ResetTrigger(CharAnimName(static_cast<CharAnim>(i)));
    }
};

}  // namespace lumo::test
