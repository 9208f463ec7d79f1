#pragma once
#include <string>
#include <vector>

#include "game/characters/character_types.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumo {

class VirtualCamera;

// A little stage away from the level for looking at the characters: the console commands
// `showRoster`, `pose STATUS [NAME1 NAME2]`, `showRun [NAME]`, `animate NAME TRIGGER`,
// `portraitSheet`, `showPets [ANIMATION]`, `showHearts`, `playAs NAME [SKIN]`, `showClips TRIGGER...` and
// `stageOff`. Used for screenshots and while tuning clips.
class AnimShowcase : public Component {
  public:
    Vec3 stageOrigin{-600, 0, 0};

    void Awake() override;

    std::string ShowRoster(int skin);
    std::string Pose(const std::string& status, const std::string& name1, const std::string& name2);
    std::string ShowRun(const std::string& name);
    std::string Animate(const std::string& name, const std::string& trigger);
    std::string PortraitSheet();
    std::string ShowPets(int animation);
    std::string ShowHearts();
    std::string ShowClips(const std::vector<std::string>& triggers);
    void StageOff();

  private:
    const std::vector<Character>& Roster();
    const Character* Find(const std::string& name);
    GameObject* Stage();
    GameObject* Spawn(const Character& c, int skin, Vec3 localPos, float yaw);
    void Camera(Vec3 localPos, Vec3 localLookAt, float fov);
    std::vector<Character> roster_;
    Ref<GameObject> stage_;
    std::vector<Ref<GameObject>> shown_;
};

}  // namespace lumo
