/*
 * Builds the gift models out of simple coloured shapes and offers them by name. Each builder adds
 * its parts under the object it is given, mostly through Bit, or Custom for meshes made on the
 * spot. The kGifts table pairs names with builders, and Registry turns it once into a map of
 * Templates that Find looks up. In the models y runs up from about 0 at the foot, and the side
 * meant to be seen faces -z, which is why details such as toppings sit at small negative z.
 */
#include "game/gates/gift_models.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"

namespace lumo {

namespace {

// One coloured shape of a gift, placed and turned in the gift's own frame.
MeshRenderer* Bit(GameObject& root, ShapeKind kind, Vec3 size, Vec3 pos, Vec4 color, Vec3 euler = Vec3(0),
                  bool smooth = false) {
    // Made a child of root, so position and angles are in the gift's own frame and the part moves
    // with it.
    GameObject* go = root.scene().CreateGameObject("GiftPart", &root);
    go->transform().SetLocalPosition(pos);
    if (euler != Vec3(0)) go->transform().SetLocalEulerAngles(euler);
    ShapeParams s;
    s.kind = kind;
    s.size = size;
    Material m;
    m.color = color;
    m.flat = !smooth;
    // The renderer is returned so that callers can set what has no parameter here, such as a
    // torus's tube radius or a scale.
    return go->AddComponent<MeshRenderer>(s, m);
}

MeshRenderer* Custom(GameObject& root, MeshData mesh, Vec3 pos, Vec4 color, Vec3 euler = Vec3(0)) {
    MeshRenderer* r = Bit(root, ShapeKind::Custom, Vec3(1), pos, color, euler);
    // Bit has no mesh parameter, so the mesh is put into the shape afterwards. It is shared as
    // const and must not be changed from here on.
    r->shape.custom = std::make_shared<const MeshData>(std::move(mesh));
    return r;
}

const Vec4 kRed{0.93f, 0.22f, 0.25f, 1}, kDarkRed{0.65f, 0.12f, 0.16f, 1};
const Vec4 kBrown{0.52f, 0.32f, 0.18f, 1}, kTan{0.96f, 0.72f, 0.40f, 1};
const Vec4 kGreen{0.35f, 0.80f, 0.35f, 1}, kYellow{1.0f, 0.84f, 0.22f, 1};
const Vec4 kPink{1.0f, 0.55f, 0.75f, 1}, kCream{1.0f, 0.95f, 0.85f, 1};
const Vec4 kWhite{1, 1, 1, 1}, kBlack{0.16f, 0.16f, 0.2f, 1}, kGrey{0.62f, 0.64f, 0.7f, 1};
const Vec4 kGold{1.0f, 0.78f, 0.18f, 1}, kBlue{0.25f, 0.5f, 0.95f, 1}, kOrange{1.0f, 0.55f, 0.15f, 1};
const Vec4 kMint{0.55f, 0.95f, 0.8f, 1}, kPurple{0.62f, 0.4f, 0.9f, 1};

// ------------------------------------------------------------------ food
void Apple(GameObject& g) {
    Bit(g, ShapeKind::Sphere, {0.95f, 0.88f, 0.95f}, {0, 0.46f, 0}, kRed, {}, true);
    Bit(g, ShapeKind::Cylinder, {0.08f, 0.3f, 0.08f}, {0, 0.98f, 0}, kBrown, {0, 0, 12});
    Bit(g, ShapeKind::Sphere, {0.34f, 0.07f, 0.18f}, {0.18f, 1.02f, 0}, kGreen, {0, 0, -25});
}

void Burger(GameObject& g) {
    // Layers are stacked by centre and height: the bun spans 0 to 0.22, the next layer 0.22 to
    // 0.42. Changing one height means moving everything above it.
    Bit(g, ShapeKind::Cylinder, {1.0f, 0.22f, 1.0f}, {0, 0.11f, 0}, kTan);
    Bit(g, ShapeKind::Cylinder, {1.08f, 0.2f, 1.08f}, {0, 0.32f, 0}, kBrown);
    // Turned by 45 degrees, the square reaches 0.65 from the middle at its corners, so they stick
    // out past the layer below with its radius of 0.54.
    Bit(g, ShapeKind::Box, {0.92f, 0.05f, 0.92f}, {0, 0.44f, 0}, kYellow, {0, 45, 0});
    Bit(g, ShapeKind::Cylinder, {1.12f, 0.07f, 1.12f}, {0, 0.48f, 0}, kGreen);
    // The lower half is sunk in the layers, which leaves a dome with its top at 0.87.
    Bit(g, ShapeKind::Sphere, {1.02f, 0.62f, 1.02f}, {0, 0.56f, 0}, kTan, {}, true);
    for (int i = 0; i < 5; ++i) {
        // 1.26 radians is about a fifth of a turn, so five seeds go evenly round. At radius 0.3
        // the dome is about 0.81 high, and seeds centred at 0.84 rest on it.
        float a = float(i) * 1.26f;
        Bit(g, ShapeKind::Sphere, {0.1f, 0.05f, 0.06f}, {0.3f * std::cos(a), 0.84f, 0.3f * std::sin(a)},
            kCream);
    }
}

void Pizza(GameObject& g) {
    // A slice standing on its crust, point up, so its face shows from the front.
    MeshData slice = MeshBuilder::Extrude({{-0.5f, 0}, {0.5f, 0}, {0, 1.1f}}, 0.1f);
    Custom(g, slice, {0, 0.1f, 0}, kYellow);
    // A quarter turn about z lays the capsule along x; at 1.15 it is a little longer than the
    // slice is wide.
    Bit(g, ShapeKind::Capsule, {0.2f, 1.15f, 0.2f}, {0, 0.1f, 0}, kTan, {0, 0, 90});
    const Vec3 spots[] = {{-0.18f, 0.35f, 0}, {0.18f, 0.38f, 0}, {0, 0.7f, 0}};
    // Moved forward and turned to face the front, or the slice would hide them.
    for (Vec3 s : spots)
        Bit(g, ShapeKind::Cylinder, {0.2f, 0.04f, 0.2f}, s + Vec3(0, 0, -0.06f), kDarkRed, {90, 0, 0});
}

void Donut(GameObject& g) {
    // The quarter turn about x stands the ring up, with its hole towards the front.
    MeshRenderer* ring = Bit(g, ShapeKind::Torus, {1.0f, 1.0f, 1.0f}, {0, 0.55f, 0}, kTan, {90, 0, 0}, true);
    ring->shape.radius = 0.2f;
    MeshRenderer* icing =
        Bit(g, ShapeKind::Torus, {0.98f, 0.98f, 0.98f}, {0, 0.55f, -0.07f}, kPink, {90, 0, 0}, true);
    icing->shape.radius = 0.16f;
    const Vec4 sprinkles[] = {kBlue, kYellow, kWhite, kGreen, kBlue, kYellow};
    for (int i = 0; i < 6; ++i) {
        // 1.05 radians is about a sixth of a turn. The loop count must match the six sprinkle
        // colours.
        float a = float(i) * 1.05f + 0.3f;
        Bit(g, ShapeKind::Box, {0.12f, 0.04f, 0.04f},
            {0.39f * std::cos(a), 0.55f + 0.39f * std::sin(a), -0.22f}, sprinkles[i], {0, 0, float(i) * 50});
    }
}

void IceCream(GameObject& g) {
    // Turned over so the point is at the bottom; the cone then spans 0 to 0.8, and the first
    // scoop, reaching down to 0.625, sinks into it.
    Bit(g, ShapeKind::Cone, {0.55f, 0.8f, 0.55f}, {0, 0.4f, 0}, kTan, {180, 0, 0});
    Bit(g, ShapeKind::Sphere, {0.62f, 0.55f, 0.62f}, {0, 0.9f, 0}, kPink, {}, true);
    Bit(g, ShapeKind::Sphere, {0.5f, 0.45f, 0.5f}, {0, 1.25f, 0}, kMint, {}, true);
    Bit(g, ShapeKind::Sphere, {0.14f, 0.14f, 0.14f}, {0, 1.5f, 0}, kRed, {}, true);
}

void Cake(GameObject& g) {
    // Neighbouring parts overlap slightly so that no gap shows: this tier ends at 0.355, the cream
    // starts at 0.35. Each cream layer is 0.04 wider than its tier and so forms a rim.
    Bit(g, ShapeKind::Cylinder, {1.0f, 0.35f, 1.0f}, {0, 0.18f, 0}, kPink);
    Bit(g, ShapeKind::Cylinder, {1.04f, 0.06f, 1.04f}, {0, 0.38f, 0}, kCream);
    Bit(g, ShapeKind::Cylinder, {0.72f, 0.3f, 0.72f}, {0, 0.55f, 0}, kPink);
    Bit(g, ShapeKind::Cylinder, {0.76f, 0.06f, 0.76f}, {0, 0.72f, 0}, kCream);
    Bit(g, ShapeKind::Cylinder, {0.07f, 0.3f, 0.07f}, {0, 0.9f, 0}, kBlue);
    Bit(g, ShapeKind::Sphere, {0.1f, 0.16f, 0.1f}, {0, 1.1f, 0}, kOrange);
    Bit(g, ShapeKind::Sphere, {0.16f, 0.16f, 0.16f}, {0.25f, 0.8f, -0.1f}, kRed, {}, true);
}

// ------------------------------------------------------------------ sports
void Ball(GameObject& g) {
    Bit(g, ShapeKind::Sphere, {1.0f, 1.0f, 1.0f}, {0, 0.5f, 0}, kOrange, {}, true);
    // Three thin rings at right angles to each other, at 1.02 just large enough to stand out from
    // the ball of 1.0.
    MeshRenderer* a = Bit(g, ShapeKind::Torus, {1.02f, 1.02f, 1.02f}, {0, 0.5f, 0}, kBlack, {90, 0, 0});
    a->shape.radius = 0.025f;
    MeshRenderer* b = Bit(g, ShapeKind::Torus, {1.02f, 1.02f, 1.02f}, {0, 0.5f, 0}, kBlack, {0, 0, 90});
    b->shape.radius = 0.025f;
    MeshRenderer* c = Bit(g, ShapeKind::Torus, {1.02f, 1.02f, 1.02f}, {0, 0.5f, 0}, kBlack);
    c->shape.radius = 0.025f;
}

void Racket(GameObject& g) {
    MeshRenderer* head = Bit(g, ShapeKind::Torus, {0.75f, 0.95f, 0.95f}, {0, 0.95f, 0}, kBlue, {90, 0, 0});
    head->shape.radius = 0.06f;
    // Five strings each way, 0.13 apart, from -0.26 to 0.26 around the head's centre at height
    // 0.95.
    for (int i = -2; i <= 2; ++i) {
        Bit(g, ShapeKind::Box, {0.02f, 0.8f, 0.02f}, {float(i) * 0.13f, 0.95f, 0}, kWhite);
        Bit(g, ShapeKind::Box, {0.8f, 0.02f, 0.02f}, {0, 0.95f + float(i) * 0.13f, 0}, kWhite);
    }
    Bit(g, ShapeKind::Cylinder, {0.1f, 0.55f, 0.1f}, {0, 0.3f, 0}, kBlack);
    // The scale halves the size, so the ball ends up 0.3 across.
    Bit(g, ShapeKind::Sphere, {0.6f, 0.6f, 0.6f}, {0.45f, 0.25f, 0}, kYellow, {}, true)
        ->transform()
        .SetLocalScale(Vec3(0.5f));
}

void Dumbbell(GameObject& g) {
    Bit(g, ShapeKind::Cylinder, {0.1f, 1.2f, 0.1f}, {0, 0.35f, 0}, kGrey, {0, 0, 90});
    for (float x : {-0.45f, 0.45f}) {
        Bit(g, ShapeKind::Cylinder, {0.6f, 0.16f, 0.6f}, {x, 0.35f, 0}, kBlack, {0, 0, 90});
        // The factor 1.3 puts the small plate at 0.585, just outside the large one, which ends at
        // 0.53; the bar reaches 0.6.
        Bit(g, ShapeKind::Cylinder, {0.45f, 0.1f, 0.45f}, {x * 1.3f, 0.35f, 0}, kRed, {0, 0, 90});
    }
}

void Skateboard(GameObject& g) {
    MeshRenderer* deck = Bit(g, ShapeKind::RoundedBox, {1.3f, 0.08f, 0.42f}, {0, 0.3f, 0}, kPurple);
    deck->shape.radius = 0.04f;
    // Lies exactly on the deck, whose top is at 0.34.
    Bit(g, ShapeKind::Box, {0.9f, 0.02f, 0.3f}, {0, 0.35f, 0}, kYellow);
    for (float x : {-0.42f, 0.42f})
        for (float z : {-0.17f, 0.17f})
            Bit(g, ShapeKind::Cylinder, {0.16f, 0.08f, 0.16f}, {x, 0.13f, z}, kMint, {90, 0, 0});
    // Stood up a little, so the board shows its top to a camera behind the runner.
    g.transform().SetLocalEulerAngles({-25, 0, 0});
}

void Medal(GameObject& g) {
    Bit(g, ShapeKind::Box, {0.2f, 0.7f, 0.04f}, {-0.14f, 0.95f, 0.02f}, kBlue, {0, 0, -20});
    Bit(g, ShapeKind::Box, {0.2f, 0.7f, 0.04f}, {0.14f, 0.95f, 0.02f}, kRed, {0, 0, 20});
    Bit(g, ShapeKind::Coin, {0.65f, 0.65f, 0.12f}, {0, 0.45f, 0}, kGold);
    // The coin is 0.12 thick, so its front is at -0.06 and the star at -0.07 shows before it.
    Custom(g, MeshBuilder::Extrude(MeshBuilder::StarOutline(5, 0.45f), 0.05f), {0, 0.45f, -0.07f}, kOrange)
        ->transform()
        .SetLocalScale(Vec3(0.35f));
}

void Trophy(GameObject& g) {
    Bit(g, ShapeKind::Box, {0.6f, 0.15f, 0.6f}, {0, 0.08f, 0}, kBrown);
    Bit(g, ShapeKind::Cylinder, {0.12f, 0.35f, 0.12f}, {0, 0.32f, 0}, kGold);
    // Pairs of radius and height spun round the y axis. The zero radius at both ends closes the
    // cup, and the widest point, 0.42, is where the handles are attached below.
    Custom(g,
           MeshBuilder::Lathe({{0, 0}, {0.12f, 0.02f}, {0.3f, 0.18f}, {0.4f, 0.5f}, {0.42f, 0.6f}, {0, 0.6f}},
                              16),
           {0, 0.48f, 0}, kGold);
    for (float x : {-0.42f, 0.42f}) {
        MeshRenderer* h = Bit(g, ShapeKind::Torus, {0.3f, 0.3f, 0.3f}, {x, 0.8f, 0}, kGold, {90, 0, 0});
        h->shape.radius = 0.04f;
    }
}

// ------------------------------------------------------------------ music
void Guitar(GameObject& g) {
    Bit(g, ShapeKind::Sphere, {0.75f, 0.75f, 0.22f}, {0, 0.38f, 0}, kOrange, {}, true);
    Bit(g, ShapeKind::Sphere, {0.55f, 0.55f, 0.2f}, {0, 0.8f, 0}, kOrange, {}, true);
    Bit(g, ShapeKind::Cylinder, {0.2f, 0.04f, 0.2f}, {0, 0.55f, -0.1f}, kBlack, {90, 0, 0});
    // The neck starts at 0.95, inside the upper body that ends at 1.075, so the two look joined.
    Bit(g, ShapeKind::Box, {0.12f, 0.8f, 0.06f}, {0, 1.35f, -0.03f}, kBrown);
    Bit(g, ShapeKind::Box, {0.2f, 0.22f, 0.06f}, {0, 1.82f, -0.03f}, kDarkRed);
    Bit(g, ShapeKind::Box, {0.28f, 0.05f, 0.04f}, {0, 0.3f, -0.11f}, kBrown);
}

void Drum(GameObject& g) {
    Bit(g, ShapeKind::Cylinder, {0.95f, 0.6f, 0.95f}, {0, 0.3f, 0}, kRed);
    Bit(g, ShapeKind::Cylinder, {0.98f, 0.05f, 0.98f}, {0, 0.62f, 0}, kWhite);
    for (float y : {0.04f, 0.58f}) Bit(g, ShapeKind::Cylinder, {1.0f, 0.06f, 1.0f}, {0, y, 0}, kGold);
    Bit(g, ShapeKind::Cylinder, {0.06f, 0.8f, 0.06f}, {-0.2f, 0.85f, 0}, kTan, {0, 0, 35});
    Bit(g, ShapeKind::Cylinder, {0.06f, 0.8f, 0.06f}, {0.2f, 0.85f, 0}, kTan, {0, 0, -35});
}

void Microphone(GameObject& g) {
    Bit(g, ShapeKind::Cylinder, {0.18f, 0.75f, 0.18f}, {0, 0.4f, 0}, kBlack);
    Bit(g, ShapeKind::Cylinder, {0.24f, 0.08f, 0.24f}, {0, 0.8f, 0}, kGold);
    Bit(g, ShapeKind::Sphere, {0.46f, 0.46f, 0.46f}, {0, 1.02f, 0}, kGrey);
}

void Headphones(GameObject& g) {
    // The band as an arc of short pieces over the top.
    for (int i = 0; i <= 6; ++i) {
        // Seven pieces at steps of 30 degrees. At i = 3 the angle is 90, so the piece sits on top
        // at 0.95 and its turn is 0; at both ends it stands upright. Pieces 0.26 long on steps of
        // about 0.24 overlap and close the band.
        float a = 3.14159f * float(i) / 6.0f;
        Vec3 p{0.45f * std::cos(a), 0.5f + 0.45f * std::sin(a), 0};
        Bit(g, ShapeKind::Box, {0.26f, 0.09f, 0.14f}, p, kBlack, {0, 0, glm::degrees(a) - 90});
    }
    for (float x : {-0.45f, 0.45f}) {
        Bit(g, ShapeKind::Cylinder, {0.4f, 0.18f, 0.4f}, {x, 0.42f, 0}, kPink, {0, 0, 90});
        // The factor 0.8 moves the cushion to 0.36, so it shows 0.04 beyond the inner side of the
        // cup.
        Bit(g, ShapeKind::Cylinder, {0.3f, 0.08f, 0.3f}, {x * 0.8f, 0.42f, 0}, kBlack, {0, 0, 90});
    }
}

void Trumpet(GameObject& g) {
    // The bell is modelled upright and then laid along x, widening away from the mouthpiece.
    // Neither end has radius zero, so it stays open.
    Custom(g,
           MeshBuilder::Lathe({{0.05f, 0}, {0.07f, 0.3f}, {0.15f, 0.5f}, {0.32f, 0.62f}, {0.32f, 0.64f}}, 16),
           {0.1f, 0.5f, 0}, kGold, {0, 0, -90});
    Bit(g, ShapeKind::Cylinder, {0.08f, 0.8f, 0.08f}, {-0.15f, 0.5f, 0}, kGold, {0, 0, 90});
    Bit(g, ShapeKind::Cylinder, {0.08f, 0.6f, 0.08f}, {-0.2f, 0.3f, 0}, kGold, {0, 0, 90});
    // Each valve spans 0.3 to 0.6 in height and so crosses both tubes, at 0.3 and 0.5.
    for (int i = 0; i < 3; ++i)
        Bit(g, ShapeKind::Cylinder, {0.08f, 0.3f, 0.08f}, {-0.35f + float(i) * 0.14f, 0.45f, 0}, kGrey);
    Bit(g, ShapeKind::Cone, {0.12f, 0.14f, 0.12f}, {-0.6f, 0.5f, 0}, kGold, {0, 0, 90});
}

void Keyboard(GameObject& g) {
    Bit(g, ShapeKind::Box, {1.3f, 0.22f, 0.5f}, {0, 0.25f, 0}, kBlack, {-30, 0, 0});
    // Shares the case's position and tilt, so the keys can be placed as if the case lay flat; 0.12
    // is then just above its top at 0.11.
    GameObject* keys = g.scene().CreateGameObject("Keys", &g);
    keys->transform().SetLocalPosition({0, 0.25f, 0});
    keys->transform().SetLocalEulerAngles({-30, 0, 0});
    // A step of 0.152 with keys 0.13 wide leaves a gap of 0.022.
    for (int i = 0; i < 8; ++i)
        Bit(*keys, ShapeKind::Box, {0.13f, 0.04f, 0.36f}, {-0.53f + float(i) * 0.152f, 0.12f, -0.02f},
            kWhite);
    // Black keys sit half a step along, over the gaps between white ones. Leaving out gaps 2 and 6
    // gives the familiar groups of two and three.
    for (int i : {0, 1, 3, 4, 5})
        Bit(*keys, ShapeKind::Box, {0.08f, 0.05f, 0.2f}, {-0.455f + float(i) * 0.152f, 0.15f, 0.06f}, kBlack);
}

struct Entry {
    const char* name;
    void (*build)(GameObject&);
};

// The order here is the order of Names and so of the gift sheet. Names must be unique, since
// emplace keeps the first of two equal ones, and the catalogue's props have to use them exactly.
const Entry kGifts[] = {
    {"apple", Apple},
    {"burger", Burger},
    {"pizza", Pizza},
    {"donut", Donut},
    {"iceCream", IceCream},
    {"cake", Cake},
    {"ball", Ball},
    {"racket", Racket},
    {"dumbbell", Dumbbell},
    {"skateboard", Skateboard},
    {"medal", Medal},
    {"trophy", Trophy},
    {"guitar", Guitar},
    {"drum", Drum},
    {"microphone", Microphone},
    {"headphones", Headphones},
    {"trumpet", Trumpet},
    {"keyboard", Keyboard},
};

const std::map<std::string, Template>& Registry() {
    // Built at the first call and never changed afterwards, so pointers to its Templates stay
    // valid and can be compared to tell gifts apart.
    static const std::map<std::string, Template> reg = [] {
        std::map<std::string, Template> m;
        for (const Entry& e : kGifts) {
            std::string name = e.name;
            auto build = e.build;
            m.emplace(name, Template{"gift/" + name, [build](GameObject& root) {
                                         // The parts hang under one child, so a model's own tilt
                                         // survives whatever its holder does to the root.
                                         GameObject* body = root.scene().CreateGameObject("GiftBody", &root);
                                         build(*body);
                                     }});
        }
        return m;
    }();
    return reg;
}

}  // namespace

// Returns null for an unknown name, which is how ReadRecord recognises a bad prop.
const Template* GiftModels::Find(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

std::vector<std::string> GiftModels::Names() {
    std::vector<std::string> names;
    // Read from the table, because the map would give the names in alphabetical order.
    for (const Entry& e : kGifts) names.push_back(e.name);
    return names;
}

}  // namespace lumo
