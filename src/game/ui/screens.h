#pragma once
#include <string>
#include <vector>

#include "platform/events/event.h"

#include "platform/scene/scene.h"

namespace lumo {

// The screen templates of the UI shell. Each builds its layout from assets/ui/<name>.json and adds
// the components the layout cannot express; a part the file lacks is made with a default place.
Template LoadingScreenTemplate();
Template StartScreenTemplate();
Template PlayingScreenTemplate();
// A screen still to be built by its own subsystem: a title and one button. Its button (object
// name "back") raises UIOpenStart, or with `next` LevelLoadNext (the level end must move on).
// `links` adds buttons that open further screens: object name, label term, the hub event raised.
struct ScreenLink {
    std::string name, term;
    Event<>* raise = nullptr;
};
Template PlaceholderScreen(const std::string& name, const std::string& titleTerm, bool next = false,
                           std::vector<ScreenLink> links = {});
// The floating name above a character.
Template CharNameTemplate();
// The screen container "UIs" with its persistent layer (settings panel, level control layer,
// frame-rate readout) and the UIManager that switches the screens of ScreenSlots().
Template UIManagerTemplate();

// The templates UIManager shows; see screen_registry.cpp for how a real screen takes a slot.
struct ScreenSlots {
    Template loading, start, playing, levelEnd, shop, shopDecor, petShop, relationships, animations;
};
ScreenSlots DefaultScreens();

// Pictures the screens use beyond the engine's own icons ("ui/hand", "ui/paw", "ui/shirt",
// "ui/restart"); registered once.
void RegisterScreenPictures();

}  // namespace lumo
