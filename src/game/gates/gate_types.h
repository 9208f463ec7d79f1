#pragma once
#include <string>
#include <vector>

namespace lumo {

enum class GateType : int { CharacterGate = 0, ObjectGate = 1, TypeGate = 2 };

const char* GateTypeName(GateType type);

// One entry of the gate catalogue, copied whole into the gate that shows it.
struct Gate {
    std::string type;  // a label for people reading the catalogue; the game ignores it
    int id = 0;        // for a type gate: the category it opens, 0 food, 1 sports, 2 music
    bool dontSpin = false;
    std::vector<std::string> props;  // gift model names (GiftModels); one is shown per activation
};

}  // namespace lumo
