/*
 * Turns a JSON appearance into a figure made of simple shapes. FromAppearance first reduces the
 * JSON to a CharacterLook holding known style names and parsed colours; BuildLook then builds the
 * skeleton, and a Dresser hangs mesh renderers on its bones for body, face, hair and accessory.
 * The ground shadow and the animation components go on the root last. Install connects this path
 * to CharacterModels, whose templates then build these figures.
 */
#include "game/characters/character_model.h"

#include <algorithm>
#include <memory>

#include "game/characters/character_models.h"
#include "game/presentation/character_animations.h"
#include "game/presentation/character_animator.h"
#include "game/presentation/rig_controller.h"
#include "platform/anim/animator.h"
#include "platform/anim/skeleton.h"
#include "platform/core/log.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/rich_text.h"

namespace lumo {

namespace {

using B = HumanBone;

// Scales the brightness and leaves alpha alone. Factors below 1 darken, which is how trims, cuffs
// and soles get a tone that matches their garment.
Vec4 Shade(const Vec4& c, float f) {
    return {Clamp01(c.r * f), Clamp01(c.g * f), Clamp01(c.b * f), c.a};
}
// Linear blend, alpha included: t = 0 gives `a`, t = 1 gives `b`.
Vec4 Mix(const Vec4& a, const Vec4& b, float t) {
    return a + (b - a) * t;
}

const Vec4 kWhite{1, 1, 1, 1};
const Vec4 kInk{0.12f, 0.09f, 0.1f, 1};
const Vec4 kBlush{1.0f, 0.55f, 0.6f, 1};
const Vec4 kMouth{0.62f, 0.2f, 0.25f, 1};

// The first entry of `allowed` is the default, so the list must not be empty and its order
// matters. A missing value returns the default silently; a value that is present but unknown is
// logged as well. With `sub` set, a parent that isn't an object counts as missing: "hair": "long"
// gives the default style without a log line.
std::string ReadChoice(const nlohmann::json& j, const char* key, const char* sub,
                       std::initializer_list<const char*> allowed) {
    const nlohmann::json* v = j.is_object() && j.contains(key) ? &j[key] : nullptr;
    if (v && sub) v = v->is_object() && v->contains(sub) ? &(*v)[sub] : nullptr;
    std::string first = *allowed.begin();
    if (!v) return first;
    if (v->is_string()) {
        std::string s = v->get<std::string>();
        for (const char* a : allowed)
            if (s == a) return s;
    }
    LogWarn("character look: %s%s%s value %s is not known; using %s", key, sub ? "." : "", sub ? sub : "",
            v->dump().c_str(), first.c_str());
    return first;
}

Vec4 ReadColor(const nlohmann::json& j, const char* key, const char* sub, Vec4 fallback) {
    const nlohmann::json* v = j.is_object() && j.contains(key) ? &j[key] : nullptr;
    if (v && sub) v = v->is_object() && v->contains(sub) ? &(*v)[sub] : nullptr;
    if (!v) return fallback;
    // Parsing goes into a scratch copy, so a failed parse can't leave a half-changed colour in the
    // result; the untouched `fallback` is returned instead.
    Vec4 c = fallback;
    if (v->is_string() && ParseHexColor(v->get<std::string>(), c)) return c;
    LogWarn("character look: %s%s%s colour %s is not #RRGGBB; using the default", key, sub ? "." : "",
            sub ? sub : "", v->dump().c_str());
    return fallback;
}

// A skirt flaring from the waist: a short lathe (profile bottom to top, as lathes are turned),
// shared by every model that wears one.
std::shared_ptr<const MeshData> SkirtMesh(float length) {
    // Both meshes are built once, on the first call, and then handed out by shared pointer. They
    // are const because a change to one would show on all the models wearing it. Profile points
    // are radius and height, with the waist at height 0 and the hem below it.
    static const std::shared_ptr<const MeshData> shortSkirt = std::make_shared<MeshData>(
        MeshBuilder::Lathe({{0, -0.42f}, {0.62f, -0.42f}, {0.46f, 0.0f}, {0.42f, 0.1f}, {0, 0.1f}}, 12));
    static const std::shared_ptr<const MeshData> longSkirt = std::make_shared<MeshData>(
        MeshBuilder::Lathe({{0, -0.75f}, {0.7f, -0.75f}, {0.46f, 0.0f}, {0.42f, 0.1f}, {0, 0.1f}}, 12));
    // `length` only picks between the two meshes and doesn't scale them: 0.42 gives the short
    // skirt and 0.75 the long one.
    return length > 0.5f ? longSkirt : shortSkirt;
}

// Adds the parts of one look to one skeleton. Each part is a renderer component on a bone's
// object, so it moves with that bone, and one bone can carry many. Skeleton and look are held by
// reference and must outlive the Dresser, which BuildLook ensures by keeping it as a local.
class Dresser {
  public:
    Dresser(Skeleton& s, const CharacterLook& l) : sk_(s), look_(l) {}

    MeshRenderer* Part(B bone, ShapeKind kind, Vec3 size, Vec3 offset, const Vec4& color,
                       Vec3 euler = Vec3(0)) {
        // A skeleton without this bone just goes without the part. Callers that use the returned
        // renderer have to allow for null.
        GameObject* go = sk_.GetBone(bone);
        if (!go) return nullptr;
        ShapeParams shape;
        shape.kind = kind;
        shape.size = size;
        shape.segments = kind == ShapeKind::Sphere || kind == ShapeKind::Capsule ? 10 : 12;
        Material m;
        m.color = color;
        // Skin is smooth: flat facets on a round face read as stubble and bruises.
        if (color == look_.skin && kind != ShapeKind::Box) {
            // The test is for exactly the skin colour, so shaded skin such as the ears and nose
            // keeps the material's default facets. The head sphere also gets 14 segments in place
            // of 10, as it is the largest round surface.
            m.flat = false;
            if (bone == B::Head && kind == ShapeKind::Sphere) shape.segments = 14;
        }
        auto* r = go->AddComponent<MeshRenderer>(shape, m);
        r->offset = offset;
        if (euler != Vec3(0)) r->rotationOffset = QuatFromEuler(euler);
        return r;
    }
    MeshRenderer* Custom(B bone, std::shared_ptr<const MeshData> mesh, Vec3 offset, const Vec4& color) {
        GameObject* go = sk_.GetBone(bone);
        if (!go) return nullptr;
        ShapeParams shape;
        shape.kind = ShapeKind::Custom;
        // Only the pointer is moved; the mesh stays shared with the other wearers. `size` keeps
        // its default because the mesh already has its final proportions.
        shape.custom = std::move(mesh);
        Material m;
        m.color = color;
        auto* r = go->AddComponent<MeshRenderer>(shape, m);
        r->offset = offset;
        return r;
    }
    void Patterned(MeshRenderer* r) {
        // Null is accepted so that the result of Part or Custom can be passed straight in, even
        // when the bone is missing.
        if (!r) return;
        if (look_.topPattern == "stripes")
            r->material.pattern = Pattern::Stripes;
        else if (look_.topPattern == "dots")
            r->material.pattern = Pattern::Dots;
        else
            return;
        // The second colour is the part's own colour taken 65% of the way to white, so the pattern
        // suits any top: a channel of 0.4 becomes 0.79.
        r->material.color2 = Mix(r->material.color, kWhite, 0.65f);
        r->material.tiling = {4, 4};
    }
    // Places a mirrored pair from the right-hand values alone. The left part negates x, and also
    // the y and z rotations, while the x rotation stays, which is what a reflection across the
    // body's middle plane needs. Passing the same bone twice puts both parts on it: the ears at x
    // 0.59 and -0.59 both hang from the head.
    void Sym(B left, B right, ShapeKind kind, Vec3 size, Vec3 rightOffset, const Vec4& color,
             Vec3 euler = Vec3(0)) {
        Part(right, kind, size, rightOffset, color, euler);
        Part(left, kind, size, {-rightOffset.x, rightOffset.y, rightOffset.z}, color,
             {euler.x, -euler.y, -euler.z});
    }

    void Body() {
        const auto& t = look_.topStyle;
        bool longSleeves = t == "hoodie" || t == "jacket" || t == "pyjama" || t == "suit";
        bool bareArms = t == "tank";
        Vec4 top = look_.top;
        // Sleeve cover is done purely with colour on the same arm capsules: a tank leaves the
        // whole arm in skin, a tshirt or dress colours the upper arm, and the long-sleeved styles
        // colour both halves.
        Vec4 sleeve = bareArms ? look_.skin : top;
        Vec4 forearm = longSleeves ? top : look_.skin;

        // Torso: a round chest over a soft belly, trousers on the hips.
        Patterned(Part(B::Chest, ShapeKind::Capsule, {0.86f, 0.92f, 0.62f}, {0, 0.12f, 0}, top));
        Patterned(Part(B::Spine, ShapeKind::Sphere, {0.84f, 0.55f, 0.6f}, {0, 0.08f, 0}, top));
        Part(B::Hips, ShapeKind::Sphere, {0.82f, 0.5f, 0.58f}, {0, -0.02f, 0},
             look_.bottomStyle == "skirt" || t == "dress" ? Shade(look_.bottom, 0.9f) : look_.bottom);
        Part(B::Neck, ShapeKind::Cylinder, {0.24f, 0.22f, 0.24f}, {0, 0.06f, 0}, look_.skin);

        if (bareArms)
            Sym(B::LeftShoulder, B::RightShoulder, ShapeKind::Sphere, {0.3f, 0.16f, 0.36f}, {0.14f, 0.06f, 0},
                top);
        Sym(B::LeftUpperArm, B::RightUpperArm, ShapeKind::Capsule, {0.27f, 0.6f, 0.27f}, {0, -0.24f, 0},
            sleeve);
        Sym(B::LeftLowerArm, B::RightLowerArm, ShapeKind::Capsule, {0.23f, 0.52f, 0.23f}, {0, -0.22f, 0},
            forearm);
        // The cuff is 0.25 wide around a 0.23 forearm, so it stands out as a rim instead of
        // vanishing inside the arm.
        if (longSleeves)
            Sym(B::LeftLowerArm, B::RightLowerArm, ShapeKind::Cylinder, {0.25f, 0.08f, 0.25f}, {0, -0.42f, 0},
                Shade(top, 0.8f));
        Sym(B::LeftHand, B::RightHand, ShapeKind::Sphere, {0.26f, 0.28f, 0.24f}, {0, -0.1f, 0}, look_.skin);

        if (t == "hoodie") {
            Part(B::Chest, ShapeKind::Sphere, {0.66f, 0.36f, 0.34f}, {0, 0.5f, -0.26f}, Shade(top, 0.85f));
            Part(B::Spine, ShapeKind::Box, {0.42f, 0.2f, 0.06f}, {0, 0.02f, 0.3f}, Shade(top, 0.85f));
            Sym(B::Chest, B::Chest, ShapeKind::Cylinder, {0.03f, 0.3f, 0.03f}, {0.08f, 0.32f, 0.3f}, kWhite);
        } else if (t == "jacket") {
            Part(B::Chest, ShapeKind::Box, {0.26f, 0.7f, 0.06f}, {0, 0.12f, 0.3f}, Mix(top, kWhite, 0.75f));
            // The -20 degree tilt is turned into +20 on the left by Sym, so the two lapels lean in
            // opposite directions.
            Sym(B::Chest, B::Chest, ShapeKind::Box, {0.12f, 0.3f, 0.05f}, {0.16f, 0.44f, 0.3f},
                Shade(top, 0.75f), {0, 0, -20});
        } else if (t == "suit") {
            Part(B::Chest, ShapeKind::Box, {0.22f, 0.6f, 0.06f}, {0, 0.16f, 0.3f}, kWhite);
            // The tie sits deeper forward than the shirt front so that it isn't buried: its face
            // reaches z 0.355, the shirt's only 0.33.
            Part(B::Chest, ShapeKind::Box, {0.08f, 0.42f, 0.05f}, {0, 0.14f, 0.33f}, {0.8f, 0.15f, 0.2f, 1});
        } else if (t == "tshirt" || t == "pyjama") {
            Part(B::Chest, ShapeKind::Cylinder, {0.34f, 0.05f, 0.3f}, {0, 0.55f, 0.1f}, Shade(top, 0.85f));
            if (t == "pyjama") {
                for (float y : {0.38f, 0.16f, -0.06f})
                    Part(B::Chest, ShapeKind::Sphere, {0.07f, 0.07f, 0.04f}, {0, y, 0.31f}, kWhite);
            }
        }

        // Legs and skirts.
        bool skirt = look_.bottomStyle == "skirt" || t == "dress";
        bool shorts = look_.bottomStyle == "shorts";
        // A dress overrides the bottom style: it brings its own skirt, coloured and patterned like
        // the top. `bottom` is used for that skirt mesh only, while the legs take their colours
        // from the lines below.
        Vec4 bottom = t == "dress" ? top : look_.bottom;
        Vec4 thigh = skirt ? look_.skin : look_.bottom;
        Vec4 shin = skirt || shorts ? look_.skin : look_.bottom;
        // This has to come last. Pyjama trousers under a dress would otherwise have been given
        // bare legs by the skirt rule; without a dress it changes nothing.
        if (look_.bottomStyle == "pyjama") thigh = shin = look_.bottom;
        Sym(B::LeftUpperLeg, B::RightUpperLeg, ShapeKind::Capsule, {0.34f, 0.78f, 0.34f}, {0, -0.3f, 0},
            thigh);
        Sym(B::LeftLowerLeg, B::RightLowerLeg, ShapeKind::Capsule, {0.29f, 0.66f, 0.29f}, {0, -0.3f, 0},
            shin);
        // The shorts are a 0.38 wide tube over the 0.34 thigh, which gives them a visible hem
        // above the bare shin.
        if (shorts)
            Sym(B::LeftUpperLeg, B::RightUpperLeg, ShapeKind::Cylinder, {0.38f, 0.4f, 0.38f}, {0, -0.16f, 0},
                look_.bottom);
        if (skirt) {
            auto* s = Custom(B::Hips, SkirtMesh(t == "dress" ? 0.75f : 0.42f), {0, 0.02f, 0}, bottom);
            // The pattern belongs to the top, so a separate skirt stays plain and only a dress
            // carries it down.
            if (t == "dress") Patterned(s);
        }
        // Chunky round shoes, toes forward.
        Sym(B::LeftFoot, B::RightFoot, ShapeKind::Sphere, {0.34f, 0.22f, 0.5f}, {0, -0.01f, 0.1f},
            look_.shoes);
        Sym(B::LeftFoot, B::RightFoot, ShapeKind::Cylinder, {0.34f, 0.05f, 0.44f}, {0, -0.08f, 0.1f},
            Shade(look_.shoes, 0.75f));
    }

    void Face(bool lashes) {
        // Offsets here are measured from the head bone, not from the centre of the skull, which is
        // 0.52 above it. The skull reaches z 0.56 at its foremost point, so the features sit
        // around z 0.5 to stick out of its surface.
        const Vec3 head{0, 0.52f, 0};
        Part(B::Head, ShapeKind::Sphere, {1.2f, 1.1f, 1.12f}, head, look_.skin);
        // Ears.
        Sym(B::Head, B::Head, ShapeKind::Sphere, {0.14f, 0.22f, 0.14f}, {0.59f, 0.5f, 0.0f},
            Shade(look_.skin, 0.95f));
        // Big glossy eyes with a highlight, cheeks, a small nose and a smile.
        Vec4 iris = Mix(look_.eyes, kInk, 0.45f);
        Sym(B::Head, B::Head, ShapeKind::Sphere, {0.17f, 0.22f, 0.08f}, {0.22f, 0.5f, 0.5f}, iris);
        // The highlight's centre lies at z 0.54, level with the front of the iris, so half of it
        // shows. Being mirrored, the highlights fall on the outer side of both eyes.
        Sym(B::Head, B::Head, ShapeKind::Sphere, {0.06f, 0.06f, 0.03f}, {0.25f, 0.56f, 0.54f}, kWhite);
        Sym(B::Head, B::Head, ShapeKind::Sphere, {0.17f, 0.09f, 0.04f}, {0.36f, 0.34f, 0.48f},
            Mix(look_.skin, kBlush, 0.6f));
        Part(B::Head, ShapeKind::Sphere, {0.09f, 0.08f, 0.07f}, {0, 0.4f, 0.56f}, Shade(look_.skin, 0.92f));
        Part(B::Head, ShapeKind::Sphere, {0.17f, 0.08f, 0.05f}, {0, 0.27f, 0.52f}, kMouth);
        // The lighter lip ends at z 0.56, just in front of the mouth at 0.545; further back it
        // would be hidden.
        Part(B::Head, ShapeKind::Sphere, {0.09f, 0.035f, 0.03f}, {0, 0.255f, 0.545f},
             Mix(kMouth, kBlush, 0.5f));
        // Either lashes or brows are drawn, not both. Lashes are ink at the outer corner of the
        // eye, brows a darker hair colour above it.
        if (lashes)
            Sym(B::Head, B::Head, ShapeKind::Box, {0.09f, 0.025f, 0.03f}, {0.31f, 0.6f, 0.49f}, kInk,
                {0, 0, 30});
        else
            Sym(B::Head, B::Head, ShapeKind::Box, {0.13f, 0.03f, 0.03f}, {0.22f, 0.7f, 0.5f},
                Shade(look_.hair, 0.8f), {0, 0, 6});
    }

    void Hair() {
        const auto& s = look_.hairStyle;
        Vec4 h = look_.hair;
        // A bald head gets nothing but a pale glint on one side of the scalp, and returns before
        // the shared crown and fringe are added.
        if (s == "bald") {
            Part(B::Head, ShapeKind::Sphere, {0.2f, 0.08f, 0.14f}, {0.18f, 0.98f, 0.22f},
                 Mix(look_.skin, kWhite, 0.4f));
            return;
        }
        if (s == "cap") {
            // The look has no colour of its own for a cap, so the hair colour is used.
            Vec4 capColor = h;
            Part(B::Head, ShapeKind::Sphere, {1.26f, 0.8f, 1.22f}, {0, 0.8f, -0.04f}, capColor);
            Part(B::Head, ShapeKind::Cylinder, {0.9f, 0.05f, 0.6f}, {0, 0.86f, 0.5f}, Shade(capColor, 0.8f),
                 {-8, 0, 0});
            Part(B::Head, ShapeKind::Sphere, {0.12f, 0.08f, 0.12f}, {0, 1.2f, 0}, Shade(capColor, 0.8f));
            return;
        }
        // Every other style starts from a rounded cap over the crown and a soft fringe.
        Part(B::Head, ShapeKind::Sphere, {1.28f, 0.82f, 1.22f}, {0, 0.8f, -0.06f}, h);
        // The fringe is shifted to one side and tilted, so it reads as swept hair; it is
        // deliberately not mirrored.
        Part(B::Head, ShapeKind::Sphere, {0.9f, 0.3f, 0.4f}, {-0.12f, 0.86f, 0.38f}, h, {0, 0, 10});
        // The branches below only add to the crown and fringe. A style name that matches none of
        // them still has that basic hair.
        if (s == "short") {
            Part(B::Head, ShapeKind::Sphere, {1.16f, 0.7f, 0.6f}, {0, 0.6f, -0.3f}, h);
        } else if (s == "bob") {
            Part(B::Head, ShapeKind::Sphere, {1.34f, 0.96f, 1.14f}, {0, 0.54f, -0.07f}, h);
        } else if (s == "long") {
            Part(B::Head, ShapeKind::Sphere, {1.34f, 0.9f, 1.16f}, {0, 0.56f, -0.14f}, h);
            Part(B::Head, ShapeKind::Capsule, {1.1f, 1.4f, 0.5f}, {0, 0.05f, -0.32f}, h);
        } else if (s == "ponytail") {
            Part(B::Head, ShapeKind::Sphere, {0.3f, 0.3f, 0.3f}, {0, 0.86f, -0.62f}, Shade(h, 0.85f));
            Part(B::Head, ShapeKind::Capsule, {0.36f, 0.9f, 0.36f}, {0, 0.45f, -0.76f}, h, {-15, 0, 0});
        } else if (s == "buns") {
            Sym(B::Head, B::Head, ShapeKind::Sphere, {0.44f, 0.44f, 0.44f}, {0.42f, 1.04f, -0.1f}, h);
        } else if (s == "spiky") {
            const Vec3 spikes[] = {{0, 1.26f, 0},        {0.32f, 1.16f, -0.05f}, {-0.32f, 1.16f, -0.05f},
                                   {0.15f, 1.12f, 0.3f}, {-0.15f, 1.14f, 0.28f}, {0, 1.1f, -0.4f}};
            for (const Vec3& p : spikes) {
                // Spikes fan out from a point inside the skull at height 0.6. The top one, at (0,
                // 1.26, 0), points straight up; the one at x 0.32, y 1.16 leans about 30 degrees
                // sideways. glm::rotation expects unit vectors, hence the normalize.
                Vec3 dir = glm::normalize(p - Vec3(0, 0.6f, 0));
                Quat q = glm::rotation(Vec3(0, 1, 0), dir);
                auto* r = Part(B::Head, ShapeKind::Cone, {0.3f, 0.42f, 0.3f}, p, h);
                // Part takes Euler angles only, so the quaternion is set on the renderer
                // afterwards.
                if (r) r->rotationOffset = q;
            }
        } else if (s == "curly") {
            for (int i = 0; i < 10; ++i) {
                // Ten balls, 36 degrees apart, form an oval ring set slightly back. The doubled
                // angle makes the ring rise at front and back and dip at the sides: i = 0 (front)
                // and i = 5 (back) sit at y 0.98, i = 2 at about 0.69.
                float a = float(i) / 10.0f * 2 * kPi;
                Part(B::Head, ShapeKind::Sphere, {0.42f, 0.42f, 0.42f},
                     {std::sin(a) * 0.56f, 0.82f + 0.16f * std::cos(a * 2), std::cos(a) * 0.5f - 0.1f}, h);
            }
            Part(B::Head, ShapeKind::Sphere, {0.5f, 0.4f, 0.5f}, {0, 1.14f, -0.05f}, h);
        }
    }

    void Accessory() {
        const auto& a = look_.accessory;
        // Accessories have no colour in the look. Half top colour and half pink keeps them matched
        // to the outfit yet distinct: the default blue top gives about (0.7, 0.45, 0.7).
        Vec4 accent = Mix(look_.top, Vec4(1, 0.3f, 0.45f, 1), 0.5f);
        if (a == "glasses") {
            for (float x : {0.22f, -0.22f})
                Part(B::Head, ShapeKind::Torus, {0.3f, 0.05f, 0.3f}, {x, 0.5f, 0.57f}, kInk, {90, 0, 0})
                    ->shape.radius = 0.025f;
            Part(B::Head, ShapeKind::Box, {0.14f, 0.03f, 0.03f}, {0, 0.53f, 0.58f}, kInk);
        } else if (a == "bow") {
            Sym(B::Head, B::Head, ShapeKind::Cone, {0.26f, 0.3f, 0.14f}, {0.14f, 1.12f, 0.18f}, accent,
                {0, 0, 90});
            Part(B::Head, ShapeKind::Sphere, {0.12f, 0.12f, 0.12f}, {0.28f, 1.12f, 0.18f},
                 Shade(accent, 0.8f));
        } else if (a == "hat") {
            Part(B::Head, ShapeKind::Cylinder, {1.5f, 0.06f, 1.5f}, {0, 1.0f, 0}, accent);
            Part(B::Head, ShapeKind::Cylinder, {0.9f, 0.45f, 0.9f}, {0, 1.22f, 0}, accent);
            // The ribbon is 0.92 wide around a 0.9 crown, so it shows outside it.
            Part(B::Head, ShapeKind::Cylinder, {0.92f, 0.1f, 0.92f}, {0, 1.07f, 0}, Shade(accent, 0.6f));
        } else if (a == "headphones") {
            // A torus lies flat unless turned, as the scarf's does. The 90 degrees about x stand
            // it upright, so it arches over the head from ear to ear and its top, near y 1.26,
            // clears the skull.
            auto* band =
                Part(B::Head, ShapeKind::Torus, {1.32f, 0.08f, 1.32f}, {0, 0.6f, 0}, kInk, {90, 0, 0});
            if (band) band->shape.radius = 0.05f;
            Sym(B::Head, B::Head, ShapeKind::Cylinder, {0.3f, 0.14f, 0.3f}, {0.63f, 0.5f, 0}, accent,
                {0, 0, 90});
        } else if (a == "scarf") {
            auto* ring = Part(B::Neck, ShapeKind::Torus, {0.62f, 0.2f, 0.56f}, {0, 0.02f, 0}, accent);
            if (ring) ring->shape.radius = 0.12f;
            // The loose end hangs from the chest, not the neck, so it stays against the body when
            // the neck turns.
            Part(B::Chest, ShapeKind::Box, {0.18f, 0.4f, 0.08f}, {0.14f, 0.3f, 0.32f}, Shade(accent, 0.9f),
                 {0, 0, 8});
        }
    }

  private:
    Skeleton& sk_;
    const CharacterLook& look_;
};

}  // namespace

// Starts from the struct's defaults and replaces one field at a time, so a bad entry costs only
// itself. A null appearance means none was given and isn't logged; other non-objects are. The
// first name in each list equals the struct's default for that field, and the two should be
// changed together.
CharacterLook CharacterLook::FromAppearance(const nlohmann::json& a) {
    CharacterLook l;
    if (!a.is_object()) {
        if (!a.is_null()) LogWarn("character look: appearance is not an object; using the default look");
        return l;
    }
    l.skin = ReadColor(a, "skinTone", nullptr, l.skin);
    l.hairStyle = ReadChoice(a, "hair", "style",
                             {"short", "bob", "long", "ponytail", "buns", "spiky", "curly", "bald", "cap"});
    l.hair = ReadColor(a, "hair", "color", l.hair);
    l.eyes = ReadColor(a, "eyes", nullptr, l.eyes);
    l.topStyle =
        ReadChoice(a, "top", "style", {"tshirt", "hoodie", "dress", "jacket", "pyjama", "suit", "tank"});
    l.top = ReadColor(a, "top", "color", l.top);
    l.topPattern = ReadChoice(a, "top", "pattern", {"none", "stripes", "dots"});
    l.bottomStyle = ReadChoice(a, "bottom", "style", {"trousers", "shorts", "skirt", "pyjama"});
    l.bottom = ReadColor(a, "bottom", "color", l.bottom);
    l.shoes = ReadColor(a, "shoes", nullptr, l.shoes);
    l.accessory =
        ReadChoice(a, "accessory", nullptr, {"none", "glasses", "bow", "hat", "headphones", "scarf"});
    return l;
}

void CharacterModel::Build(GameObject& root, const nlohmann::json& appearance) {
    BuildLook(root, CharacterLook::FromAppearance(appearance));
}

void CharacterModel::BuildLook(GameObject& root, const CharacterLook& look) {
    // The skeleton has to exist before any part, since the Dresser looks its bones up by name.
    Skeleton* skeleton = Skeleton::Build(root);
    Dresser d(*skeleton, look);
    d.Body();
    // The roster has no entry for lashes, so they follow from hair and clothes: a ponytail with a
    // hoodie gets lashes, spiky hair with trousers gets brows.
    bool soft = look.hairStyle == "bob" || look.hairStyle == "long" || look.hairStyle == "ponytail" ||
                look.hairStyle == "buns" || look.bottomStyle == "skirt" || look.topStyle == "dress";
    d.Face(soft);
    d.Hair();
    d.Accessory();

    AddGroundShadow(root, 1.0f);
    // The component keeps its own copy of the look as a record. The parts already hold their
    // colours, so changing this copy later repaints nothing.
    root.AddComponent<CharacterModel>()->look = look;
    root.AddComponent<Animator>(CharacterAnimator::Character());
    root.AddComponent<RigController>();
    root.AddComponent<CharacterAnimations>();
}

void CharacterModel::AddGroundShadow(GameObject& root, float width) {
    // The blob shadow falls on the highest surface just under its caster. A caster up on the body
    // would find the model's own legs; a flat, all but invisible disc at the feet finds the floor.
    ShapeParams shape;
    shape.kind = ShapeKind::Cylinder;
    shape.size = {width, 0.01f, width};
    Material m;
    m.color = {1, 1, 1, 1};
    auto* disc = root.AddComponent<MeshRenderer>(shape, m);
    // Raised by half its 0.01 height, so the disc's underside rests on the model's origin plane.
    disc->offset = {0, 0.005f, 0};
    disc->alpha = 0.004f;
    disc->blobShadow = true;
}

// Templates call CharacterModels::Build only when they are instantiated, so those made before this
// call also build the full figure afterwards. Models already built stay as they are.
void CharacterModel::Install() {
    CharacterModels::builder = [](GameObject& root, const nlohmann::json& a) { Build(root, a); };
}

}  // namespace lumo
