#include "game/screens/ui_level_up.h"
#include "game/screens/ui_relationships_mgr.h"
#include "game/ui/screens.h"

#include "game/core/game_manager.h"

namespace lumo {

// One line a screen. A subsystem that builds its real screen replaces its PlaceholderScreen line
// with its own template (and includes its header above); UIManager does the rest.
ScreenSlots DefaultScreens() {
    ScreenSlots s;
    s.loading = LoadingScreenTemplate();
    s.start = StartScreenTemplate();
    s.playing = PlayingScreenTemplate();
    s.levelEnd = LevelEndScreenTemplate();
    // The character shop leads on to the relationships and the gallery.
    s.shop =
        PlaceholderScreen("ShopScreen", "Screens/Characters", false,
                          {{"openRelationships", "Screens/Relationships", &GameManager::UIOpenRelationships},
                           {"openAnimatinos", "Screens/Animations", &GameManager::UIOpenAnimations}});
    s.shopDecor = PlaceholderScreen("DecorShopScreen", "Screens/Hearts");
    s.petShop = PlaceholderScreen("PetShopScreen", "Screens/Pets");
    s.relationships = RelationshipsScreenTemplate();
    s.animations = PlaceholderScreen("AnimationsScreen", "Screens/Animations");
    return s;
}

}  // namespace lumo
