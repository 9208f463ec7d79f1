/*
 * Notes each request in the current scene's FinishFeedbackLog, then passes it on to the sound,
 * feedback or music call; without a current scene the note is dropped.
 */
#include "game/finishes/finish_feedback.h"

#include <algorithm>

#include "game/core/sound.h"
#include "platform/audio/audio.h"
#include "platform/scene/game_object.h"

namespace lumo {

namespace {
void Note(const std::string& entry) {
    Scene* s = Scene::Current();
    if (!s) return;
    auto& log = s->System<FinishFeedbackLog>().played;
    log.push_back(entry);
    // A long session must not grow it without end.
    if (log.size() > 64) log.erase(log.begin(), log.begin() + 32);
}
}  // namespace

bool FinishFeedbackLog::Has(const std::string& entry) const {
    return std::find(played.begin(), played.end(), entry) != played.end();
}

namespace FinishFeedback {

void Sound(const std::string& name) {
    Note("sound " + name);
    PlaySound(name);
}

void Play(GameObject* at, const std::string& sequence) {
    // A null object leaves no note either.
    if (!at) return;
    Note("feedback " + sequence);
    PlayFeedbacks(at, sequence);
}

void PauseMusic() {
    Note("music paused");
    if (Scene* s = Scene::Current())
        if (Audio* audio = s->FindSystem<Audio>()) audio->PauseMusic();
}

}  // namespace FinishFeedback

}  // namespace lumo
