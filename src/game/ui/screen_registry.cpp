#include "game/screens/animations_manager.h"
#include "game/screens/ui_level_up.h"
#include "game/screens/ui_relationships_mgr.h"
#include "game/shop/item_shops.h"
#include "game/shop/shop_manager.h"
#include "game/ui/screens.h"

namespace lumo {

// One line a screen. A subsystem that builds its real screen replaces its PlaceholderScreen line
// with its own template (and includes its header above); UIManager does the rest.
ScreenSlots DefaultScreens() {
    ScreenSlots s;
    s.loading = LoadingScreenTemplate();
    s.start = StartScreenTemplate();
    s.playing = PlayingScreenTemplate();
    s.levelEnd = LevelEndScreenTemplate();
    s.shop = ShopScreenTemplate();
    s.shopDecor = DecorShopScreenTemplate();
    s.petShop = PetShopScreenTemplate();
    s.relationships = RelationshipsScreenTemplate();
    s.animations = AnimationsScreenTemplate();
    return s;
}

}  // namespace lumo
