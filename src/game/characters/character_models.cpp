#include "game/characters/character_models.h"

#include "platform/render/mesh_renderer.h"
#include "platform/ui/rich_text.h"

namespace lumo {

namespace {
// Lenient and silent: a missing key, a value that isn't a string or a parent that isn't an object
// leaves the fallback in place.
Vec4 ColorAt(const nlohmann::json& j, const char* key, const char* sub, Vec4 fallback) {
    const nlohmann::json* v = j.is_object() && j.contains(key) ? &j[key] : nullptr;
    if (v && sub) v = v->is_object() && v->contains(sub) ? &(*v)[sub] : nullptr;
    Vec4 c = fallback;
    if (v && v->is_string()) ParseHexColor(v->get<std::string>(), c);
    return c;
}

void Part(GameObject& root, const char* name, ShapeKind kind, Vec3 size, Vec3 pos, Vec4 color) {
    GameObject* go = root.scene().CreateGameObject(name, &root);
    go->transform().SetLocalPosition(pos);
    ShapeParams shape;
    shape.kind = kind;
    shape.size = size;
    Material m;
    m.color = color;
    go->AddComponent<MeshRenderer>(shape, m);
}
}  // namespace

Template CharacterModels::MakeTemplate(const std::string& characterName, const std::string& skinName,
                                       const nlohmann::json& appearance) {
    // The lambda holds its own copy of the JSON, since the template may be used long after the
    // caller's has gone.
    return Template{characterName + "/" + skinName,
                    [appearance](GameObject& root) { CharacterModels::Build(root, appearance); }};
}

void CharacterModels::Build(GameObject& root, const nlohmann::json& appearance) {
    if (builder)
        builder(root, appearance);
    else
        BuildStandIn(root, appearance);
}

void CharacterModels::BuildStandIn(GameObject& root, const nlohmann::json& a) {
    Vec4 skin = ColorAt(a, "skinTone", nullptr, {0.95f, 0.78f, 0.65f, 1});
    Vec4 top = ColorAt(a, "top", "color", {0.4f, 0.6f, 0.9f, 1});
    Vec4 bottom = ColorAt(a, "bottom", "color", {0.3f, 0.3f, 0.4f, 1});
    Vec4 hair = ColorAt(a, "hair", "color", {0.3f, 0.2f, 0.1f, 1});
    // The shapes stack up from the root's origin: legs from 0 to 0.5, body to 1.1, head from 1.14
    // to 1.5.
    Part(root, "Legs", ShapeKind::Box, {0.34f, 0.5f, 0.2f}, {0, 0.25f, 0}, bottom);
    Part(root, "Body", ShapeKind::Capsule, {0.42f, 0.6f, 0.26f}, {0, 0.8f, 0}, top);
    Part(root, "Head", ShapeKind::Sphere, {0.36f, 0.36f, 0.36f}, {0, 1.32f, 0}, skin);
    Part(root, "Hair", ShapeKind::Sphere, {0.38f, 0.2f, 0.38f}, {0, 1.45f, -0.02f}, hair);
}

}  // namespace lumo
