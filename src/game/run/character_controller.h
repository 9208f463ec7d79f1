#pragma once
#include <functional>
#include <string>

#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween.h"

namespace lumo {

struct Character;
class CharacterAnimations;
class GameObject;
class PathFollower;
class RigController;
class Rigidbody;
class Transform;

// Owns the player's character during a level: steering inside the corridor, whether the path
// follower carries it forward, the model, the jumps, pushes and speed-ups the path asks for, and
// the end group at the finish.
class CharacterController : public Component {
  public:
    static CharacterController* Instance;

    float dragValue = 0;
    Ref<GameObject> characterModel;
    float ClampX = 2.4f;  // scene
    int moveSpeed = 10;   // scene
    Ref<GameObject> endGroup;
    bool charMoving = false;
    Ref<RigController> rigController;
    Transform* mover = nullptr;              // scene
    Transform* jumper = nullptr;             // scene
    std::function<void()> footstep;          // scene: plays the footstep sound
    const Template* heartsSample = nullptr;  // scene
    bool autoWalk = false;
    PathFollower* runner = nullptr;
    Rigidbody* moverRigidbody = nullptr;
    int jumpPower = 0;
    std::function<void()> hurtFeedbacks;         // scene
    const Template* endGroupTemplate = nullptr;  // scene
    int moveSensitivity = 25;
    Ref<GameObject> currentHeartSample;
    bool running = false;
    float footstepsCounter = 0;
    bool canMoveToSide = true;
    bool canMove = true;
    float walkFootTime = 0.45f;
    float runFootTime = 0.15f;
    bool foundMultiplier = false;
    Ref<GameObject> multiplierHit;  // the block the pair came down on this level

    CharacterAnimations* charAnimations() const;

    // --- operations for other parts ---
    void ChangeCharacter(int charId, int skinId = -1);
    // The model change itself, for a roster entry already looked up.
    void ShowCharacter(const Character& entry, int skinId = -1);
    void CreateCurrentCharModel();
    void DeleteCurrentChar();
    void Freeze(bool v) { canMove = !v; }
    void MoveToSide(bool right);
    void Jump(int power);
    void Fall();
    void Speedup();
    void RunningStart();
    void RunningEnd();
    void HurtPlayer();
    void CreateEndGroup();
    void TeleportToFirstSegment(bool instant);
    void CheckMultiplier();
    void FinishLevel();

    // --- hub handlers ---
    void OnLevelStart();
    void OnBallonInflate();
    void OnGunLoad();
    void OnBallonStartMoving();
    void OnBallonPop();
    void LevelStartSetup();
    void OnLovePointsChange(float v);
    void OnLevelRestart();
    void OnLevelGameOver();
    void OnLevelReady();
    void CreateHeartsSample();
    void DeleteHeartSample();

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    float JumperHeight() const;

  private:
    void AddListeners();
    void RegisterConsole();
    void TweenJumperHeight(float height, float duration, Ease ease, std::function<void()> done);
    void ShowPlaceholder(bool on);
    Tween speedTween_;
    Tween jumperTween_;
};

}  // namespace lumo
