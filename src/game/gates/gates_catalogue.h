#pragma once
#include <string>
#include <vector>

#include "game/gates/gate_types.h"

namespace lumo {

// What the gates can offer: the three category gates and the gifts of each category.
struct GatesCatalogue {
    std::vector<Gate> typeGates;
    std::vector<Gate> foodGates;
    std::vector<Gate> sportsGates;
    std::vector<Gate> musicGates;

    // The catalogue the game ships with, for when assets/gates.json cannot be used.
    static GatesCatalogue BuiltIn();
    // Reads assets/gates.json. A bad record is reported ("gates.json: musicGates record 2: ...")
    // and left out; a list left with fewer than three records, or a file that cannot be read,
    // falls back to the built-in lists.
    static GatesCatalogue Load();
    static GatesCatalogue Parse(const std::string& text);

    static constexpr int kMinRecords = 3;
    // Gates are picked from these lists every group; a runaway file must not make them huge.
    static constexpr int kMaxRecords = 100;   // a list
    static constexpr int kMaxTypeBytes = 64;  // a record's type name
};

}  // namespace lumo
