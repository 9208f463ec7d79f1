#pragma once
#include "platform/scene/scene.h"

namespace lumo {

// The nine looks of the heart pickups: classic, candy, golden, crystal, winged, rainbow, balloon,
// twin and starry. Each is about 1.2 units across, centred on its origin and facing +z.
class HeartModels {
  public:
    static constexpr int kCount = 9;

    // "Heart0".."Heart8"; an id out of range builds the classic heart (with a log line).
    static Template MakeTemplate(int id);
    static void Build(GameObject& root, int id);
};

}  // namespace lumo
