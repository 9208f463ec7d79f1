/*
 * Puts together a small running game for a test. Build() fills a roster and creates the
 * GameManager, the popup and the CharactersManager in one Scene; Load() then fires the event on
 * which the manager reads its saved progress, so a test writes saved data into store() between the
 * two calls. The service fakes record what the game asks of them, and Unlocked() and
 * LastProgress() search those records.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/characters/characters_manager.h"
#include "game/core/game_manager.h"
#include "game/ui/popup.h"
#include "game/ui/popup_view.h"
#include "platform/app/main_loop.h"
#include "platform/core/log.h"
#include "platform/services/fakes.h"
#include "platform/services/services.h"
#include "platform/storage/storage.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace lumo::test {

// GameManager, the popup and a CharactersManager on a roster made to measure; progress lives in
// the scene's in-memory store.
struct CharactersWorld {
    struct Spec {
        std::string name;
        Gender gender = Gender::Female;
        bool noKiss = false;
    };

    Scene scene;
    // Constructed from scene, so it has to be declared after it.
    MainLoop loop{scene};
    GameManager* gm = nullptr;
    CharactersManager* cm = nullptr;
    ServiceFakes fakes;
    int saveCards = 0, newStatus = 0;

    static std::vector<Spec> Names(int n) {
        static const char* names[] = {"Anna", "Bert", "Cleo", "Dino", "Elsa", "Fabi", "Gina", "Hugo"};
        std::vector<Spec> out;
        // Even positions are female and odd ones male: Names(3) gives Anna, Bert and Cleo as F, M,
        // F. The table ends at eight names, so n must not exceed 8.
        for (int i = 0; i < n; ++i) out.push_back({names[i], i % 2 ? Gender::Male : Gender::Female, false});
        return out;
    }

    void Build(const std::vector<Spec>& roster, int skins = 4) {
        fakes = scene.System<Services>().UseFakes();
        gm = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
        scene.Instantiate(PopupTemplate());
        std::vector<Character> chars;
        for (const Spec& s : roster) {
            Character c;
            c.characterName = s.name;
            c.gender = s.gender;
            c.noKiss = s.noKiss;
            c.CharacterIcon = "portrait_" + s.name;
            c.instagramLink = "https://example.org/lumo/" + s.name;
            for (int k = 0; k < skins; ++k)
                c.characterModels.push_back(Template{s.name + std::to_string(k), nullptr});
            chars.push_back(c);
        }
        // The lambda holds chars by reference, so it has to run before Build() returns.
        scene.Instantiate(Template{"CharactersManager", [&](GameObject& go) {
                                       go.AddComponent<CharactersManager>()->_characters = chars;
                                   }});
        cm = CharactersManager::Instance;
        // The handlers capture this, so the world must stay at its address while these events can
        // fire.
        GameManager::SaveCard.Add(nullptr, [this] { ++saveCards; });
        GameManager::NewRelationshipStatus.Add(nullptr, [this] { ++newStatus; });
    }
    std::vector<std::string> Unlocked() const {
        std::vector<std::string> ids;
        for (const auto& c : fakes.gameServices->calls)
            if (c.name == "UnlockAchievement") ids.push_back(c.args.get<std::string>());
        return ids;
    }
    // Gives -1 until progress has been reported, a value no percentage takes.
    float LastProgress() const {
        const ServiceCall* c = fakes.gameServices->Last("AchievementProgress");
        return c ? c->args["percent"].get<float>() : -1.0f;
    }
    void Load() { GameManager::GameCanBeLoaded.Invoke(); }
    KeyValueStore& store() { return scene.System<Storage>().values(); }
    Popup& popup() { return *Popup::Instance; }
    void RunFor(float seconds) {
        // Adding 0.5 rounds to whole frames: 0.6 s gives int(36.5) = 36 steps of 1/60 s.
        for (int i = 0; i < int(seconds * 60.0f + 0.5f); ++i) loop.Frame(1.0f / 60);
    }
    CharacterRelationship& Rel(int i) { return cm->_allRelationships[size_t(i)]; }
};

struct CharactersFixture : ::testing::Test, CharactersWorld {};

}  // namespace lumo::test
