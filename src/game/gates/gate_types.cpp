/*
 * Gives each gate type its enumerator's name as text, and "?" for a value outside the three.
 */
#include "game/gates/gate_types.h"

namespace lumo {

const char* GateTypeName(GateType type) {
    switch (type) {
        case GateType::CharacterGate:
            return "CharacterGate";
        case GateType::ObjectGate:
            return "ObjectGate";
        case GateType::TypeGate:
            return "TypeGate";
    }
    return "?";
}

}  // namespace lumo
