/*
 * Builds the two animator controllers that models share, one for characters and one for pets, and
 * hands them out as read-only pointers. Each builder adds parameters, then states, then
 * transitions; the states must exist before the transitions, which refer to them by the index that
 * AddState or FindState returns. In the character controller a single name ties together the
 * parameter, the state and the clip fetched from CharacterClips, so a name has to be spelled the
 * same in all three places.
 */
#include "game/presentation/character_animator.h"

#include "game/presentation/char_anim.h"
#include "game/presentation/character_clips.h"

namespace lumo {

namespace {

std::shared_ptr<const AnimatorController> BuildCharacter() {
    auto c = std::make_shared<AnimatorController>();
    for (int i = 0; i < kCharAnimCount; ++i)
        c->AddParameter(CharAnimName(static_cast<CharAnim>(i)), AnimatorParameterType::Trigger);
    for (const char* sport : {"Boxing", "Baseball", "Karate"})
        c->AddParameter(sport, AnimatorParameterType::Bool);

    for (int i = 0; i < kCharAnimCount; ++i) {
        const char* name = CharAnimName(static_cast<CharAnim>(i));
        // The state name is also the clip key, so a name that CharacterClips does not know gives
        // the state a null clip.
        c->AddState(name, CharacterClips::Get(name));
    }
    for (const char* sport : {"Boxing", "Baseball", "Karate"}) c->AddState(sport, CharacterClips::Get(sport));
    c->defaultState = c->FindState("Idle");

    // Actions that may start over while they play (a second wave waves again); the loops just
    // keep playing when asked for again.
    auto restartable = [](CharAnim a) {
        switch (a) {
            case CharAnim::Waving:
            case CharAnim::Jumping:
            case CharAnim::DropKick:
            case CharAnim::DropKickFall:
            case CharAnim::FallingEnd:
                return true;
            default:
                return false;
        }
    };
    // The fade depends on the state being entered, not the one being left: Idle to Running takes
    // 0.18, Running to Idle 0.25.
    auto fade = [](CharAnim a) {
        switch (a) {
            case CharAnim::Falling:
            case CharAnim::FallingEnd:
            case CharAnim::DropKick:
            case CharAnim::DropKickFall:
                return 0.1f;
            case CharAnim::Running:
            case CharAnim::Walking:
                return 0.18f;
            default:
                return 0.25f;
        }
    };
    for (int i = 0; i < kCharAnimCount; ++i) {
        auto a = static_cast<CharAnim>(i);
        const char* name = CharAnimName(a);
        auto& t = c->AddAnyStateTransition(c->FindState(name), fade(a)).When(name);
        t.canTransitionToSelf = restartable(a);
    }
    for (const char* sport : {"Boxing", "Baseball", "Karate"})
        c->AddAnyStateTransition(c->FindState(sport), 0.3f).When(sport);

    // One-shots that end in a resting state.
    auto after = [&](const char* from, const char* to, float fadeOut) {
        auto& t = c->AddTransition(c->FindState(from), c->FindState(to), fadeOut);
        t.hasExitTime = true;
        t.exitTime = 1.0f;
    };
    after("Waving", "Idle", 0.3f);
    after("FallingEnd", "Idle", 0.25f);
    after("Jumping", "Idle", 0.25f);
    // DropKick ends on the same FightStance pose that FightingIdle starts from.
    after("DropKick", "FightingIdle", 0.3f);
    return c;
}

std::shared_ptr<const AnimatorController> BuildPet() {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("animation", AnimatorParameterType::Int);
    int idle = c->AddState("Idle", CharacterClips::GetPet("PetIdle"));
    int run = c->AddState("Run", CharacterClips::GetPet("PetRun"));
    int air = c->AddState("Air", CharacterClips::GetPet("PetAir"));
    c->defaultState = idle;
    c->AddAnyStateTransition(idle, 0.15f).When("animation", AnimatorConditionMode::Equals, 0);
    c->AddAnyStateTransition(run, 0.15f).When("animation", AnimatorConditionMode::Equals, 1);
    // The values match 0, 1 and 3; with 2 no condition holds and the pet keeps its current state.
    c->AddAnyStateTransition(air, 0.1f).When("animation", AnimatorConditionMode::Equals, 3);
    return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> CharacterAnimator::Character() {
    // Shared, read-only data: built the first time a model asks for it.
    static const std::shared_ptr<const AnimatorController> controller = BuildCharacter();
    return controller;
}

std::shared_ptr<const AnimatorController> CharacterAnimator::Pet() {
    static const std::shared_ptr<const AnimatorController> controller = BuildPet();
    return controller;
}

}  // namespace lumo
