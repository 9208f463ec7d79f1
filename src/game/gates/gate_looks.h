#pragma once
#include "platform/core/ref.h"

namespace lumo {

class GameObject;
class RelationshipCard;
class TextRenderer3D;
class Transform;

// The parts of one gate's look that its behaviour switches and fills.
struct GateLook {
    GameObject* red = nullptr;
    GameObject* blue = nullptr;
    GameObject* yellow = nullptr;
    GameObject* green = nullptr;
    TextRenderer3D* caption = nullptr;
    Transform* objectInserter = nullptr;
    Transform* rotateObject = nullptr;  // inside objectInserter: hiding the holder hides the gift
    Transform* npcInserter = nullptr;
    Transform* cardAnchor = nullptr;  // the point the card floats over
};

// A gate frame `width` wide standing on the gate's origin and facing the runner (-z): four
// coloured frames (all hidden until the gate is set up), the caption on its lintel, the gift
// holders at its middle and the companion's place in its opening.
GateLook AddGateLook(GameObject& gate, float width);

// The relationship card of a character gate, floating over `anchor` on the screen; hidden until
// the gate offers a companion.
Ref<RelationshipCard> AddGateCard(GameObject& gate, Transform* anchor);

}  // namespace lumo
