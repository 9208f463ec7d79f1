#include "game/gates/gate_looks.h"

#include <string>

#include "game/gates/gate_card_anchor.h"
#include "game/screens/relationship_card.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace lumo {

namespace {

constexpr float kHeight = 4.6f;

MeshRenderer* Piece(GameObject& parent, const char* name, ShapeKind kind, Vec3 size, Vec3 pos, Vec4 color) {
    GameObject* go = parent.scene().CreateGameObject(name, &parent);
    go->transform().SetLocalPosition(pos);
    ShapeParams s;
    s.kind = kind;
    s.size = size;
    Material m;
    m.color = color;
    return go->AddComponent<MeshRenderer>(s, m);
}

// One coloured frame of a gate. Its parts are made the first time it is shown: a gate shows one
// colour of four, and most gates of the unused set never show at all, so building them all up
// front would only fill the scene with objects that are never drawn.
class GateFrameLook : public Component {
  public:
    float width = 3.0f;
    Vec4 color{1, 1, 1, 1};

    void OnEnable() override {
        if (built_) return;
        built_ = true;
        GameObject& f = *gameObject();
        Vec4 light = glm::mix(color, Vec4(1), 0.35f);
        light.a = 1;
        for (float x : {-width * 0.5f + 0.16f, width * 0.5f - 0.16f}) {
            MeshRenderer* post = Piece(f, "Post", ShapeKind::RoundedBox, {0.3f, kHeight, 0.34f},
                                       {x, kHeight * 0.5f, 0}, color);
            post->shape.radius = 0.1f;
            post->blobShadow = true;
        }
        MeshRenderer* top = Piece(f, "Lintel", ShapeKind::RoundedBox, {width - 0.02f, 0.62f, 0.4f},
                                  {0, kHeight - 0.2f, 0}, light);
        top->shape.radius = 0.14f;
        // A see-through pane so the gate reads as something to pass through, not a wall.
        Vec4 pane = color;
        pane.a = 0.2f;
        MeshRenderer* glass = Piece(f, "Pane", ShapeKind::Box, {width - 0.6f, kHeight - 0.6f, 0.03f},
                                    {0, (kHeight - 0.5f) * 0.5f, 0}, pane);
        glass->material.unlit = true;
    }

  private:
    bool built_ = false;
};

GameObject* Frame(GameObject& gate, const char* name, float width, Vec4 color) {
    GameObject* f = gate.scene().CreateGameObject(name, &gate);
    f->SetActive(false);
    auto* look = f->AddComponent<GateFrameLook>();
    look->width = width;
    look->color = color;
    return f;
}

}  // namespace

GateLook AddGateLook(GameObject& gate, float width) {
    Scene& sc = gate.scene();
    GateLook look;
    look.red = Frame(gate, "gateRed", width, {0.95f, 0.3f, 0.35f, 1});
    look.blue = Frame(gate, "gateBlue", width, {0.3f, 0.6f, 1.0f, 1});
    look.yellow = Frame(gate, "gateYellow", width, {1.0f, 0.78f, 0.2f, 1});
    look.green = Frame(gate, "gateGreen", width, {0.35f, 0.85f, 0.45f, 1});

    GameObject* caption = sc.CreateGameObject("infoText", &gate);
    caption->transform().SetLocalPosition({0, kHeight - 0.2f, -0.24f});
    auto* text = caption->AddComponent<TextRenderer3D>();
    text->size = width > 2.5f ? 0.5f : 0.42f;
    text->color = {1, 1, 1, 1};
    text->edgeColor = {0.2f, 0.12f, 0.3f, 0.85f};
    look.caption = text;

    GameObject* holder = sc.CreateGameObject("objectInserter", &gate);
    holder->transform().SetLocalPosition({0, 1.35f, 0});
    holder->transform().SetLocalScale(Vec3(width > 2.5f ? 1.7f : 1.5f));
    MeshRenderer* stand =
        Piece(*holder, "GiftStand", ShapeKind::Cylinder, {1.1f, 0.1f, 1.1f}, {0, -0.06f, 0}, {1, 1, 1, 1});
    stand->material.emission = {0.12f, 0.12f, 0.12f};
    GameObject* spin = sc.CreateGameObject("rotateObject", holder);
    look.objectInserter = &holder->transform();
    look.rotateObject = &spin->transform();

    GameObject* npc = sc.CreateGameObject("npcInserter", &gate);
    // Just in front of the pane, so the pane does not tint the companion.
    npc->transform().SetLocalPosition({0, 0, -0.45f});
    look.npcInserter = &npc->transform();

    GameObject* anchor = sc.CreateGameObject("cardAnchor", &gate);
    // Above the lintel (the card keeps clear of the top bar by itself).
    anchor->transform().SetLocalPosition({0, kHeight + 1.1f, 0});
    look.cardAnchor = &anchor->transform();
    return look;
}

Ref<RelationshipCard> AddGateCard(GameObject& gate, Transform* anchor) {
    Scene& sc = gate.scene();
    // One canvas holds the cards of every gate, under the screens.
    GameObject* layer = sc.Find("GateCards");
    if (!layer) {
        layer = sc.CreateGameObject("GateCards");
        layer->AddComponent<Canvas>()->sortingOrder = 5;
        RectTransform::Of(layer)->Stretch();
    }
    GameObject* holder = sc.CreateGameObject("GateCard", layer);
    RectTransform::Of(holder)->Place({0.5f, 0.5f}, {0, 0}, {460, 300});
    auto* follow = holder->AddComponent<GateCardAnchor>();
    follow->target = anchor ? anchor->gameObject() : &gate;
    follow->group = holder->AddComponent<CanvasGroup>();
    follow->group->alpha = 0;
    RelationshipCard* card = RelationshipCard::Build(*holder, false);
    card->gameObject()->SetActive(false);
    return card;
}

}  // namespace lumo
