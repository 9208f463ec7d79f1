#include "game/ui/screens.h"

namespace lumo {

// One line a screen. A subsystem that builds its real screen replaces its PlaceholderScreen line
// with its own template (and includes its header above); UIManager does the rest.
ScreenSlots DefaultScreens() {
    ScreenSlots s;
    s.loading = LoadingScreenTemplate();
    s.start = StartScreenTemplate();
    s.playing = PlayingScreenTemplate();
    s.levelEnd = PlaceholderScreen("LevelEndScreen", "Screens/Level complete!", true);
    s.shop = PlaceholderScreen("ShopScreen", "Screens/Characters");
    s.shopDecor = PlaceholderScreen("DecorShopScreen", "Screens/Hearts");
    s.petShop = PlaceholderScreen("PetShopScreen", "Screens/Pets");
    s.relationships = PlaceholderScreen("RelationshipsScreen", "Screens/Relationships");
    s.animations = PlaceholderScreen("AnimationsScreen", "Screens/Animations");
    return s;
}

}  // namespace lumo
