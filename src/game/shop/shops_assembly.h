#pragma once

namespace lumo {

class Scene;

// What the shops need beyond their screens: the pictures of the pets and heart looks, the pet
// view aimed at the pet, and the console keys `shop`, `pets` and `heartModels`.
void BuildShops(Scene& scene);

}  // namespace lumo
