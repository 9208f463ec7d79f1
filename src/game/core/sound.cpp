/*
 * Passes sound and feedback requests to the current scene's systems, looked up at each call, and
 * fills those systems with content when a scene is set up.
 */
#include "game/core/sound.h"

#include "platform/audio/audio.h"
#include "platform/camera/camera_shake.h"
#include "platform/core/assets.h"
#include "platform/feedback/feedbacks.h"
#include "platform/scene/scene.h"

namespace lumo {

void PlaySound(std::string_view name, float pitch, float volume) {
    Scene* scene = Scene::Current();
    if (!scene) return;
    // The braces take volume before pitch, the reverse of this function's own parameters.
    if (auto* audio = scene->FindSystem<Audio>()) audio->Play(name, {volume, pitch});
}

void PlayFeedbacks(GameObject* at, std::string_view sequenceName) {
    Scene* scene = Scene::Current();
    if (!scene || !at) return;
    if (auto* feedbacks = scene->FindSystem<Feedbacks>()) feedbacks->Play(at, sequenceName);
}

void InstallSound(Scene& scene) {
    Audio& audio = scene.System<Audio>();
    audio.LoadEffects(AssetPath("sounds.json"));
    audio.LoadMusic(AssetPath("music.json"));
    Feedbacks& feedbacks = scene.System<Feedbacks>();
    feedbacks.Load(AssetPath("feedbacks.json"));
    // The callback keeps this pointer and finds CameraShake at each shake, so the scene must
    // outlive it.
    Scene* at = &scene;
    feedbacks.cameraShake = [at](float strength, float duration, int vibrato) {
        at->System<CameraShake>().Shake(strength, duration, vibrato);
    };
}

}  // namespace lumo
