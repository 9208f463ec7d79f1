// A body rolls through a trigger, into a wall and past a ray cast; prints each contact as the
// components hear it, after the physics step that found it.
#include <cstdio>

#include "platform/app/main_loop.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/scene.h"

using namespace lumo;

namespace {

// Sends a ball along z through a trigger zone and into a wall, then casts a ray down from where it
// ended. Reporter prints the contacts its own object is told of; the ball and the zone carry one,
// the wall and the floor do not, so the bump is printed from the ball's side only.
struct Reporter : Component {
    void OnTriggerEnter(Collider& o) override {
        std::printf("t=%4.2f  %s: trigger enter, other tagged %s\n", double(Time::time), name().c_str(),
                    o.gameObject()->tag.c_str());
    }
    void OnTriggerExit(Collider& o) override {
        std::printf("t=%4.2f  %s: trigger exit, other tagged %s\n", double(Time::time), name().c_str(),
                    o.gameObject()->tag.c_str());
    }
    void OnCollisionEnter(const Collision& c) override {
        std::printf("t=%4.2f  %s: bumped into %s (normal %.1f %.1f %.1f)\n", double(Time::time),
                    name().c_str(), c.gameObject->name.c_str(), double(c.normal.x), double(c.normal.y),
                    double(c.normal.z));
    }
};

}  // namespace

int main() {
    Scene scene;
    MainLoop loop(scene);

    GameObject* ball = scene.CreateGameObject("ball");
    ball->tag = "Character";
    auto* body = ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>(0.5f);
    ball->AddComponent<Reporter>();
    // At 6 units a second the ball would cover 7.25 units, the way to the wall, in about 1.2 s if
    // nothing slows it.
    body->AddForce({0, 0, 6}, ForceMode::VelocityChange);  // at once, whatever the mass

    GameObject* zone = scene.CreateGameObject("zone");
    zone->tag = "AutoWalk";
    zone->transform().SetPosition({0, 0, 3});
    // The zone is 1 deep around z 3, from 2.5 to 3.5, so a ball of radius 0.5 touches it while its
    // centre is between 2 and 4.
    zone->AddComponent<BoxCollider>(Vec3(3, 2, 1), true);
    zone->AddComponent<Reporter>();

    GameObject* wall = scene.CreateGameObject("wall");
    wall->tag = "Obstacle";
    wall->transform().SetPosition({0, 0, 8});
    // Sizes are full widths: 0.5 around z 8 puts the near face at 7.75, which the ball's centre
    // meets at 7.25.
    wall->AddComponent<BoxCollider>(Vec3(3, 2, 0.5f));

    GameObject* floor = scene.CreateGameObject("7");
    floor->tag = "Multiplier";
    floor->transform().SetPosition({0, -2, 0});
    // Reaches to z 10, so it still lies under the ball at the wall; its top is at -1.75.
    floor->AddComponent<BoxCollider>(Vec3(20, 0.5f, 20));

    // 150 frames of 1/60 s make 2.5 s, about twice the time needed to reach the wall.
    for (int frame = 0; frame < 150; ++frame) loop.Frame(1.0f / 60);
    std::printf("ball stopped at z=%.2f (the wall's face is at 7.75)\n",
                double(ball->transform().position().z));

    RaycastHit hit;
    // The hit is read only when the cast reports one.
    if (scene.System<PhysicsWorld>().Raycast(ball->transform().position(), {0, -1, 0}, -1, hit))
        std::printf("below the ball: %s tagged %s at height %.2f\n", hit.name.c_str(), hit.tag.c_str(),
                    double(hit.point.y));
    return 0;
}
