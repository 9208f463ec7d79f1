#pragma once
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace lumo {

class Button;
class RelationshipsPanel;

// The relationships screen: every relationship's card in the scrolling panel with the count of
// pairs found, and the buttons back to the start screen. Console: the key "relationshipsScreen"
// (`counter` as shown, `cards` in list order, `found`: the ids of the pairs found) while it shows.
class UIRelationshipsMgr : public Component {
  public:
    Ref<Button> backButton, homeButton;
    Ref<RelationshipsPanel> panel;

    void OnEnable() override;

  private:
    bool wired_ = false;
};

// The screen UIManager shows for UIOpenRelationships.
Template RelationshipsScreenTemplate();

}  // namespace lumo
