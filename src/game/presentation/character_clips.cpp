/*
 * Builds the keyframe clips for characters and pets in code and hands them out by name. A builder
 * creates a clip, keys bone rotations and hip offsets at chosen times and returns it; the Library
 * constructor runs the builders once and files the results under their clip names, where Get and
 * GetPet find them. Helpers such as Both, Arms, Stand and FightStance write whole poses, so clips
 * that begin or end in the same pose share the same numbers. Loops either leave a gap after the
 * last key for the wrap or repeat the first pose at the end.
 */
#include "game/presentation/character_clips.h"

#include <functional>
#include <map>

namespace lumo {

namespace {

using B = HumanBone;
using ClipPtr = std::shared_ptr<AnimationClip>;

// Euler angles for the mirror limb: a swing forward stays forward, sideways and twists flip.
Vec3 Mirror(const Vec3& e) {
    // A right arm at {-105, -28, 12} gives a left arm at {-105, 28, -12}.
    return {e.x, -e.y, -e.z};
}

// The same key on both sides; `right` is given, the left side is mirrored.
void Both(AnimationClip& c, B left, B right, float t, const Vec3& rightEuler) {
    c.Key(right, t, rightEuler);
    c.Key(left, t, Mirror(rightEuler));
}
// Takes the right arm's angles for both segments and lets Both mirror them. A positive z therefore
// moves either arm away from the body, although the left arm is stored with a negative one.
void Arms(AnimationClip& c, float t, const Vec3& upper, const Vec3& lower) {
    Both(c, B::LeftUpperArm, B::RightUpperArm, t, upper);
    Both(c, B::LeftLowerArm, B::RightLowerArm, t, lower);
}
// Arms hang just off the body rather than through it.
constexpr float kRest = 7.0f;

// Keys one pose of the idle stance at t (used to start and end one-shots softly).
void Stand(AnimationClip& c, float t) {
    // Gives the right arm z 7 and the left arm z -7. Clips that key the left arm directly have to
    // write that minus sign themselves, as Walking does with -kRest.
    Arms(c, t, {0, 0, kRest}, {-8, 0, 0});
    Both(c, B::LeftUpperLeg, B::RightUpperLeg, t, {0, 0, 0});
    Both(c, B::LeftLowerLeg, B::RightLowerLeg, t, {0, 0, 0});
    // The feet are not part of this pose. A clip that bends them has to bring them back itself, as
    // FallingEnd does just before its closing Stand.
    c.Key(B::Spine, t, {0, 0, 0})
        .Key(B::Chest, t, {0, 0, 0})
        .Key(B::Head, t, {0, 0, 0})
        .Key(B::Hips, t, {0, 0, 0});
    // Hips() sets an offset of the body's position, while Key(B::Hips, ...) sets the bone's
    // rotation. A clip that uses both, such as DropKickFall, must return or settle both.
    c.Hips(t, {0, 0, 0});
}

ClipPtr Idle() {
    auto c = std::make_shared<AnimationClip>("Idle", 2.4f, true);
    // Two keys half a cycle apart make the breath: 0 is the relaxed pose, 1.2 the other extreme,
    // and the loop leads back over the remaining 1.2. A key at 2.4 would have to repeat the one at
    // 0.
    for (float t : {0.0f, 1.2f}) {
        bool in = t > 0;
        Arms(*c, t, {in ? -3.0f : 2.0f, 0, in ? kRest + 2 : kRest}, {-10, 0, 0});
        c->Key(B::Spine, t, {in ? 2.0f : 0.0f, 0, 0});
        c->Key(B::Chest, t, {in ? -2.0f : 0.0f, 0, 0});
        c->Key(B::Head, t, {in ? -3.0f : 1.0f, in ? 4.0f : -3.0f, in ? 2.0f : -1.0f});
        c->Hips(t, {0, in ? -0.02f : 0.0f, 0});
    }
    return c;
}

ClipPtr Walking() {
    auto c = std::make_shared<AnimationClip>("Walking", 0.9f, true);
    // Four keys 0.225 apart fill the 0.9 cycle, so the gap from the last key at 0.675 back to the
    // start is as long as the others. Change the length and this step together.
    const float q = 0.225f;
    // Left leg forward at 0, back at half a cycle; the right leg and the arms mirror it.
    const float legs[4] = {-26, 0, 24, 0};
    // Indexed like legs. The knee bends most, 48, at k = 3, while that leg swings from back to
    // front, which lifts the foot clear of the ground.
    const float knees[4] = {6, 12, 24, 48};
    // The hips are highest at k = 1 and 3, when both thighs are at 0 and the legs pass each other,
    // so the body rises twice per cycle.
    const float bob[4] = {0, 0.07f, 0, 0.07f};
    for (int k = 0; k < 4; ++k) {
        float t = k * q;
        // The right leg reads the same tables half a cycle later. At k = 1 it uses entry 3, so
        // both thighs are at 0 but the left knee is at 12 and the right at 48.
        int o = (k + 2) % 4;
        c->Key(B::LeftUpperLeg, t, {legs[k], 0, 0}).Key(B::RightUpperLeg, t, {legs[o], 0, 0});
        c->Key(B::LeftLowerLeg, t, {knees[k], 0, 0}).Key(B::RightLowerLeg, t, {knees[o], 0, 0});
        c->Key(B::LeftFoot, t, {-legs[k] * 0.4f, 0, 0}).Key(B::RightFoot, t, {-legs[o] * 0.4f, 0, 0});
        // Each arm swings against the leg on its own side. At k = 0 the left thigh is at -26,
        // forward, and the left arm at 20.8, back. The sides differ in x, so Both can't be used
        // and the z signs are written out.
        c->Key(B::LeftUpperArm, t, {-legs[k] * 0.8f, 0, -kRest})
            .Key(B::RightUpperArm, t, {-legs[o] * 0.8f, 0, kRest});
        c->Key(B::LeftLowerArm, t, {-18, 0, 0}).Key(B::RightLowerArm, t, {-18, 0, 0});
        // The chest turns back against the spine so the shoulders counter the hips: at k = 0 the
        // spine is at -3.9 and the chest at 5.2.
        c->Key(B::Spine, t, {3, legs[k] * 0.15f, 0}).Key(B::Chest, t, {0, -legs[k] * 0.2f, 0});
        c->Key(B::Head, t, {0, legs[k] * 0.1f, 0});
        c->Hips(t, {0, bob[k], 0});
    }
    return c;
}

ClipPtr Running() {
    auto c = std::make_shared<AnimationClip>("Running", 0.52f, true);
    // The same scheme as Walking: four steps of 0.13 make up the 0.52 cycle, and the right leg
    // runs two entries behind the left.
    const float q = 0.13f;
    // Both passing entries are -10, so the knees tell the legs apart there: at k = 1 the left knee
    // is at 20 and the right, reading entry 3, at 100.
    const float legs[4] = {-55, -10, 40, -10};
    const float knees[4] = {30, 20, 50, 100};
    const float bob[4] = {0.0f, 0.16f, 0.0f, 0.16f};
    for (int k = 0; k < 4; ++k) {
        float t = k * q;
        int o = (k + 2) % 4;
        c->Key(B::LeftUpperLeg, t, {legs[k], 0, 0}).Key(B::RightUpperLeg, t, {legs[o], 0, 0});
        c->Key(B::LeftLowerLeg, t, {knees[k], 0, 0}).Key(B::RightLowerLeg, t, {knees[o], 0, 0});
        c->Key(B::LeftFoot, t, {-15, 0, 0}).Key(B::RightFoot, t, {-15, 0, 0});
        c->Key(B::LeftUpperArm, t, {-legs[k] * 0.9f, 0, -12})
            .Key(B::RightUpperArm, t, {-legs[o] * 0.9f, 0, 12});
        c->Key(B::LeftLowerArm, t, {-85, 0, 0}).Key(B::RightLowerArm, t, {-85, 0, 0});
        c->Key(B::Spine, t, {14, legs[k] * 0.12f, 0}).Key(B::Chest, t, {2, -legs[k] * 0.18f, 0});
        c->Key(B::Head, t, {-8, 0, 0});
        // The constant -0.05 keeps the runner slightly crouched, so the hips move between -0.05
        // and 0.11 instead of 0 and 0.16.
        c->Hips(t, {0, bob[k] - 0.05f, 0});
    }
    return c;
}

ClipPtr BeingCarried() {
    auto c = std::make_shared<AnimationClip>("BeingCarried", 1.4f, true);
    for (float t : {0.0f, 0.7f}) {
        bool b = t > 0;
        Both(*c, B::LeftUpperLeg, B::RightUpperLeg, t, {-75, 0, 0});
        // The knees trade 80 and 50 between the two keys, so the lower legs dangle alternately
        // while the thighs stay still.
        c->Key(B::LeftLowerLeg, t, {b ? 50.0f : 80.0f, 0, 0})
            .Key(B::RightLowerLeg, t, {b ? 80.0f : 50.0f, 0, 0});
        // Arms round the carrier's neck.
        Arms(*c, t, {-110, -25, 30}, {-60, 0, 0});
        c->Key(B::Spine, t, {-18, 0, b ? 3.0f : -3.0f});
        c->Key(B::Head, t, {-8, 0, b ? 10.0f : 6.0f});
        // Lifted into the carrier's arms rather than sitting on the floor.
        c->Hips(t, {0, 0.55f, 0});
    }
    return c;
}

ClipPtr Dancing() {
    auto c = std::make_shared<AnimationClip>("Dancing", 1.0f, true);
    for (int k = 0; k < 4; ++k) {
        float t = k * 0.25f;
        float s = (k % 2 == 0) ? 1.0f : -1.0f;
        // Here both arms lean to the same side on a beat instead of mirroring: with s = 1 the
        // right is at 155 and the left at -125, with s = -1 at 125 and -155. The x angles swap
        // only after two beats, which gives the arms a slower second rhythm.
        c->Key(B::RightUpperArm, t, {k < 2 ? -20.0f : -40.0f, 0, 140 + 15 * s});
        c->Key(B::LeftUpperArm, t, {k < 2 ? -40.0f : -20.0f, 0, -140 + 15 * s});
        Both(*c, B::LeftLowerArm, B::RightLowerArm, t, {0, 0, 20 * s});
        c->Key(B::Spine, t, {0, 0, 8 * s}).Key(B::Chest, t, {0, 10 * s, -4 * s});
        c->Key(B::Head, t, {0, 0, -10 * s});
        // The body dips on even beats. Thighs, knees and hip offset all follow this flag, so that
        // the knees bend when the hips drop; changing one alone would make the feet sink or float.
        bool down = k % 2 == 0;
        Both(*c, B::LeftUpperLeg, B::RightUpperLeg, t, {down ? -18.0f : -4.0f, 0, 0});
        Both(*c, B::LeftLowerLeg, B::RightLowerLeg, t, {down ? 30.0f : 6.0f, 0, 0});
        c->Hips(t, {0.08f * s, down ? -0.12f : 0.02f, 0});
    }
    return c;
}

ClipPtr Hanging() {
    auto c = std::make_shared<AnimationClip>("Hanging", 2.0f, true);
    for (float t : {0.0f, 1.0f}) {
        float s = t > 0 ? 1.0f : -1.0f;
        // With z at 168 the arms reach almost straight up. They are the same in both keys, so the
        // grip stays put while the spine, head and legs sway below it.
        Arms(*c, t, {-5, 0, 168}, {0, 0, -4});
        c->Key(B::Spine, t, {-4, 0, 3 * s}).Key(B::Head, t, {-18, 6 * s, 0});
        Both(*c, B::LeftUpperLeg, B::RightUpperLeg, t, {-8 + 4 * s, 0, 4});
        Both(*c, B::LeftLowerLeg, B::RightLowerLeg, t, {14, 0, 0});
        c->Hips(t, {0, 0, 0});
    }
    return c;
}

ClipPtr Falling() {
    auto c = std::make_shared<AnimationClip>("Falling", 0.6f, true);
    for (float t : {0.0f, 0.3f}) {
        float s = t > 0 ? 1.0f : -1.0f;
        // The arms tilt together, right 105 and left -145 at one key, 145 and -105 at the other,
        // while the thighs scissor between -25 and 25. The two extremes 0.3 apart make the
        // flailing.
        c->Key(B::RightUpperArm, t, {15 * s, 0, 125 + 20 * s})
            .Key(B::LeftUpperArm, t, {-15 * s, 0, -125 + 20 * s});
        Both(*c, B::LeftLowerArm, B::RightLowerArm, t, {-20, 0, 15});
        c->Key(B::LeftUpperLeg, t, {-25 * s, 0, -10}).Key(B::RightUpperLeg, t, {25 * s, 0, 10});
        Both(*c, B::LeftLowerLeg, B::RightLowerLeg, t, {45, 0, 0});
        c->Key(B::Spine, t, {-10, 0, 0}).Key(B::Head, t, {-12, 0, 4 * s});
        c->Hips(t, {0, 0, 0});
    }
    return c;
}

ClipPtr FallingEnd() {
    auto c = std::make_shared<AnimationClip>("FallingEnd", 0.6f, false);
    // Starts in the deep landing crouch, not in Stand, because the fall leads straight into it.
    c->Key(B::Hips, 0, {0, 0, 0});
    // The x angles down the leg cancel out: -55 + 95 - 40 = 0 here, and -20 + 35 - 15 = 0 at 0.3.
    // That keeps the soles level while the body rises, so adjust the three together.
    Both(*c, B::LeftUpperLeg, B::RightUpperLeg, 0, {-55, 0, 6});
    Both(*c, B::LeftLowerLeg, B::RightLowerLeg, 0, {95, 0, 0});
    Both(*c, B::LeftFoot, B::RightFoot, 0, {-40, 0, 0});
    Arms(*c, 0, {-30, 0, 55}, {-30, 0, 0});
    c->Key(B::Spine, 0, {22, 0, 0}).Key(B::Head, 0, {-10, 0, 0});
    c->Hips(0, {0, -0.42f, 0.05f});
    Both(*c, B::LeftUpperLeg, B::RightUpperLeg, 0.3f, {-20, 0, 3});
    Both(*c, B::LeftLowerLeg, B::RightLowerLeg, 0.3f, {35, 0, 0});
    Both(*c, B::LeftFoot, B::RightFoot, 0.3f, {-15, 0, 0});
    c->Hips(0.3f, {0, -0.12f, 0});
    Both(*c, B::LeftFoot, B::RightFoot, 0.6f, {0, 0, 0});
    Stand(*c, 0.6f);
    return c;
}

ClipPtr Jumping() {
    auto c = std::make_shared<AnimationClip>("Jumping", 0.9f, false);
    Stand(*c, 0);
    // Crouch at 0.15 with the arms drawn back, stretch at 0.38 with the arms overhead, then a
    // return to Stand by 0.9. The hip offset goes from -0.3 to 0.2 between the first two.
    Both(*c, B::LeftUpperLeg, B::RightUpperLeg, 0.15f, {-40, 0, 0});
    Both(*c, B::LeftLowerLeg, B::RightLowerLeg, 0.15f, {70, 0, 0});
    Arms(*c, 0.15f, {30, 0, 20}, {-20, 0, 0});
    c->Key(B::Spine, 0.15f, {18, 0, 0});
    c->Hips(0.15f, {0, -0.3f, 0});
    Both(*c, B::LeftUpperLeg, B::RightUpperLeg, 0.38f, {-10, 0, 0});
    Both(*c, B::LeftLowerLeg, B::RightLowerLeg, 0.38f, {30, 0, 0});
    Arms(*c, 0.38f, {-20, 0, 150}, {0, 0, 0});
    c->Key(B::Spine, 0.38f, {-8, 0, 0});
    c->Hips(0.38f, {0, 0.2f, 0});
    Stand(*c, 0.9f);
    return c;
}

ClipPtr Waving() {
    auto c = std::make_shared<AnimationClip>("Waving", 1.7f, false);
    Stand(*c, 0);
    // The same angle is keyed at 0.25 and again at 1.3 to hold the arm up. Without the second key
    // it would start sinking toward the closing Stand straight after 0.25.
    c->Key(B::RightUpperArm, 0.25f, {-15, 0, 145});
    const float beats[] = {0.35f, 0.55f, 0.75f, 0.95f, 1.15f};
    // The forearm alternates between -35 and 15, starting and ending on -35. The beats lie between
    // the two holding keys of the upper arm; more beats would mean moving its 1.3 key as well.
    for (int i = 0; i < 5; ++i) c->Key(B::RightLowerArm, beats[i], {-10, 0, i % 2 == 0 ? -35.0f : 15.0f});
    c->Key(B::RightUpperArm, 1.3f, {-15, 0, 145});
    c->Key(B::Head, 0.4f, {0, 8, -8}).Key(B::Head, 1.3f, {0, 8, -8});
    c->Key(B::Spine, 0.4f, {0, 0, 4}).Key(B::Spine, 1.3f, {0, 0, 4});
    c->Hips(0.4f, {0, 0.03f, 0});
    // The left arm and the legs are keyed only by the two Stand calls, so they stay at rest
    // throughout the wave.
    Stand(*c, 1.7f);
    return c;
}

// Leaning in with hearts rising: the girl on tiptoe with one foot popped up behind her.
ClipPtr KissingGirl() {
    auto c = std::make_shared<AnimationClip>("KissingGirl", 2.4f, true);
    for (float t : {0.0f, 1.2f}) {
        float s = t > 0 ? 1.0f : -1.0f;
        Arms(*c, t, {-105, -28, 12}, {-35, 0, 0});
        c->Key(B::Spine, t, {5, 0, 2 * s}).Key(B::Chest, t, {4, 0, 0});
        c->Key(B::Head, t, {4, 0, 10 + 2 * s});
        c->Key(B::LeftUpperLeg, t, {-4, 0, 0}).Key(B::LeftLowerLeg, t, {4, 0, 0});
        // The popped-up lower leg moves between 77 and 93, while the left leg, with its foot
        // pitched by 20, carries the weight.
        c->Key(B::RightUpperLeg, t, {8, 0, 0}).Key(B::RightLowerLeg, t, {85 + 8 * s, 0, 0});
        c->Key(B::LeftFoot, t, {20, 0, 0});
        c->Hips(t, {0, 0.04f, 0.05f});
    }
    c->Event(0.5f, "FriendsEffect");
    return c;
}

ClipPtr KissingGuy() {
    auto c = std::make_shared<AnimationClip>("KissingGuy", 2.4f, true);
    for (float t : {0.0f, 1.2f}) {
        float s = t > 0 ? 1.0f : -1.0f;
        // Hands round her waist.
        Arms(*c, t, {-58, -38, 8}, {-62, -10, 0});
        // The sway has the opposite sign to KissingGirl's, with the same length and key times. On
        // two models facing each other that is a lean to the same side, so they rock together when
        // started together.
        c->Key(B::Spine, t, {6, 0, -2 * s}).Key(B::Chest, t, {3, 0, 0});
        c->Key(B::Head, t, {6, 0, -10 - 2 * s});
        Both(*c, B::LeftUpperLeg, B::RightUpperLeg, t, {-6, 0, 3});
        Both(*c, B::LeftLowerLeg, B::RightLowerLeg, t, {8, 0, 0});
        c->Hips(t, {0, -0.04f, 0});
    }
    c->Event(0.5f, "FriendsEffect");
    return c;
}

ClipPtr ShakingHands(bool girl) {
    auto c = std::make_shared<AnimationClip>(girl ? "ShakingHandsGirl" : "ShakingHandsGuy", 1.2f, true);
    // Eight keys 0.15 apart fill the 1.2 loop with four pumps. This part is shared by both
    // variants, so the clasped hands move alike; only the rest of the body depends on girl. A
    // change for one partner alone would pull the hands apart.
    for (int k = 0; k < 8; ++k) {
        float t = k * 0.15f;
        bool up = k % 2 == 0;
        c->Key(B::RightUpperArm, t, {up ? -84.0f : -74.0f, -24, 4});
        c->Key(B::RightLowerArm, t, {up ? -10.0f : 0.0f, 0, 0});
    }
    if (girl) {
        // Free hand on the hip, weight on one leg, head tilted.
        for (float t : {0.0f, 0.6f}) {
            // The left arm is keyed directly, so its outward tilt is the negative -38.
            c->Key(B::LeftUpperArm, t, {10, 0, -38}).Key(B::LeftLowerArm, t, {-95, 40, 0});
            c->Key(B::Head, t, {0, 6, t > 0 ? 10.0f : 7.0f});
            c->Key(B::LeftUpperLeg, t, {-3, 0, -3}).Key(B::RightUpperLeg, t, {-12, 0, 4});
            c->Key(B::RightLowerLeg, t, {16, 0, 0});
            c->Key(B::Spine, t, {12, -10, -4});
            c->Hips(t, {-0.05f, 0, 0});
        }
    } else {
        for (float t : {0.0f, 0.6f}) {
            c->Key(B::LeftUpperArm, t, {0, 0, -kRest}).Key(B::LeftLowerArm, t, {-12, 0, 0});
            c->Key(B::Spine, t, {t > 0 ? 16.0f : 12.0f, -10, 0});
            c->Key(B::Head, t, {t > 0 ? 10.0f : 2.0f, 0, 0});
            Both(*c, B::LeftUpperLeg, B::RightUpperLeg, t, {0, 0, 4});
            c->Hips(t, {0, 0, 0});
        }
    }
    c->Event(0.3f, "FriendsEffect");
    return c;
}

// An embrace: each steps in past the other's shoulder, arms wrapped round the other's back and
// the head laid beside the other's, swaying a little.
ClipPtr Hugging() {
    auto c = std::make_shared<AnimationClip>("Hugging", 2.0f, true);
    for (float t : {0.0f, 1.0f}) {
        float s = t > 0 ? 1.0f : -1.0f;
        // One arm over the other's shoulder, one under the other's arm, so the two pairs of arms
        // pass each other round the backs.
        c->Key(B::RightUpperArm, t, {-118, 42, 0}).Key(B::RightLowerArm, t, {0, 0, -85});
        // The angles are written as if for a right arm and flipped by Mirror: {-62, 48, 0} is
        // stored as {-62, -48, 0}. This makes them easy to compare with the real right arm in the
        // previous line.
        c->Key(B::LeftUpperArm, t, Mirror({-62, 48, 0})).Key(B::LeftLowerArm, t, Mirror({0, 0, -90}));
        c->Key(B::Spine, t, {12, -8, 2 * s}).Key(B::Chest, t, {8, -6, 2 * s});
        c->Key(B::Head, t, {6, -28, -10});
        Both(*c, B::LeftUpperLeg, B::RightUpperLeg, t, {-6, 0, 2});
        c->Key(B::RightLowerLeg, t, {s > 0 ? 14.0f : 4.0f, 0, 0});
        // Each model moves 0.5 forward and about 0.26 to one side. For two models facing each
        // other the same local side is opposite in the world, so they end up roughly 0.52 apart
        // sideways and pass shoulder to shoulder instead of colliding.
        c->Hips(t, {-0.26f + 0.02f * s, 0, 0.5f});
    }
    c->Event(0.3f, "FriendsEffect");
    return c;
}

ClipPtr Huglong() {
    auto c = std::make_shared<AnimationClip>("Huglong", 3.0f, true);
    for (float t : {0.0f, 1.5f}) {
        float s = t > 0 ? 1.0f : -1.0f;
        Arms(*c, t, {-90, 20, 0}, {0, 0, -70});
        c->Key(B::Spine, t, {17, 6 * s, 5 * s}).Key(B::Chest, t, {10, 4 * s, 0});
        c->Key(B::Head, t, {2, -6 * s, 14 * s});
        c->Key(B::LeftUpperLeg, t, {-4, 0, -2}).Key(B::LeftLowerLeg, t, {5, 0, 0});
        // Once per loop the right foot pops up behind: the knee goes from 6 at the start to 75 at
        // 1.5, with the thigh following from -2 to 10. The left leg stays still and carries the
        // weight.
        c->Key(B::RightUpperLeg, t, {s > 0 ? 10.0f : -2.0f, 0, 2});
        c->Key(B::RightLowerLeg, t, {s > 0 ? 75.0f : 6.0f, 0, 0});
        c->Hips(t, {0.04f * s, 0, 0});
    }
    c->Event(0.6f, "FriendsEffect");
    return c;
}

ClipPtr HighFive(bool girl) {
    auto c = std::make_shared<AnimationClip>(girl ? "HighFiveGirl" : "HighFiveGuy", 1.6f, true);
    Stand(*c, 0);
    // The arm winds up at 0.3, claps at 0.45 and rebounds by 0.8. Both variants share these keys
    // so that the palms meet at the same moment; the branches below only add the rest of the body.
    c->Key(B::RightUpperArm, 0.3f, {-150, -10, 25}).Key(B::RightLowerArm, 0.3f, {-25, 0, 0});
    c->Key(B::RightUpperArm, 0.45f, {-128, -14, 18}).Key(B::RightLowerArm, 0.45f, {-5, 0, 0});
    c->Key(B::RightUpperArm, 0.8f, {-135, -10, 22}).Key(B::RightLowerArm, 0.8f, {-12, 0, 0});
    if (girl) {
        // Up on one foot with a happy kick back.
        c->Key(B::LeftUpperArm, 0.45f, {-20, 0, -40}).Key(B::LeftLowerArm, 0.45f, {-40, 0, 0});
        c->Key(B::RightUpperLeg, 0.45f, {10, 0, 0}).Key(B::RightLowerLeg, 0.45f, {75, 0, 0});
        // A dip to -0.1, a hop to 0.22 exactly at the clap, and a landing near 0 by 0.8.
        c->Hips(0.2f, {0, -0.1f, 0}).Hips(0.45f, {0, 0.22f, 0}).Hips(0.8f, {0, 0.02f, 0});
        c->Key(B::Head, 0.45f, {-8, 0, 8});
    } else {
        c->Key(B::Spine, 0.45f, {10, -12, 0}).Key(B::Chest, 0.45f, {4, -8, 0});
        c->Key(B::LeftUpperLeg, 0.45f, {-30, 0, -6}).Key(B::LeftLowerLeg, 0.45f, {30, 0, 0});
        c->Key(B::RightUpperLeg, 0.45f, {12, 0, 4});
        c->Hips(0.45f, {0, -0.1f, 0.08f});
        c->Key(B::Head, 0.45f, {-6, 0, 0});
    }
    Stand(*c, 1.6f);
    // Placed on the clap key at 0.45. If the clap is moved, this time has to move too, in both
    // variants.
    c->Event(0.45f, "HighFiveEffect");
    return c;
}

// Keys the left-foot-forward guard at t. FightingIdle, DropKick and Boxing all build on it, so a
// change here reaches all three. The sides differ, so each limb is keyed on its own. bounce is
// added to the crouch of -0.12: 0.06 puts the hips at -0.06.
void FightStance(AnimationClip& c, float t, float bounce) {
    c.Key(B::RightUpperArm, t, {-48, -20, 20}).Key(B::RightLowerArm, t, {-115, 0, 0});
    c.Key(B::LeftUpperArm, t, {-62, 20, -20}).Key(B::LeftLowerArm, t, {-110, 0, 0});
    c.Key(B::LeftUpperLeg, t, {-22, 0, -8}).Key(B::RightUpperLeg, t, {14, 0, 8});
    c.Key(B::LeftLowerLeg, t, {26, 0, 0}).Key(B::RightLowerLeg, t, {22, 0, 0});
    c.Key(B::Spine, t, {8, 18, 0}).Key(B::Chest, t, {0, 6, 0}).Key(B::Head, t, {6, -16, 0});
    c.Hips(t, {0, -0.12f + bounce, 0});
}

ClipPtr FightingIdle() {
    auto c = std::make_shared<AnimationClip>("FightingIdle", 0.7f, true);
    FightStance(*c, 0, 0);
    FightStance(*c, 0.35f, 0.06f);
    return c;
}

ClipPtr DropKick() {
    auto c = std::make_shared<AnimationClip>("DropKick", 1.3f, false);
    FightStance(*c, 0, 0);
    // The hips sink from -0.12 to -0.25 for the push-off, rise to 0.55 for the kick at 0.45 and
    // land at -0.2 by 0.75. The forward offset grows to 0.3, then returns to 0 with the closing
    // FightStance.
    c->Hips(0.22f, {0, -0.25f, 0});
    c->Key(B::RightUpperLeg, 0.22f, {-45, 0, 8}).Key(B::RightLowerLeg, 0.22f, {70, 0, 0});
    // Airborne, leaning back, left (front) foot out: the kick's burst comes off that foot.
    c->Key(B::Spine, 0.45f, {-28, 10, 0}).Key(B::Chest, 0.45f, {-6, 0, 0}).Key(B::Head, 0.45f, {14, 0, 0});
    c->Key(B::LeftUpperLeg, 0.45f, {-100, 0, -6}).Key(B::LeftLowerLeg, 0.45f, {0, 0, 0});
    c->Key(B::RightUpperLeg, 0.45f, {-35, 0, 8}).Key(B::RightLowerLeg, 0.45f, {85, 0, 0});
    c->Key(B::RightUpperArm, 0.45f, {30, 0, 60}).Key(B::LeftUpperArm, 0.45f, {30, 0, -60});
    c->Key(B::RightLowerArm, 0.45f, {-20, 0, 0}).Key(B::LeftLowerArm, 0.45f, {-20, 0, 0});
    c->Hips(0.45f, {0, 0.55f, 0.2f});
    c->Key(B::LeftUpperLeg, 0.75f, {-30, 0, -6}).Key(B::LeftLowerLeg, 0.75f, {40, 0, 0});
    c->Hips(0.75f, {0, -0.2f, 0.3f});
    FightStance(*c, 1.3f, 0);
    // Fires on the key where the left leg is stretched out, so the two times belong together.
    c->Event(0.45f, "KickEffect");
    return c;
}

ClipPtr DropKickFall() {
    auto c = std::make_shared<AnimationClip>("DropKickFall", 1.4f, false);
    Stand(*c, 0);
    // Hit: thrown back, arms flung up.
    c->Key(B::Spine, 0.15f, {-25, 0, 0}).Key(B::Head, 0.15f, {-25, 0, 0});
    Arms(*c, 0.15f, {-30, 0, 110}, {-10, 0, 0});
    c->Key(B::Hips, 0.15f, {-10, 0, 0});
    c->Hips(0.15f, {0, 0, -0.15f});
    // Down on the back, legs in the air, then settling.
    c->Key(B::Hips, 0.6f, {-80, 0, 0});
    c->Hips(0.6f, {0, -1.05f, -0.7f});
    Both(*c, B::LeftUpperLeg, B::RightUpperLeg, 0.6f, {-60, 0, 10});
    Both(*c, B::LeftLowerLeg, B::RightLowerLeg, 0.6f, {20, 0, 0});
    c->Key(B::Spine, 0.6f, {8, 0, 0}).Key(B::Head, 0.6f, {20, 0, 0});
    Arms(*c, 0.6f, {-20, 0, 80}, {-20, 0, 0});
    // Ends lying down, not in Stand, and BuildCharacter gives this state no timed exit.
    c->Key(B::Hips, 1.4f, {-88, 0, 0});
    c->Hips(1.4f, {0, -1.15f, -0.8f});
    Both(*c, B::LeftUpperLeg, B::RightUpperLeg, 1.4f, {-12, 0, 10});
    Both(*c, B::LeftLowerLeg, B::RightLowerLeg, 1.4f, {25, 0, 0});
    c->Key(B::Spine, 1.4f, {0, 0, 0}).Key(B::Head, 1.4f, {28, 0, -10});
    Arms(*c, 1.4f, {-10, 0, 70}, {-30, 0, 0});
    return c;
}

ClipPtr Terrified() {
    auto c = std::make_shared<AnimationClip>("Terrified", 0.36f, true);
    // Two mirrored sways only 0.18 apart turn small angles and a hip shift of 0.015 into a quick
    // tremble.
    for (float t : {0.0f, 0.18f}) {
        float s = t > 0 ? 1.0f : -1.0f;
        // Cowering behind raised forearms, knees knocking.
        Arms(*c, t, {-95, -18, 26}, {-105, -10, 0});
        c->Key(B::Spine, t, {16, 0, 2 * s}).Key(B::Chest, t, {8, 0, 0}).Key(B::Head, t, {18, 0, -3 * s});
        Both(*c, B::LeftUpperLeg, B::RightUpperLeg, t, {-24, 8, -4});
        Both(*c, B::LeftLowerLeg, B::RightLowerLeg, t, {38, 0, 0});
        c->Hips(t, {0.015f * s, -0.18f, 0});
    }
    return c;
}

ClipPtr TikTokDance() {
    // The library files the clip under this name, not the function's: a lookup of "TikTokDance"
    // returns null.
    auto c = std::make_shared<AnimationClip>("TikTokDance1", 1.6f, true);
    struct Beat {
        // Upper arms right and left, then lower arms right and left. The left values are stored as
        // they are, without Mirror, so a symmetric beat needs its y and z signs flipped by hand,
        // as in 150 and -150.
        Vec3 r, l, rl, ll;
        float hipX, sway;
    };
    const Beat beats[8] = {
        {{-90, 0, 20}, {0, 0, -kRest}, {-10, 0, 0}, {-10, 0, 0}, 0.08f, 8},
        {{-90, 0, 20}, {-90, 0, -20}, {-10, 0, 0}, {-10, 0, 0}, -0.08f, -8},
        {{-40, 0, 150}, {-90, 0, -20}, {0, 0, -20}, {-10, 0, 0}, 0.08f, 8},
        {{-40, 0, 150}, {-40, 0, -150}, {0, 0, -20}, {0, 0, 20}, -0.08f, -8},
        {{-30, 0, 40}, {-30, 0, -40}, {-120, 0, 0}, {-120, 0, 0}, 0.08f, 8},
        {{-30, 0, 40}, {-30, 0, -40}, {-120, 0, 0}, {-120, 0, 0}, -0.08f, -8},
        {{-70, -50, 30}, {0, 0, -30}, {-60, 0, 0}, {-20, 0, 0}, 0.08f, 8},
        {{0, 0, 30}, {-70, 50, -30}, {-20, 0, 0}, {-60, 0, 0}, -0.08f, -8},
    };
    for (int k = 0; k < 8; ++k) {
        // Eight beats of 0.2 make up the 1.6 loop; adding a row means changing the array size, the
        // loop bound and the clip length.
        float t = k * 0.2f;
        const Beat& b = beats[k];
        c->Key(B::RightUpperArm, t, b.r).Key(B::LeftUpperArm, t, b.l);
        c->Key(B::RightLowerArm, t, b.rl).Key(B::LeftLowerArm, t, b.ll);
        // One sway value drives both bones: with 8 the spine rolls by 4.8 and the head tilts by -8
        // against it while turning by 8.
        c->Key(B::Spine, t, {0, 0, b.sway * 0.6f}).Key(B::Head, t, {0, b.sway, -b.sway});
        bool down = k % 2 == 0;
        Both(*c, B::LeftUpperLeg, B::RightUpperLeg, t, {down ? -14.0f : -4.0f, 0, 0});
        Both(*c, B::LeftLowerLeg, B::RightLowerLeg, t, {down ? 24.0f : 6.0f, 0, 0});
        c->Hips(t, {b.hipX, down ? -0.09f : 0.0f, 0});
    }
    return c;
}

ClipPtr Boxing() {
    auto c = std::make_shared<AnimationClip>("Boxing", 0.9f, true);
    FightStance(*c, 0, 0);
    // Right punch: the elbow opens from -115 to -8 and the spine turns from 18 to -14 behind it.
    // The left punch at 0.6 turns the spine the other way, to 30. The FightStance between them
    // pulls the fist back.
    c->Key(B::RightUpperArm, 0.2f, {-88, -5, 8}).Key(B::RightLowerArm, 0.2f, {-8, 0, 0});
    c->Key(B::Spine, 0.2f, {10, -14, 0});
    FightStance(*c, 0.4f, 0.05f);
    c->Key(B::LeftUpperArm, 0.6f, {-88, 5, -8}).Key(B::LeftLowerArm, 0.6f, {-8, 0, 0});
    c->Key(B::Spine, 0.6f, {10, 30, 0});
    // Repeats the pose at 0 at the very end, so the loop closes without a jump.
    FightStance(*c, 0.9f, 0);
    return c;
}

ClipPtr Baseball() {
    auto c = std::make_shared<AnimationClip>("Baseball", 2.0f, true);
    // Keys the whole batting pose, so that the swing is described by two numbers: twist turns the
    // trunk, and armUp raises both upper arms by that many degrees, or lowers them if negative.
    auto stance = [&](float t, float twist, float armUp) {
        c->Key(B::RightUpperArm, t, {-60 - armUp, -40, 30}).Key(B::RightLowerArm, t, {-70, 0, 0});
        c->Key(B::LeftUpperArm, t, {-70 - armUp, 30, -10}).Key(B::LeftLowerArm, t, {-60, 0, 0});
        // The head turns back by the spine's twist but not by the chest's half, so it follows the
        // body partly. At twist 70 that is 70 + 35 - 70 = 35.
        c->Key(B::Spine, t, {12, twist, 0})
            .Key(B::Chest, t, {0, twist * 0.5f, 0})
            .Key(B::Head, t, {0, -twist, 0});
        c->Key(B::LeftUpperLeg, t, {-10, 0, -14}).Key(B::RightUpperLeg, t, {-10, 0, 14});
        Both(*c, B::LeftLowerLeg, B::RightLowerLeg, t, {25, 0, 0});
        c->Hips(t, {0, -0.14f, 0});
    };
    stance(0, -35, 20);
    stance(0.8f, -55, 30);
    // The trunk turns from -55 to 70, 125 degrees, in a quarter of the time unit, after a wind-up
    // of 0.8. The last stance repeats the first to close the loop.
    stance(1.05f, 70, -20);  // the swing
    stance(1.4f, 80, -10);
    stance(2.0f, -35, 20);
    return c;
}

ClipPtr Karate() {
    auto c = std::make_shared<AnimationClip>("Karate", 1.6f, true);
    // The pose between the moves. It is keyed at 0, 0.8 and 1.6, which separates the kick from the
    // chop and closes the loop.
    auto guard = [&](float t) {
        c->Key(B::RightUpperArm, t, {-40, 0, 30}).Key(B::RightLowerArm, t, {-100, 0, 0});
        c->Key(B::LeftUpperArm, t, {-70, 0, -10}).Key(B::LeftLowerArm, t, {-60, 0, 0});
        c->Key(B::LeftUpperLeg, t, {-30, 0, -10}).Key(B::RightUpperLeg, t, {20, 0, 10});
        c->Key(B::LeftLowerLeg, t, {40, 0, 0}).Key(B::RightLowerLeg, t, {10, 0, 0});
        c->Key(B::Spine, t, {0, 25, 0}).Key(B::Head, t, {0, -20, 0});
        c->Hips(t, {0, -0.22f, 0});
    };
    guard(0);
    // Front kick.
    c->Key(B::RightUpperLeg, 0.4f, {-95, 0, 0}).Key(B::RightLowerLeg, 0.4f, {0, 0, 0});
    // The standing leg straightens from 40 to 10 as the hips rise from -0.22 to -0.05, so the kick
    // comes out of the crouch.
    c->Key(B::LeftLowerLeg, 0.4f, {10, 0, 0}).Key(B::Spine, 0.4f, {-12, 10, 0});
    c->Hips(0.4f, {0, -0.05f, 0});
    guard(0.8f);
    // Chop.
    c->Key(B::RightUpperArm, 1.15f, {-90, -10, 10}).Key(B::RightLowerArm, 1.15f, {0, 0, 0});
    c->Key(B::Spine, 1.15f, {10, -10, 0});
    guard(1.6f);
    return c;
}

// Pets: the four legs are the arm and leg bones (front and back), the body runs from Hips (back)
// through Spine to Chest (front).
ClipPtr PetIdle() {
    auto c = std::make_shared<AnimationClip>("PetIdle", 1.6f, true);
    for (float t : {0.0f, 0.8f}) {
        float s = t > 0 ? 1.0f : -1.0f;
        c->Key(B::Head, t, {s * 6, s * 10, 0}).Key(B::Neck, t, {0, 0, 0});
        c->Key(B::Spine, t, {0, s * 4, 0});  // the tail hangs on the spine's back end
        c->Hips(t, {0, s > 0 ? -0.015f : 0.0f, 0});
    }
    return c;
}

ClipPtr PetRun() {
    auto c = std::make_shared<AnimationClip>("PetRun", 0.4f, true);
    const float swing[4] = {-40, 0, 40, 0};
    for (int k = 0; k < 4; ++k) {
        float t = k * 0.1f;
        int o = (k + 2) % 4;
        // A bounding gallop: front pair together, back pair opposite.
        Both(*c, B::LeftUpperArm, B::RightUpperArm, t, {swing[k], 0, 0});
        Both(*c, B::LeftUpperLeg, B::RightUpperLeg, t, {swing[o], 0, 0});
        // A pair folds its lower legs halfway through its swing back to the front: the front pair
        // at k = 3, between 40 and -40, and the back pair at k = 1. Front and back fold with
        // opposite signs.
        Both(*c, B::LeftLowerArm, B::RightLowerArm, t, {k == 3 ? 40.0f : 10.0f, 0, 0});
        Both(*c, B::LeftLowerLeg, B::RightLowerLeg, t, {k == 1 ? -40.0f : -10.0f, 0, 0});
        // The head cancels the body's pitch: at k = 0 the hips tilt by -8 and the head by 8, so
        // the gaze stays level.
        c->Key(B::Hips, t, {swing[k] * 0.2f, 0, 0}).Key(B::Head, t, {-swing[k] * 0.2f, 0, 0});
        c->Hips(t, {0, (k % 2 == 1) ? 0.12f : 0.0f, 0});
    }
    return c;
}

ClipPtr PetAir() {
    auto c = std::make_shared<AnimationClip>("PetAir", 0.5f, true);
    for (float t : {0.0f, 0.25f}) {
        float s = t > 0 ? 1.0f : -1.0f;
        // The front legs stay stretched forward, between -60 and -50, and the back legs backward,
        // between 45 and 55, so the pet holds a leap with a slight paddle.
        Both(*c, B::LeftUpperArm, B::RightUpperArm, t, {-55 + 5 * s, 0, 0});
        Both(*c, B::LeftUpperLeg, B::RightUpperLeg, t, {50 - 5 * s, 0, 0});
        Both(*c, B::LeftLowerArm, B::RightLowerArm, t, {30, 0, 0});
        Both(*c, B::LeftLowerLeg, B::RightLowerLeg, t, {-30, 0, 0});
        c->Key(B::Head, t, {-15, 0, 0});
    }
    return c;
}

struct Library {
    // Two maps, so pet names and character names can't clash, and Get never finds a pet clip.
    std::map<std::string, std::shared_ptr<const AnimationClip>> character, pet;
    Library() {
        // Files a clip under its own name, so the string in its builder is what Get must be given.
        // A second clip with the same name would silently replace the first.
        auto add = [this](const ClipPtr& c) { character[c->name] = c; };
        add(Walking());
        add(Running());
        add(BeingCarried());
        add(Dancing());
        add(Hanging());
        add(Falling());
        add(FallingEnd());
        add(Jumping());
        add(Waving());
        add(KissingGirl());
        add(KissingGuy());
        add(ShakingHands(true));
        add(ShakingHands(false));
        add(Hugging());
        add(Huglong());
        add(HighFive(true));
        add(HighFive(false));
        add(DropKick());
        add(DropKickFall());
        add(Terrified());
        add(FightingIdle());
        add(Idle());
        add(TikTokDance());
        add(Boxing());
        add(Baseball());
        add(Karate());
        for (const ClipPtr& c : {PetIdle(), PetRun(), PetAir()}) pet[c->name] = c;
    }
};

// The first lookup of either kind builds all clips, pets and characters alike; the language makes
// other threads wait until that is done.
const Library& Clips() {
    // Read-only after it is built; every model plays from the same clips.
    static const Library library;
    return library;
}

}  // namespace

std::shared_ptr<const AnimationClip> CharacterClips::Get(const std::string& name) {
    auto& m = Clips().character;
    auto it = m.find(name);
    // The caller shares ownership of the clip and can't change it through this pointer.
    return it == m.end() ? nullptr : it->second;
}

std::shared_ptr<const AnimationClip> CharacterClips::GetPet(const std::string& name) {
    auto& m = Clips().pet;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

}  // namespace lumo
