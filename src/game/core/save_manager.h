#pragma once
#include <vector>

#include "platform/scene/component.h"

namespace lumo {

// Announces that saved progress can be loaded (once, after every listener of GameCanBeLoaded has
// been added), restores the pet and heart-model choices, and writes the roster.
class SaveManager : public Component {
public:
    static SaveManager* Instance;

    std::vector<int> purchasedPets;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InvokeLoaded();
    static void SaveCharactersInfo();
};

}  // namespace lumo
