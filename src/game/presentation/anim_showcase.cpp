/*
 * Builds a stage with its own floor and camera, away from the level, and puts models on it at the
 * request of console commands. A show method clears what stood there with StageOff, places models,
 * starts their animation and aims the camera, while animate and playAs work on what is already
 * present. What is put on show is recorded in shown_, which the stage key, Animate and StageOff
 * walk. The methods behind the commands answer with an empty string on success and a message
 * otherwise. Pointers from Find lead into roster_, which is refilled only while empty, so they
 * stay good across later calls.
 */
#include "game/presentation/anim_showcase.h"

#include <cmath>
#include <cstdlib>

#include "game/characters/character_icon.h"
#include "game/characters/characters_manager.h"
#include "game/characters/roster_loader.h"
#include "game/presentation/character_animations.h"
#include "game/presentation/heart_models.h"
#include "game/presentation/pet_models.h"
#include "game/run/character_controller.h"
#include "platform/anim/animator.h"
#include "platform/app/console_registry.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/number_parse.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"

namespace lumo {

void AnimShowcase::Awake() {
    auto& con = scene().System<ConsoleRegistry>();
    // What the stage shows: each model and the animator state it plays.
    con.AddKey(
        "stage",
        [this]() {
            // References whose object is gone and objects without an Animator of their own are
            // left out of the list.
            nlohmann::json list = nlohmann::json::array();
            for (auto& r : shown_)
                if (GameObject* g = r.Get())
                    if (auto* a = g->GetComponent<Animator>())
                        list.push_back({{"name", g->name}, {"state", a->CurrentStateName()}});
            return list;
        },
        this);
    con.AddCommand(
        "showRoster",
        [this](const std::vector<std::string>& a, const std::string&) -> std::string {
            // Without an argument the skin stays 0. Text that does not parse ends the command
            // here, before ShowRoster clears the stage.
            int skin = 0;
            if (!a.empty() && !ParseInt(a[0], skin, 0)) return "showRoster wants a skin number, got " + a[0];
            return ShowRoster(skin);
        },
        this);
    con.AddCommand(
        "pose",
        [this](const std::vector<std::string>& a, const std::string&) -> std::string {
            if (a.empty()) return "pose needs a status: Strangers, Friends, BestFriends, Lovers or Married";
            // Missing names go on as empty strings, which Pose fills in from the roster; a single
            // name takes the first place.
            return Pose(a[0], a.size() > 1 ? a[1] : "", a.size() > 2 ? a[2] : "");
        },
        this);
    con.AddCommand(
        "showRun",
        [this](const std::vector<std::string>& a, const std::string&) {
            return ShowRun(a.empty() ? "" : a[0]);
        },
        this);
    con.AddCommand(
        "animate",
        [this](const std::vector<std::string>& a, const std::string&) -> std::string {
            if (a.size() < 2) return "animate needs a character name and a trigger";
            return Animate(a[0], a[1]);
        },
        this);
    con.AddCommand(
        "portraitSheet",
        [this](const std::vector<std::string>&, const std::string&) { return PortraitSheet(); }, this);
    con.AddCommand(
        "showPets",
        [this](const std::vector<std::string>& a, const std::string&) -> std::string {
            int animation = 0;
            if (!a.empty() && !ParseInt(a[0], animation))
                return "showPets wants an animation number, got " + a[0];
            return ShowPets(animation);
        },
        this);
    con.AddCommand(
        "showHearts", [this](const std::vector<std::string>&, const std::string&) { return ShowHearts(); },
        this);
    con.AddCommand(
        "playAs",
        [this](const std::vector<std::string>& a, const std::string&) -> std::string {
            // Null means either an empty roster or an unknown name, and the message below serves
            // both.
            const Character* c = a.empty() ? (Roster().empty() ? nullptr : &Roster()[0]) : Find(a[0]);
            if (!c) return "no character named '" + (a.empty() ? std::string() : a[0]) + "'";
            int skin = 0;
            if (a.size() > 1 && !ParseInt(a[1], skin, 0)) return "playAs wants a skin number, got " + a[1];
            // This command changes the runner, not the stage, so it needs a CharacterController
            // and leaves shown_ as it was.
            CharacterController* cc = CharacterController::Instance;
            if (!cc) return "no runner in the scene";
            cc->ShowCharacter(*c, skin);
            return "";
        },
        this);
    con.AddCommand(
        "showClips",
        [this](const std::vector<std::string>& a, const std::string&) -> std::string {
            if (a.empty()) return "showClips needs one to four triggers";
            return ShowClips(a);
        },
        this);
    con.AddCommand(
        "stageOff",
        [this](const std::vector<std::string>&, const std::string&) -> std::string {
            StageOff();
            return "";
        },
        this);
}

const std::vector<Character>& AnimShowcase::Roster() {
    // The manager's list comes first, and the roster is loaded here only when that is not set. The
    // result is kept, so later changes to the manager's list do not show; an empty result is asked
    // for again on the next call.
    if (roster_.empty())
        roster_ = CharactersManager::Characters ? *CharactersManager::Characters : RosterLoader::Load();
    return roster_;
}

const Character* AnimShowcase::Find(const std::string& name) {
    for (const Character& c : Roster())
        if (c.characterName == name) return &c;
    return nullptr;
}

// Returns the standing stage or builds one, so callers need no setup step. Floor and camera are
// made as its children, which lets StageOff name only the stage itself.
GameObject* AnimShowcase::Stage() {
    if (GameObject* s = stage_.Get()) return s;
    Scene& sc = scene();
    GameObject* s = sc.CreateGameObject("AnimStage");
    s->transform().SetPosition(stageOrigin);
    GameObject* floor = sc.CreateGameObject("Floor", s);
    ShapeParams shape;
    shape.kind = ShapeKind::Box;
    shape.size = {60, 1, 60};
    Material m;
    m.color = {0.98f, 0.86f, 0.9f, 1};
    m.color2 = {0.93f, 0.78f, 0.86f, 1};
    m.pattern = Pattern::Checker;
    m.tiling = {12, 12};
    // The box is 1 high and is lowered by half of that, which brings its top to the stage's height
    // 0, where the models are placed.
    floor->AddComponent<MeshRenderer>(shape, m)->offset = {0, -0.5f, 0};
    // Camera() looks this child up by name, so the two strings must stay the same.
    GameObject* cam = sc.CreateGameObject("StageCamera", s);
    auto* vc = cam->AddComponent<VirtualCamera>();
    vc->priority = 1000;
    vc->body = CameraBody::Fixed;
    stage_ = s;
    return s;
}

void AnimShowcase::Camera(Vec3 localPos, Vec3 localLookAt, float fov) {
    GameObject* s = Stage();
    GameObject* cam = s->Find("StageCamera");
    if (!cam) return;
    // The position is set first because LookAt turns the camera from where it stands. Both points
    // arrive in stage coordinates, and the target is converted to world space because the stage
    // lies at stageOrigin.
    cam->transform().SetLocalPosition(localPos);
    cam->transform().LookAt(s->transform().TransformPoint(localLookAt));
    if (auto* vc = cam->GetComponent<VirtualCamera>()) vc->fieldOfView = fov;
}

// Puts one model on the stage, building the stage if needed, and records it so that later commands
// can find and remove it. Gives null when the character has no model for the skin, so callers test
// the result before using it.
GameObject* AnimShowcase::Spawn(const Character& c, int skin, Vec3 localPos, float yaw) {
    GameObject* s = Stage();
    const Template* t = c.getModel(skin);
    if (!t) return nullptr;
    GameObject* m = scene().Instantiate(*t, s);
    m->transform().SetLocalPosition(localPos);
    m->transform().SetLocalEulerAngles({0, yaw, 0});
    shown_.push_back(m);
    return m;
}

void AnimShowcase::StageOff() {
    for (auto& r : shown_)
        if (GameObject* g = r.Get()) scene().Destroy(g);
    // Emptying the list and resetting the reference below make the next Stage call start afresh.
    // With nothing on show the whole method does nothing.
    shown_.clear();
    if (GameObject* s = stage_.Get()) scene().Destroy(s);
    stage_.Reset();
}

std::string AnimShowcase::ShowRoster(int skin) {
    StageOff();
    const auto& roster = Roster();
    int n = int(roster.size());
    const int perRow = 4;
    for (int i = 0; i < n; ++i) {
        int row = i / perRow, col = i % perRow;
        // Columns are 1.5 apart around the middle, and odd rows are shifted against even ones.
        // Character 5 is in row 1, column 1, so x = (1 - 1.5) * 1.5 + 0.4 = -0.35 and z = 6 - 3.3
        // = 2.7.
        float x = (float(col) - float(perRow - 1) * 0.5f) * 1.5f + (row % 2 == 1 ? 0.4f : -0.2f);
        float z = 6.0f - float(row) * 3.3f;
        // A yaw of 180 faces the camera, which stands at negative z.
        GameObject* m = Spawn(roster[size_t(i)], skin, {x, 0, z}, 180);
        if (auto* d = m ? m->GetComponent<CharacterAnimations>() : nullptr) {
            // Characters 0, 3, 6 and so on wave; the others get no trigger here.
            if (i % 3 == 0) d->Wave();
        }
    }
    Camera({0, 14.5f, -12.5f}, {0.1f, 0.6f, 1.4f}, 50);
    return "";
}

std::string AnimShowcase::Pose(const std::string& statusText, const std::string& name1,
                               const std::string& name2) {
    RelationshipStatus status;
    // The checks on status, roster and names come before StageOff, so a mistyped argument leaves
    // the present show standing.
    if (!ParseRelationshipStatus(statusText, status)) return "unknown status '" + statusText + "'";
    const auto& roster = Roster();
    if (roster.size() < 2) return "no roster";
    // The defaults are crossed: the first place takes roster entry 1 and the second takes entry 0,
    // so leaving out both names still gives two different entries.
    const Character* c1 = name1.empty() ? &roster[1] : Find(name1);
    const Character* c2 = name2.empty() ? &roster[0] : Find(name2);
    if (!c1 || !c2) return "no character named '" + (c1 ? name2 : name1) + "'";
    StageOff();
    // The status poses of the end group: distance from the middle, offsets along z, triggers.
    float d = 2.0f, o1 = 0;
    switch (status) {
        case RelationshipStatus::Strangers:
            d = 2.0f;
            break;
        case RelationshipStatus::Friends:
            d = 1.45f, o1 = -0.5f;
            break;
        case RelationshipStatus::BestFriends:
            d = 1.0f;
            break;
        case RelationshipStatus::Lovers:
            d = 1.2f;
            break;
        case RelationshipStatus::Married:
            d = 0.8f;
            break;
    }
    // Stage framing, not the end group's: both turn the same angle towards the camera so their
    // faces show, standing where their lines of sight still meet in the middle (hands and lips
    // still touch). Strangers wave from afar and touch nothing: they keep their distance and
    // turn further, or the far one's waving arm hides behind her head.
    const bool apart = status == RelationshipStatus::Strangers;
    // This angle is added to the quarter turn with which the two would face each other. At 22
    // degrees the yaws are 112 and -112, closer to the 180 that faces the camera.
    const float cheat = apart ? 60.0f : 22.0f;
    const float rad = glm::radians(cheat);
    // For Friends x is 1.45 * cos 22 = 1.34, so along the turned line of sight the middle is still
    // 1.45 away. Strangers stand the full 2 from it.
    const float x = apart ? d : d * std::cos(rad);
    GameObject* a = Spawn(*c1, 0, {-x, 0, o1}, 90 + cheat);
    GameObject* b = Spawn(*c2, 0, {x, 0, 0}, -90 - cheat);
    auto* da = a ? a->GetComponent<CharacterAnimations>() : nullptr;
    auto* db = b ? b->GetComponent<CharacterAnimations>() : nullptr;
    if (!da || !db) return "the models have no animation driver";
    // Decided once for the pair, so that both dance or both kiss.
    bool noKiss = c1->gender == c2->gender || c1->noKiss || c2->noKiss;
    // Each driver is given its own character's gender, because handshake, high five and kiss have
    // a girl's and a guy's trigger; a mixed pair plays one of each.
    for (auto [drv, c] : {std::pair{da, c1}, std::pair{db, c2}}) {
        switch (status) {
            case RelationshipStatus::Strangers:
                drv->Wave();
                break;
            case RelationshipStatus::Friends:
                drv->ShakeHands(c->gender);
                break;
            case RelationshipStatus::BestFriends:
                drv->HighFive(c->gender);
                break;
            case RelationshipStatus::Lovers:
                drv->Hug();
                break;
            case RelationshipStatus::Married:
                if (noKiss)
                    drv->Dance();
                else
                    drv->Kiss(c->gender);
                break;
        }
    }
    // Far enough back that both, heads and raised hands included, fit the narrow portrait frame
    // (dancers fling their arms out wider than anyone).
    const bool dancing = status == RelationshipStatus::Married && noKiss;
    const float fov = 40, halfWidth = x + (dancing ? 1.4f : 1.0f);
    // Distance at which halfWidth just fits a 540 by 960 frame with a vertical field of view of
    // 40. Half the width seen per unit of distance is tan 20 * 0.5625 = 0.205. A kissing pair has
    // x = 0.74 and halfWidth = 1.74, which gives about 8.5; a dancing pair needs 2.14 and so about
    // 10.5.
    const float back = halfWidth / (std::tan(glm::radians(fov * 0.5f)) * 540.0f / 960.0f);
    // In the touching poses the lines of sight cross at z = -d * sin(cheat), in front of the pair,
    // leaving the o1 shift aside. The camera aims halfway there.
    Camera({0, 3.4f, -back}, {0, 1.9f, -d * std::sin(rad) * 0.5f}, fov);
    return "";
}

std::string AnimShowcase::ShowRun(const std::string& name) {
    const auto& roster = Roster();
    const Character* c = name.empty() ? (roster.empty() ? nullptr : &roster[0]) : Find(name);
    if (!c) return "no character named '" + name + "'";
    StageOff();
    // Running towards the sun, so the face is lit.
    GameObject* m = Spawn(*c, 0, {0, 0, 0}, 180);
    auto* drv = m ? m->GetComponent<CharacterAnimations>() : nullptr;
    if (!drv) return "the model has no animation driver";
    drv->Run(true);
    Camera({-4.2f, 3.6f, -7.5f}, {0, 1.9f, 0}, 42);
    return "";
}

std::string AnimShowcase::ShowPets(int animation) {
    StageOff();
    // Must come after StageOff, which would destroy a stage fetched earlier.
    GameObject* s = Stage();
    for (int i = 0; i < PetModels::kCount; ++i) {
        GameObject* p = scene().Instantiate(PetModels::MakeTemplate(i), s);
        // Rows of three, centred, with later rows nearer the camera. Pet 4 is in column 1, row 1:
        // x = 0 and z = 3.2 - 1.8 = 1.4. The row number relies on i / 3 being an integer division.
        p->transform().SetLocalPosition({(float(i % 3) - 1.0f) * 1.6f, 0, 3.2f - float(i / 3) * 1.8f});
        p->transform().SetLocalEulerAngles({0, 200, 0});
        if (auto* a = p->GetComponent<Animator>()) a->SetInteger("animation", animation);
        shown_.push_back(p);
    }
    Camera({0, 6.5f, -6.5f}, {0, 0.2f, 1.3f}, 45);
    return "";
}

std::string AnimShowcase::ShowHearts() {
    StageOff();
    GameObject* s = Stage();
    for (int i = 0; i < HeartModels::kCount; ++i) {
        GameObject* h = scene().Instantiate(HeartModels::MakeTemplate(i), s);
        // The same three columns as the pets, but the rows go down in height: heart 3 begins the
        // second row at x = -1.7, y = 2.9.
        h->transform().SetLocalPosition({(float(i % 3) - 1.0f) * 1.7f, 4.6f - float(i / 3) * 1.7f, 0});
        // The outer columns are turned 12 degrees either way, giving yaws of 168, 180 and 192.
        h->transform().SetLocalEulerAngles({0, 180 + (float(i % 3) - 1.0f) * 12, 0});
        shown_.push_back(h);
    }
    Camera({0, 2.9f, -9.0f}, {0, 2.9f, 0}, 45);
    return "";
}

std::string AnimShowcase::ShowClips(const std::vector<std::string>& triggers) {
    StageOff();
    const auto& roster = Roster();
    if (roster.empty()) return "no roster";
    // At most four are shown, and further triggers are dropped without a message. The first two
    // stand left and right at z = 3, the next two at z = 0, so index 2 is at (-1.6, 0, 0).
    for (size_t i = 0; i < triggers.size() && i < 4; ++i) {
        Vec3 at{(i % 2 == 0 ? -1.0f : 1.0f) * 1.6f, 0, i < 2 ? 3.0f : 0.0f};
        // The remainder starts over from the first character when the roster has fewer entries
        // than there are triggers.
        GameObject* m = Spawn(roster[i % roster.size()], 0, at, 150);
        auto* a = m ? m->GetComponent<Animator>() : nullptr;
        if (!a) continue;
        // The sports loops are bools (background characters keep them on); the rest are triggers.
        const std::string& t = triggers[i];
        if (t == "Boxing" || t == "Baseball" || t == "Karate")
            a->SetBool(t, true);
        else
            a->SetTrigger(t);
    }
    Camera({0, 4.6f, -10.5f}, {0, 1.6f, 1.5f}, 42);
    return "";
}

std::string AnimShowcase::Animate(const std::string& name, const std::string& trigger) {
    for (auto& r : shown_) {
        GameObject* g = r.Get();
        // The object's name must start with the character's name and a slash. Searching backwards
        // from position 0 tests only the start, and the slash keeps "Cat" from matching "Cathy/".
        if (!g || g->name.rfind(name + "/", 0) != 0) continue;
        if (auto* a = g->GetComponent<Animator>()) a->SetTrigger(trigger);
        // The first match ends the search, so when a character is shown twice only the earlier
        // model is triggered.
        return "";
    }
    return "no character named '" + name + "' on the stage";
}

std::string AnimShowcase::PortraitSheet() {
    StageOff();
    // The sheet is given the scene and not the stage, so being listed in shown_ is what lets
    // StageOff remove it.
    shown_.push_back(CharacterIcon::ShowContactSheet(scene(), Roster()));
    return "";
}

}  // namespace lumo
