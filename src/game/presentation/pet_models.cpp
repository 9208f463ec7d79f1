/*
 * Builds each pet as a humanoid skeleton with coloured shapes hung on its bones, so that moving a
 * bone carries its shapes along. BuildPet picks a bone layout by id, then a PetDresser adds the
 * parts; the first six pets share the Puppy body and differ by colours, flags and added shapes. A
 * ground shadow and the shared pet animator finish the model. Ids tie several places together: the
 * name table, the bird test and the switch must agree on their order.
 */
#include "game/presentation/pet_models.h"

#include <cmath>
#include <string>
#include <tuple>

#include "game/characters/character_model.h"
#include "game/presentation/character_animator.h"
#include "platform/anim/animator.h"
#include "platform/anim/skeleton.h"
#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"

namespace lumo {

namespace {

using B = HumanBone;

// Indexed by pet id, so the order must follow the cases in BuildPet.
const char* kNames[PetModels::kCount] = {"Pets/Puppy", "Pets/Kitty", "Pets/Bunny",   "Pets/Fox", "Pets/Panda",
                                         "Pets/Lamb",  "Pets/Chick", "Pets/Penguin", "Pets/Frog"};

// Four legs under a level body; the back legs hang from Hips, the front ones from the shoulders.
SkeletonLayout FourLegs(float legLength) {
    SkeletonLayout l;
    // Offsets are relative to the parent bone, so moving one bone carries everything below it.
    auto set = [&](B b, Vec3 v) { l.offsets[static_cast<size_t>(b)] = v; };
    float half = legLength * 0.5f;
    // Height follows leg length so the paws reach the ground: with 0.34 the hips are at 0.46, the
    // upper leg at 0.36, the knee at 0.19 and the foot at 0.04. The z of -0.26 puts Spine at 0 and
    // Chest at 0.26, so the front legs stand as far forward as the back ones stand behind.
    l.rootOffset = {0, legLength + 0.12f, -0.26f};
    set(B::Spine, {0, 0.02f, 0.26f});
    set(B::Chest, {0, 0.0f, 0.26f});
    set(B::Neck, {0, 0.16f, 0.1f});
    set(B::Head, {0, 0.16f, 0.06f});
    // Left is -x throughout, which Sym relies on when it mirrors a part.
    for (float s : {-1.0f, 1.0f}) {
        bool left = s < 0;
        set(left ? B::LeftShoulder : B::RightShoulder, {s * 0.17f, -0.1f, 0});
        set(left ? B::LeftUpperArm : B::RightUpperArm, {0, 0, 0});
        set(left ? B::LeftLowerArm : B::RightLowerArm, {0, -half, 0});
        set(left ? B::LeftHand : B::RightHand, {0, -half + 0.02f, 0});
        set(left ? B::LeftUpperLeg : B::RightUpperLeg, {s * 0.17f, -0.1f, 0});
        set(left ? B::LeftLowerLeg : B::RightLowerLeg, {0, -half, 0});
        set(left ? B::LeftFoot : B::RightFoot, {0, -half + 0.02f, 0});
    }
    return l;
}

// Standing birds: an upright body, wings on the arm bones, two short legs.
SkeletonLayout Upright() {
    SkeletonLayout l;
    auto set = [&](B b, Vec3 v) { l.offsets[static_cast<size_t>(b)] = v; };
    // The leg offsets add up to -0.36, which leaves the foot bones 0.02 above the ground.
    l.rootOffset = {0, 0.38f, 0};
    set(B::Spine, {0, 0.2f, 0});
    set(B::Chest, {0, 0.2f, 0});
    set(B::Neck, {0, 0.14f, 0});
    set(B::Head, {0, 0.08f, 0});
    for (float s : {-1.0f, 1.0f}) {
        bool left = s < 0;
        set(left ? B::LeftShoulder : B::RightShoulder, {s * 0.3f, 0.05f, 0});
        set(left ? B::LeftUpperArm : B::RightUpperArm, {0, 0, 0});
        set(left ? B::LeftLowerArm : B::RightLowerArm, {0, -0.16f, 0});
        set(left ? B::LeftHand : B::RightHand, {0, -0.12f, 0});
        set(left ? B::LeftUpperLeg : B::RightUpperLeg, {s * 0.13f, -0.12f, 0});
        set(left ? B::LeftLowerLeg : B::RightLowerLeg, {0, -0.12f, 0});
        set(left ? B::LeftFoot : B::RightFoot, {0, -0.12f, 0});
    }
    return l;
}

// Adds shapes to a skeleton's bones. It holds only a reference, so the skeleton must outlive it;
// BuildPet uses it as a local.
class PetDresser {
  public:
    explicit PetDresser(Skeleton& s) : sk_(s) {}
    // Offset and rotation are relative to the bone.
    MeshRenderer* Part(B bone, ShapeKind kind, Vec3 size, Vec3 offset, Vec4 color, Vec3 euler = Vec3(0)) {
        GameObject* go = sk_.GetBone(bone);
        // A layout without this bone simply loses the part; the callers ignore the returned
        // pointer.
        if (!go) return nullptr;
        ShapeParams shape;
        shape.kind = kind;
        shape.size = size;
        shape.segments = 10;
        Material m;
        m.color = color;
        auto* r = go->AddComponent<MeshRenderer>(shape, m);
        r->offset = offset;
        if (euler != Vec3(0)) r->rotationOffset = QuatFromEuler(euler);
        return r;
    }
    // Takes the right side's placement and derives the left. Passing the same bone twice, as for
    // eyes and ears, puts a mirrored pair on that one bone.
    void Sym(B left, B right, ShapeKind kind, Vec3 size, Vec3 rightOffset, Vec4 color, Vec3 euler = Vec3(0)) {
        Part(right, kind, size, rightOffset, color, euler);
        // Mirroring across x = 0 flips the x offset, yaw and roll but keeps the pitch: an ear at x
        // 0.17 with roll -12 becomes one at -0.17 with roll 12.
        Part(left, kind, size, {-rightOffset.x, rightOffset.y, rightOffset.z}, color,
             {euler.x, -euler.y, -euler.z});
    }
    // Four stubby legs with round paws.
    void Legs(Vec4 color, Vec4 paw, float length) {
        // Half the leg is one bone segment. Pass the same length as was given to FourLegs, or the
        // shapes and joints no longer line up.
        float half = length * 0.5f;
        // The arm bones serve as front legs here, so the same shapes go on all four.
        for (auto [upper, lower, foot] : {std::tuple{B::LeftUpperArm, B::LeftLowerArm, B::LeftHand},
                                          std::tuple{B::RightUpperArm, B::RightLowerArm, B::RightHand},
                                          std::tuple{B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot},
                                          std::tuple{B::RightUpperLeg, B::RightLowerLeg, B::RightFoot}}) {
            // Each capsule is centred on its segment and made longer than it to hide the joints:
            // for length 0.34 the segment is 0.17 and this capsule 0.29, so 0.06 sticks out at
            // each end.
            Part(upper, ShapeKind::Capsule, {0.17f, half + 0.12f, 0.17f}, {0, -half * 0.5f, 0}, color);
            Part(lower, ShapeKind::Capsule, {0.14f, half + 0.08f, 0.14f}, {0, -half * 0.5f, 0}, color);
            Part(foot, ShapeKind::Sphere, {0.17f, 0.1f, 0.2f}, {0, -0.02f, 0.03f}, paw);
        }
    }
    // Eyes with a glint, on a head whose front is `faceZ` ahead of the head bone.
    void Eyes(float y, float faceZ, float spread, float size = 0.1f) {
        const Vec4 ink{0.1f, 0.08f, 0.1f, 1};
        Sym(B::Head, B::Head, ShapeKind::Sphere, {size, size * 1.15f, size * 0.6f}, {spread, y, faceZ}, ink);
        // The glint is shifted outward, up and forward in proportion to the eye. For size 0.1 its
        // front lies 0.035 ahead of the eye's centre, past the eye's own 0.03, so it stays
        // visible. Sym mirrors it, so the two glints lie on opposite sides.
        Sym(B::Head, B::Head, ShapeKind::Sphere, {size * 0.35f, size * 0.35f, size * 0.2f},
            {spread + size * 0.15f, y + size * 0.25f, faceZ + size * 0.25f}, {1, 1, 1, 1});
    }
    void Cheeks(float y, float z, float spread) {
        Sym(B::Head, B::Head, ShapeKind::Sphere, {0.1f, 0.05f, 0.03f}, {spread, y, z},
            {1.0f, 0.6f, 0.65f, 1});
    }

  private:
    Skeleton& sk_;
};

// The common body for pets 0 to 5. Callers add their own parts afterwards, on top of the eyes,
// ears and tail made here.
void Puppy(PetDresser& d, Vec4 fur, Vec4 ear, bool pointyEars, bool longTail) {
    const Vec4 nose{0.15f, 0.1f, 0.1f, 1};
    d.Part(B::Spine, ShapeKind::Sphere, {0.5f, 0.44f, 0.78f}, {0, 0, 0}, fur);
    d.Part(B::Head, ShapeKind::Sphere, {0.58f, 0.52f, 0.52f}, {0, 0.16f, 0.06f}, fur);
    d.Part(B::Head, ShapeKind::Sphere, {0.26f, 0.18f, 0.2f}, {0, 0.06f, 0.3f}, {1, 0.95f, 0.88f, 1});
    d.Part(B::Head, ShapeKind::Sphere, {0.09f, 0.07f, 0.06f}, {0, 0.11f, 0.4f}, nose);
    d.Eyes(0.22f, 0.29f, 0.13f);
    d.Cheeks(0.08f, 0.27f, 0.2f);
    // Pointed ears are cones on top of the head; otherwise flattened spheres hang at its sides.
    if (pointyEars)
        d.Sym(B::Head, B::Head, ShapeKind::Cone, {0.18f, 0.22f, 0.1f}, {0.17f, 0.46f, 0.02f}, ear,
              {0, 0, -12});
    else
        d.Sym(B::Head, B::Head, ShapeKind::Sphere, {0.14f, 0.3f, 0.1f}, {0.28f, 0.14f, 0.0f}, ear,
              {0, 0, 18});
    if (longTail)
        d.Part(B::Hips, ShapeKind::Capsule, {0.1f, 0.5f, 0.1f}, {0, 0.16f, -0.14f}, fur, {-50, 0, 0});
    else
        d.Part(B::Hips, ShapeKind::Capsule, {0.1f, 0.3f, 0.1f}, {0, 0.1f, -0.12f}, fur, {-55, 0, 0});
    // The paws take the ear colour, so choosing an ear colour also colours the feet.
    d.Legs(fur, ear, 0.34f);
}

void BuildPet(GameObject& root, int id) {
    // Must name exactly the cases written for the upright layout. A four-legged layout there would
    // put the wings where the front legs go.
    bool bird = id == 6 || id == 7;
    Skeleton* sk = Skeleton::Build(root, bird ? Upright() : FourLegs(0.34f));
    PetDresser d(*sk);
    const Vec4 white{1, 1, 1, 1}, ink{0.14f, 0.13f, 0.16f, 1};
    switch (id) {
        case 0:
            Puppy(d, {0.9f, 0.7f, 0.45f, 1}, {0.6f, 0.4f, 0.25f, 1}, false, false);
            break;
        case 1:
            Puppy(d, {1.0f, 0.62f, 0.3f, 1}, {0.9f, 0.5f, 0.25f, 1}, true, true);
            break;
        case 2:
            Puppy(d, {0.97f, 0.96f, 0.98f, 1}, {1.0f, 0.75f, 0.82f, 1}, true, false);
            // Long ears in the fur colour rise from the pink cones Puppy made: the cones span y
            // 0.35 to 0.57 and these 0.37 to 0.87.
            d.Sym(B::Head, B::Head, ShapeKind::Capsule, {0.14f, 0.5f, 0.1f}, {0.12f, 0.62f, -0.02f},
                  {0.97f, 0.96f, 0.98f, 1}, {0, 0, -8});
            d.Part(B::Hips, ShapeKind::Sphere, {0.2f, 0.2f, 0.2f}, {0, 0.05f, -0.22f}, white);
            break;
        case 3:
            Puppy(d, {0.98f, 0.5f, 0.18f, 1}, {0.25f, 0.15f, 0.12f, 1}, true, false);
            // A large brush over Puppy's short tail, with the white end added as a separate
            // sphere.
            d.Part(B::Hips, ShapeKind::Sphere, {0.26f, 0.26f, 0.62f}, {0, 0.12f, -0.3f},
                   {0.98f, 0.5f, 0.18f, 1}, {-30, 0, 0});
            d.Part(B::Hips, ShapeKind::Sphere, {0.17f, 0.17f, 0.2f}, {0, 0.28f, -0.56f}, white);
            d.Part(B::Chest, ShapeKind::Sphere, {0.3f, 0.28f, 0.2f}, {0, 0.02f, 0.16f}, white);
            break;
        case 4:
            Puppy(d, white, ink, false, false);
            d.Sym(B::Head, B::Head, ShapeKind::Sphere, {0.17f, 0.17f, 0.1f}, {0.21f, 0.46f, 0.0f}, ink);
            // Dark patches around the eyes Puppy has already made. A second, smaller pair follows
            // slightly further forward (z 0.31 against 0.29), so its glints show against the dark.
            d.Sym(B::Head, B::Head, ShapeKind::Sphere, {0.16f, 0.2f, 0.06f}, {0.13f, 0.21f, 0.27f}, ink,
                  {0, 0, -20});
            d.Eyes(0.22f, 0.31f, 0.13f, 0.07f);
            d.Part(B::Chest, ShapeKind::Sphere, {0.52f, 0.3f, 0.3f}, {0, 0.0f, -0.02f}, ink);
            break;
        case 5:
            Puppy(d, {0.3f, 0.25f, 0.24f, 1}, {0.3f, 0.25f, 0.24f, 1}, false, false);
            // A woolly coat of puffs over the whole body.
            for (int i = 0; i < 12; ++i) {
                // A step of 2.4 radians, about 137.5 degrees, keeps neighbouring puffs from lining
                // up while z moves from -0.36 to 0.355 along the back. Puff 0 sits at (0, 0.2,
                // -0.36). Fewer puffs would leave the front of the 0.78 long body bare unless the
                // z step grows.
                float a = float(i) * 2.4f;
                d.Part(B::Spine, ShapeKind::Sphere, {0.34f, 0.34f, 0.34f},
                       {std::sin(a) * 0.2f, 0.08f + 0.12f * std::cos(a), -0.36f + 0.065f * float(i)},
                       {0.98f, 0.97f, 0.94f, 1});
            }
            d.Part(B::Head, ShapeKind::Sphere, {0.4f, 0.22f, 0.34f}, {0, 0.4f, 0.0f},
                   {0.98f, 0.97f, 0.94f, 1});
            break;
        case 6: {
            const Vec4 yellow{1.0f, 0.85f, 0.25f, 1}, orange{1.0f, 0.55f, 0.15f, 1};
            d.Part(B::Spine, ShapeKind::Sphere, {0.62f, 0.6f, 0.56f}, {0, 0, 0}, yellow);
            d.Part(B::Head, ShapeKind::Sphere, {0.46f, 0.44f, 0.44f}, {0, 0.16f, 0.02f}, yellow);
            // Turned 90 degrees about x so that the cone's axis runs along z, as a beak.
            d.Part(B::Head, ShapeKind::Cone, {0.12f, 0.14f, 0.12f}, {0, 0.12f, 0.26f}, orange, {90, 0, 0});
            d.Part(B::Head, ShapeKind::Sphere, {0.08f, 0.14f, 0.08f}, {0, 0.42f, 0}, yellow, {0, 0, 20});
            d.Eyes(0.2f, 0.2f, 0.11f, 0.08f);
            d.Cheeks(0.1f, 0.2f, 0.15f);
            // Wings hang on the upper arm bones, so arm motion moves them. Legs isn't used for the
            // birds because it would put paws on those arms.
            d.Sym(B::LeftUpperArm, B::RightUpperArm, ShapeKind::Sphere, {0.12f, 0.3f, 0.24f},
                  {0.02f, -0.12f, 0}, Vec4(1.0f, 0.78f, 0.2f, 1));
            // One cylinder covers both leg segments: 0.24 tall and centred at -0.12, it reaches
            // from the hip joint to the foot bone. It hangs on the upper bone and doesn't bend at
            // the knee.
            d.Sym(B::LeftUpperLeg, B::RightUpperLeg, ShapeKind::Cylinder, {0.05f, 0.24f, 0.05f},
                  {0, -0.12f, 0}, orange);
            d.Sym(B::LeftFoot, B::RightFoot, ShapeKind::Sphere, {0.14f, 0.05f, 0.18f}, {0, -0.02f, 0.04f},
                  orange);
            break;
        }
        case 7: {
            const Vec4 orange{1.0f, 0.6f, 0.15f, 1};
            d.Part(B::Spine, ShapeKind::Sphere, {0.6f, 0.74f, 0.54f}, {0, 0.02f, 0}, ink);
            // The white front is a smaller sphere pushed forward: it reaches z 0.29 while the dark
            // body ends at 0.27, so it shows only in front. The face below works the same way,
            // 0.22 against 0.21.
            d.Part(B::Spine, ShapeKind::Sphere, {0.44f, 0.6f, 0.3f}, {0, 0.0f, 0.14f}, white);
            d.Part(B::Head, ShapeKind::Sphere, {0.44f, 0.4f, 0.42f}, {0, 0.1f, 0.0f}, ink);
            d.Part(B::Head, ShapeKind::Sphere, {0.32f, 0.24f, 0.2f}, {0, 0.08f, 0.12f}, white);
            d.Part(B::Head, ShapeKind::Cone, {0.1f, 0.12f, 0.1f}, {0, 0.06f, 0.26f}, orange, {90, 0, 0});
            d.Eyes(0.14f, 0.2f, 0.08f, 0.07f);
            d.Cheeks(0.04f, 0.2f, 0.13f);
            d.Sym(B::LeftUpperArm, B::RightUpperArm, ShapeKind::Sphere, {0.08f, 0.36f, 0.2f},
                  {0.02f, -0.14f, 0}, ink, {0, 0, 12});
            d.Sym(B::LeftFoot, B::RightFoot, ShapeKind::Sphere, {0.14f, 0.05f, 0.2f}, {0, -0.02f, 0.06f},
                  orange);
            break;
        }
        // Reached only for id 8, since PetModels::Build has already replaced ids out of range.
        default: {
            const Vec4 green{0.45f, 0.85f, 0.35f, 1}, belly{0.85f, 0.95f, 0.6f, 1};
            d.Part(B::Spine, ShapeKind::Sphere, {0.6f, 0.36f, 0.7f}, {0, -0.04f, 0}, green);
            d.Part(B::Spine, ShapeKind::Sphere, {0.44f, 0.22f, 0.5f}, {0, -0.12f, 0.04f}, belly);
            d.Part(B::Head, ShapeKind::Sphere, {0.62f, 0.4f, 0.5f}, {0, 0.06f, 0.06f}, green);
            // Bumps on top of the head that carry the eyes: Eyes uses the same 0.17 spread, and
            // its z of 0.22 lies close to the bumps' front at 0.23.
            d.Sym(B::Head, B::Head, ShapeKind::Sphere, {0.22f, 0.22f, 0.22f}, {0.17f, 0.26f, 0.12f}, green);
            d.Eyes(0.3f, 0.22f, 0.17f, 0.12f);
            d.Part(B::Head, ShapeKind::Box, {0.24f, 0.02f, 0.02f}, {0, 0.0f, 0.31f}, {0.25f, 0.45f, 0.2f, 1});
            d.Cheeks(0.04f, 0.27f, 0.2f);
            // The length repeats the 0.34 that the four-legged skeleton was built with.
            d.Legs(green, belly, 0.34f);
            break;
        }
    }
    CharacterModel::AddGroundShadow(root, 0.7f);
    // Both layouts use the same animator setup, which works because they fill the same humanoid
    // bones.
    root.AddComponent<Animator>(CharacterAnimator::Pet());
}

}  // namespace

// An id out of range gives an empty string without a log line, unlike Build. The result points to
// static text, so the caller doesn't free it.
const char* PetModels::NameTerm(int id) {
    return id >= 0 && id < kCount ? kNames[id] : "";
}

// Only the id is captured, and it is checked when the template is built. The template's name keeps
// the id as given, even one that Build will replace.
Template PetModels::MakeTemplate(int id) {
    return Template{"Pet" + std::to_string(id), [id](GameObject& root) { PetModels::Build(root, id); }};
}

void PetModels::Build(GameObject& root, int id) {
    // Corrected before the switch, where an id such as 20 would otherwise fall to the default case
    // and build pet 8.
    if (id < 0 || id >= kCount) {
        LogWarn("pet models: no pet %d; showing pet 0", id);
        id = 0;
    }
    BuildPet(root, id);
}

}  // namespace lumo
