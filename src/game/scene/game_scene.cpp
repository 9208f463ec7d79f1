#include "game/scene/game_scene.h"

// --- subsystem headers (one block each) ---
// core
#include "game/core/game_manager.h"
#include "game/core/game_services_manager.h"
#include "game/core/save_manager.h"
#include "game/core/sound.h"
#include "game/services/ads_manager.h"
#include "game/services/ads_overlay.h"
// ui
#include "game/ui/popup_view.h"
#include "game/ui/screens.h"
// characters
#include "game/characters/characters_manager.h"
#include "game/characters/roster_loader.h"
// run
#include "game/run/run_assembly.h"
// pickups, pets, mystery items
#include "game/pets/pet_assembly.h"
#include "game/pickups/level_pickups.h"
#include "game/shop/mystery_items.h"
#include "game/shop/shops_assembly.h"
#include "platform/path/level_generator.h"
// finishes
#include "game/finishes/finish_assembly.h"
// gates
#include "game/gates/gates_assembly.h"
// settings
#include "game/settings/settings_manager.h"
// presentation
#include "game/characters/character_icon.h"
#include "game/characters/character_model.h"
#include "game/presentation/anim_showcase.h"
#include "game/presentation/particles_manager.h"
#include "platform/text/text_layout.h"

namespace lumo {

void BuildGameScene(Scene& scene) {
    // --- core: GameManager and the hub come first ---
    scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
    scene.CreateGameObject("GameServicesManager")->AddComponent<GameServicesManager>();
    scene.CreateGameObject("AdsManager")->AddComponent<AdsManager>();

    // --- sound: effects, music, feedback sequences (before anything that hooks into them) ---
    InstallSound(scene);

    // --- ui: screens, popup ---
    scene.Instantiate(PopupTemplate());
    scene.Instantiate(UIManagerTemplate());
    scene.Instantiate(AdsOverlayTemplate());

    // --- characters: roster and relationships ---
    scene.Instantiate(Template{"CharactersManager", [](GameObject& go) {
                                   go.AddComponent<CharactersManager>()->_characters = RosterLoader::Load();
                               }});

    // --- run: level path, runner, cameras ---
    BuildRunObjects(scene);

    // --- pickups on the path, the pet beside the runner, the mystery card strip ---
    scene.CreateGameObject("LevelPickups")->AddComponent<LevelPickups>();
    if (LevelGenerator* gen = LevelGenerator::Instance) LevelPickups::Install(*gen);
    BuildPet(scene);
    BuildShops(scene);
    scene.Instantiate(MysteryItemsTemplate());

    // --- finishes: the end group, the gun, the balloon, the multiplier blocks ---
    scene.CreateGameObject("Finishes")->AddComponent<FinishAssembly>();

    // --- gates: catalogue, wish, the gate groups of the level file ---
    BuildGatesObjects(scene);

    // --- settings: the stored choices applied once (after the sound and the cameras exist) ---
    scene.CreateGameObject("SettingsManager")->AddComponent<SettingsManager>();

    // --- presentation: effects, animation ---
    scene.CreateGameObject("ParticlesManager")->AddComponent<ParticlesManager>();
    // Labels measure with the real fonts in every mode, so layouts (and taps by position) agree
    // between headless runs and drawn ones.
    TextLayout::InstallAsLabelMeasure();
    CharacterModel::Install();
    scene.CreateGameObject("CharacterIcons")->AddComponent<CharacterIcon>();
    scene.CreateGameObject("AnimShowcase")->AddComponent<AnimShowcase>();

    // --- last: the saved game is loaded and the game starts ---
    scene.CreateGameObject("SaveManager")->AddComponent<SaveManager>();
}

}  // namespace lumo
