#pragma once
#include <string_view>

namespace lumo {

class GameObject;
class Scene;

// The game's way to make a sound: one play of a named effect on the current scene's audio, and a
// feedback sequence at an object. Both do nothing while the scene has no audio or feedbacks (a bare
// test scene) or when `at` is null.
void PlaySound(std::string_view name, float pitch = 1.0f, float volume = 1.0f);
void PlayFeedbacks(GameObject* at, std::string_view sequenceName);

// Puts the audio facility and the feedback sequences into the scene with the game's content:
// the effects of assets/sounds.json, the music and assets/feedbacks.json.
void InstallSound(Scene& scene);

}  // namespace lumo
