/*
 * Wires the finishes into the game scene and reports on them. Awake gives the runner the end-group
 * template, installs the item builders, warns about levels whose block rows do not fit their
 * finish, and registers the console keys and commands. The runner and the level generator must
 * exist by then, as a missing one is skipped and not tried again here. The console callbacks look
 * up the live finish through the Instance pointers when asked, so they keep working as finishes
 * come and go.
 */
#include "game/finishes/finish_assembly.h"

#include <algorithm>
#include <cstdio>

#include "game/core/game_manager.h"
#include "game/core/game_types.h"
#include "game/finishes/ballon_controller.h"
#include "game/finishes/change_multiplier.h"
#include "game/finishes/end_group_controller.h"
#include "game/finishes/finish_builders.h"
#include "game/finishes/finish_math.h"
#include "game/finishes/gun_finish.h"
#include "game/finishes/score_multipliers.h"
#include "game/presentation/character_animations.h"
#include "game/run/camera_manager.h"
#include "game/run/character_controller.h"
#include "game/run/run_tuning.h"
#include "platform/anim/animator.h"
#include "platform/app/console_registry.h"
#include "platform/core/log.h"
#include "platform/path/level_generator.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace lumo {

namespace {

// A missing key and a value that is not a number, such as the text "12", both give the fallback.
float Param(const LevelItem& item, const char* key, float fallback) {
    auto it = item.params.find(key);
    return it != item.params.end() && it->is_number() ? it->get<float>() : fallback;
}

// The flags are tested in order of priority, so one still set further down does not matter: a gun
// that has landed reads as landed even if flying is true. A popped balloon reads as landed once
// the level is finished.
const char* PhaseName() {
    if (GameManager::finishType == FinishType::Gun) {
        GunFinish* g = GunFinish::Instance;
        if (!g) return "none";
        if (g->loadingGun) return "loading";
        if (g->landed) return "landed";
        if (g->flying) return "flying";
        return "none";
    }
    if (GameManager::finishType == FinishType::Ballon) {
        BallonController* b = BallonController::Instance;
        if (!b) return "none";
        if (b->inflating) return "inflating";
        if (b->moving) return "moving";
        if (b->popped) return GameManager::gameState == GameState::LevelFinished ? "landed" : "popped";
        return "none";
    }
    return "none";
}

std::string AnimState(const Ref<CharacterAnimations>& a) {
    CharacterAnimations* d = a.Get();
    Animator* an = d ? d->animator() : nullptr;
    // The driver may not have found its Animator yet, so it is asked to do so before giving up. An
    // empty text means no model, driver or animator.
    if (d && !an) {
        d->DefineReferences();
        an = d->animator();
    }
    return an ? an->CurrentStateName() : "";
}

}  // namespace

void FinishAssembly::Awake() {
    if (CharacterController* cc = CharacterController::Instance) cc->endGroupTemplate = &EndGroupTemplate();
    const float width = RunFloat("run.platformWidth", 6.0f, 0.5f, 100.0f);
    if (LevelGenerator* gen = LevelGenerator::Instance) {
        FinishBuilders::Install(*gen, width);
        const float speed = RunFloat("finish.balloonSpeed", 3.5f, 0.1f, 100.0f);
        // A level with faults is logged, numbered from 1, and left unchanged.
        for (size_t i = 0; i < gen->levels.levels.size(); ++i)
            for (const std::string& e : CheckLevel(gen->levels.levels[i], gen->segmentLength(), speed))
                LogWarn("levels.json: level %d \"%s\": %s", int(i) + 1, gen->levels.levels[i].name.c_str(),
                        e.c_str());
    }
    RegisterConsole();
}

// Walks the segments with start as the distance from the level's beginning, counting each as
// segLen long. An item at 4 in the third segment of 20 lies at 2 x 20 + 4 = 44.
std::vector<std::string> FinishAssembly::CheckLevel(const LevelDesc& level, float segLen,
                                                    float balloonSpeed) {
    std::vector<std::string> out;
    bool gun = false, balloon = false;
    // The span starts inside out, so the first row of blocks sets both ends.
    float finishStart = 0, blocksFrom = 1e9f, blocksTo = -1e9f;
    int blocks = 0;
    float start = 0;
    for (const SegmentDesc& s : level.segments) {
        for (const LevelItem& it : s.items) {
            if (it.type == "gunFinish" || it.type == "balloonFinish") {
                (it.type == "gunFinish" ? gun : balloon) = true;
                finishStart = start;
            }
            if (it.type == "multiplierBlocks") {
                // Defaults and limits must match those in FinishBuilders::Blocks, or the check
                // would judge a row other than the one that is built. With the defaults a row is
                // 12 x 2.6 = 31.2 units long.
                int n = std::clamp(int(Param(it, "count", 12)), 1, 40);
                float spacing = std::clamp(Param(it, "spacing", 2.6f), 0.5f, 20.0f);
                blocks += n;
                blocksFrom = std::min(blocksFrom, start + it.at);
                blocksTo = std::max(blocksTo, start + it.at + float(n) * spacing);
            }
        }
        start += segLen;
    }
    if (gun && blocks < 10) {
        char e[128];
        std::snprintf(e, sizeof e,
                      "%d multiplier blocks, fewer than the 10 the gun can aim at; it lands on the last",
                      blocks);
        out.emplace_back(e);
    }
    if (balloon) {
        // The runner stops at 0.55 of the finish segment; the ride lasts 2 to 9.5 s.
        float from = finishStart + 0.55f * segLen + 2.0f * balloonSpeed;
        // After the loop, start is the level's full length, which caps the ride. With segments of
        // 20, a speed of 3.5 and the finish segment beginning at 40, from is 40 + 11 + 7 = 58 and
        // to is 40 + 11 + 33.25 = 84.25, or 80 in a level of four segments. The blocks must cover
        // that span.
        float to = std::min(finishStart + 0.55f * segLen + 9.5f * balloonSpeed, start);
        if (blocks == 0 || blocksFrom > from || blocksTo < to)
            out.emplace_back("the multiplier blocks do not lie under every point where the balloon can pop");
    }
    return out;
}

void FinishAssembly::RegisterConsole() {
    ConsoleRegistry& reg = scene().System<ConsoleRegistry>();
    reg.AddKey(
        "finish",
        [] {
            nlohmann::json j;
            j["kind"] = FinishTypeName(GameManager::finishType);
            j["phase"] = PhaseName();
            int chosen = -1, landed = -1, number = 0, blocks = 0;
            float heartSize = 0, time = 0;
            int heartsSent = 0;
            if (GunFinish* g = GunFinish::Instance) {
                // The aimed block is reported while the gun loads or the pair flies; afterwards
                // this is -1, and the block that was hit tells the result.
                chosen = g->loadingGun || g->flying ? g->chosenBlock : -1;
                if (g->heart) heartSize = g->heart->transform().localScale().x;
                time = g->journeyTime;
                heartsSent = g->heartsSent;
                blocks = int(g->multipliers.size());
            }
            if (GameManager::finishType == FinishType::Ballon)
                if (BallonController* b = BallonController::Instance) {
                    if (GameObject* h = b->heart.Get()) heartSize = h->transform().localScale().x;
                    time = b->flightTime;
                    heartsSent = b->heartsSent;
                }
            // The blocks are children of the row's object, so the parent of the hit block leads to
            // its ScoreMultipliers. The place in the row is found by comparing objects, while the
            // number comes from the block's name.
            if (CharacterController* cc = CharacterController::Instance)
                if (GameObject* hit = cc->multiplierHit.Get()) {
                    FinishMath::ParseBlockMultiplier(hit->name, number);
                    if (GameObject* rowGo = hit->parent())
                        if (auto* row = rowGo->GetComponent<ScoreMultipliers>()) {
                            blocks = int(row->multipliers.size());
                            for (size_t i = 0; i < row->multipliers.size(); ++i)
                                if (row->multipliers[i].Get() == hit) landed = int(i);
                        }
                }
            j["chosenBlock"] = chosen;
            j["block"] = landed;
            j["number"] = number;
            j["blocks"] = blocks;
            j["heartSize"] = heartSize;
            j["time"] = time;
            j["heartsSent"] = heartsSent;
            return j;
        },
        this);
    reg.AddKey(
        "endGroup",
        [] {
            EndGroupController* g = EndGroupController::Instance;
            if (!g) return nlohmann::json(nullptr);
            nlohmann::json j;
            j["names"] = {g->c1.characterName, g->c2.characterName};
            j["status"] = RelationshipStatusName(g->currentRelationship.status);
            j["pose"] = g->pose;
            j["feedback"] = g->playingFeedback == PoseFeedback::hearts    ? "hearts"
                            : g->playingFeedback == PoseFeedback::friends ? "friends"
                                                                          : "none";
            j["newStatus"] = g->newStatus;
            j["anim1"] = AnimState(g->anim1);
            j["anim2"] = AnimState(g->anim2);
            j["models"] = int(bool(g->char1)) + int(bool(g->char2));
            return j;
        },
        this);
    // endGroupPose STATUS: the live end group plays that status (as the gallery's buttons ask),
    // seen through the level-end close-up.
    reg.AddCommand(
        "endGroupPose",
        [](const std::vector<std::string>& args, const std::string&) -> std::string {
            RelationshipStatus status;
            if (args.size() != 1 || !ParseRelationshipStatus(args[0], status))
                return "endGroupPose wants a status";
            EndGroupController* g = EndGroupController::Instance;
            if (!g) return "no end group";
            // The usual limit applies: a status above the pair's own is refused with a toast
            // unless cheats are on.
            g->PlayRelationshipAnim(status, true);
            if (CameraManager* cams = CameraManager::Instance) cams->ShopCam(true, 20);
            return "";
        },
        this);
    reg.AddCommand(
        "showUpgrades",
        [this](const std::vector<std::string>& args, const std::string&) -> std::string {
            return ShowUpgrades(args.empty() || args[0] != "off");
        },
        this);
}

// Removing the old strip first keeps repeated calls from stacking buttons, and is all that turning
// them off has to do.
std::string FinishAssembly::ShowUpgrades(bool on) {
    // Where the start screen will hold them; until it does, a strip of its own at the bottom.
    if (GameObject* old = scene().Find("UpgradeButtons")) scene().Destroy(old);
    if (!on) return "";
    GameObject* root = scene().CreateGameObject("UpgradeButtons");
    root->AddComponent<Canvas>()->sortingOrder = 30;
    // The positions are 340 units apart and a button is 300 wide, which leaves 40 between the two.
    CreateUpgradeButton(*root, Multiplier::hearts, {0.5f, 0}, {-170, 330});
    CreateUpgradeButton(*root, Multiplier::coins, {0.5f, 0}, {170, 330});
    return "";
}

}  // namespace lumo
