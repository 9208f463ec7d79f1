/*
 * Builds the pickups that level items describe and keeps a board of which were taken. Install
 * registers a builder for each item kind; a builder adds colliders, looks and a pickup component,
 * and stores the index that Add returned. When collected, the pickup passes that index to Taken,
 * which marks the entry that the console key reports. Builders and pickups reach the board through
 * Instance and still work without one, using index -1.
 */
#include "game/pickups/level_pickups.h"

#include <algorithm>
#include <cmath>

#include "game/pickups/coins_chest.h"
#include "game/pickups/collect_heart.h"
#include "game/pickups/collect_mystery_box.h"
#include "game/pickups/lumo_coin.h"
#include "game/pickups/pickup_looks.h"
#include "game/presentation/heart_models.h"
#include "platform/app/console_registry.h"
#include "platform/core/statics.h"
#include "platform/path/level_generator.h"
#include "platform/path/path_segment.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/game_object.h"

namespace lumo {

LUMO_STATIC_RESET(LevelPickups) {
    LevelPickups::Instance = nullptr;
}

namespace {

// A missing, non-numeric or non-finite value gives the fallback, which is not clamped itself. For
// a coin count limited to 1..50 with fallback 5, 80 gives 50 and the text "80" gives 5.
float Param(const LevelItem& item, const char* key, float fallback, float lo, float hi) {
    auto it = item.params.find(key);
    if (it == item.params.end() || !it->is_number()) return fallback;
    float v = it->get<float>();
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

int Board(const std::string& kind, const PathSegment& seg, float at, float x) {
    return LevelPickups::Instance ? LevelPickups::Instance->Add(kind, seg, at, x) : -1;
}

void CoinLine(GameObject& go, const LevelItem& item, PathSegment& seg) {
    // The cast drops the fraction after clamping, so 7.9 lays 7 coins.
    const int count = int(Param(item, "count", 5, 1, 50));
    const float spacing = Param(item, "spacing", 2.0f, 0.5f, 20.0f);
    const float height = Param(item, "height", 1.0f, 0.2f, 20.0f);
    auto* spin = go.AddComponent<PickupSpin>();
    spin->bob = 0;
    spin->stagger = 24;  // a line of coins turns like a wave, never all edge-on at once
    Scene& sc = go.scene();
    for (int i = 0; i < count; ++i) {
        // An item at 10 with count 5 and spacing 2 lays coins at 10, 12, 14, 16 and 18.
        const float at = item.at + float(i) * spacing;
        GameObject* c = sc.CreateGameObject("Coin", &go);
        // Position, up direction and rotation are read at each coin's own distance, so a line
        // follows the path's bends and slopes instead of running straight on from the item.
        c->transform().SetPosition(seg.PositionAt(at, item.x) + seg.RotationAt(at) * kUp * height);
        c->transform().SetRotation(seg.RotationAt(at));
        c->AddComponent<SphereCollider>(0.6f, true);
        auto* coin = c->AddComponent<LumoCoin>();
        GameObject* mesh = PickupLooks::Coin(*c);
        coin->coin = mesh;
        coin->boardIndex = Board("coin", seg, at, item.x);
        spin->parts.emplace_back(mesh);
    }
}

// Broken is captured by value because the returned builder outlives this call.
ItemBuilder Heart(bool broken) {
    return [broken](GameObject& go, const LevelItem& item, PathSegment& seg) {
        auto* box = go.AddComponent<BoxCollider>(Vec3(1.3f, 1.8f, 1.2f), true);
        box->center = {0, 1.1f, 0};
        auto* spin = go.AddComponent<PickupSpin>();
        spin->degreesPerSecond = 90;
        // Phase shifts the bob but not the turn, so hearts at different distances need not rise
        // and fall together.
        spin->phase = item.at;
        auto* h = go.AddComponent<CollectHeart>();
        h->brokenHeart = broken;
        for (int i = 0; i < HeartModels::kCount; ++i) h->heartModels.push_back(HeartModels::MakeTemplate(i));
        h->heartParticles = PickupLooks::HeartSparkles();
        h->boardIndex = Board(broken ? "brokenHeart" : "heart", seg, item.at, item.x);
        // The model itself comes in CollectHeart::Awake, when the segment wakes up.
    };
}

void MysteryBox(GameObject& go, const LevelItem& item, PathSegment& seg) {
    auto* box = go.AddComponent<BoxCollider>(Vec3(1.4f, 1.8f, 1.4f), true);
    box->center = {0, 0.9f, 0};
    auto* m = go.AddComponent<CollectMysteryBox>();
    GameObject* look = PickupLooks::MysteryBox(go);
    m->box = look;
    auto* spin = go.AddComponent<PickupSpin>();
    spin->degreesPerSecond = 45;
    spin->bob = 0.12f;
    // Only the inner object turns and bobs, about height 0 within its already raised parent. Since
    // m->box is that parent, hiding it hides both.
    if (GameObject* inner = look->Find("BoxSpin")) spin->parts.emplace_back(inner);
    m->boardIndex = Board("mysteryBox", seg, item.at, item.x);
}

void Chest(GameObject& go, const LevelItem& item, PathSegment& seg) {
    auto* box = go.AddComponent<BoxCollider>(Vec3(1.8f, 1.6f, 1.2f), true);
    box->center = {0, 0.8f, 0};
    auto* c = go.AddComponent<CoinsChest>();
    PickupLooks::Chest look = PickupLooks::CoinsChest(go);
    c->chestBase = look.base;
    c->chestLid = look.lid;
    c->glowParticles = look.glow;
    c->addCoins = int(Param(item, "coins", 20, 0, 100000));
    c->boardIndex = Board("coinChest", seg, item.at, item.x);
}

}  // namespace

void LevelPickups::Awake() {
    Instance = this;
    scene().System<ConsoleRegistry>().AddKey(
        "pickups",
        [this]() -> nlohmann::json {
            nlohmann::json items = nlohmann::json::array();
            nlohmann::json taken = nlohmann::json::object();
            int byPet = 0;
            for (const Entry& e : entries) {
                items.push_back({{"kind", e.kind},
                                 {"segment", e.segment},
                                 {"distance", std::round(double(e.distance) * 100.0) / 100.0},
                                 {"lane", std::round(double(e.x) * 100.0) / 100.0},
                                 {"taken", e.taken},
                                 {"by", e.by}});
                // Adds the kind at 0 on first sight, so kinds with nothing taken still appear in
                // the totals.
                if (!taken.contains(e.kind)) taken[e.kind] = 0;
                if (e.taken) taken[e.kind] = taken[e.kind].get<int>() + 1;
                byPet += e.taken && e.by == "Pet";
            }
            return {{"count", entries.size()}, {"taken", taken}, {"byPet", byPet}, {"items", items}};
        },
        this);
}

void LevelPickups::OnDestroy() {
    // A newer board may have replaced this one already, and its registration must survive.
    if (Instance == this) Instance = nullptr;
}

int LevelPickups::Add(const std::string& kind, const PathSegment& segment, float at, float x) {
    GameObject* root = segment.gameObject() ? segment.gameObject()->parent() : nullptr;
    // The segment's parent stands for the level: a different parent drops the old entries and
    // indices start again from 0. Within a level entries are only appended, because pickups hold
    // positions in this list.
    if (root != levelRoot_.Get()) {
        entries.clear();
        levelRoot_ = root;
    }
    Entry e;
    e.kind = kind;
    e.segment = segment.index;
    // A segment that starts at 120 with a pickup 8 along it gives 128.
    e.distance = segment.startDistance + at;
    e.x = x;
    entries.push_back(std::move(e));
    return int(entries.size()) - 1;
}

void LevelPickups::Taken(int index, const std::string& by) {
    LevelPickups* self = Instance;
    // Lets a pickup built without a board pass its -1 here with no effect.
    if (!self || index < 0 || index >= int(self->entries.size())) return;
    self->entries[size_t(index)].taken = true;
    self->entries[size_t(index)].by = by;
}

void LevelPickups::Install(LevelGenerator& gen) {
    // One coinLine item becomes a separate "coin" entry for each coin, so the board's kinds differ
    // from these keys.
    gen.itemBuilders["coinLine"] = CoinLine;
    gen.itemBuilders["heart"] = Heart(false);
    gen.itemBuilders["brokenHeart"] = Heart(true);
    gen.itemBuilders["mysteryBox"] = MysteryBox;
    gen.itemBuilders["coinChest"] = Chest;
}

}  // namespace lumo
