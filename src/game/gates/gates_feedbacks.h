#pragma once
#include <string>

namespace lumo {

class GameObject;

// Plays a gate's feedback sequence by name at an object (sound, haptics, particles as the
// sequence's data says); nothing happens while no sequence player is in the scene.
void PlayGateFeedbacks(GameObject* at, const std::string& sequence);

}  // namespace lumo
