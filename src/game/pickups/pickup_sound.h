#pragma once
#include <string_view>

namespace lumo {

class GameObject;

// Sounds and feedback sequences of the pickups, pets and card strip, in one place.
void PickupSound(std::string_view name, float pitch = 1.0f, float volume = 1.0f);
void PickupFeedbacks(GameObject* at, std::string_view sequenceName);

}  // namespace lumo
