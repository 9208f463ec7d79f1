#pragma once
#include <string>
#include <vector>

#include "platform/scene/scene.h"

namespace lumo {

class GameObject;

// The sounds and feedback sequences of the finishes, in one place. Each play is also noted in
// the scene's list below, so tests and the console can tell what the finish asked for whether or
// not the scene has audio.
namespace FinishFeedback {
void Sound(const std::string& name);
void Play(GameObject* at, const std::string& sequence);
void PauseMusic();
}  // namespace FinishFeedback

// What the finishes asked to play in this scene, oldest first ("sound win", "feedback pop").
class FinishFeedbackLog : public SceneSystem {
  public:
    explicit FinishFeedbackLog(Scene&) {}
    std::vector<std::string> played;
    bool Has(const std::string& entry) const;
};

}  // namespace lumo
