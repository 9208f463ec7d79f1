/*
 * Drives contacts, forces, raycasts, shape overlaps and drawn poses through small scenes and
 * checks the results by number. The fixture owns a scene and its main loop; tests add runners and
 * boxes, advance frames, then read contact logs, velocities or positions. Contact results come
 * through Recorder, which turns callbacks into strings, so one comparison checks order, count and
 * tag together. The overlap table needs no scene and calls the shape queries directly. The last
 * two tests use frames shorter than a physics step, because smoothing shows only when the two
 * rates differ.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/app/main_loop.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/scene.h"

using namespace lumo;

namespace {

// Writes down every contact a component hears, as "enter:Tag" / "exit:Tag" / "hit:Tag".
struct Recorder : Component {
    // Kept in arrival order, so a repeated or missing callback makes the comparison fail.
    std::vector<std::string> log;
    void OnTriggerEnter(Collider& o) override { log.push_back("enter:" + o.gameObject()->tag); }
    void OnTriggerExit(Collider& o) override { log.push_back("exit:" + o.gameObject()->tag); }
    void OnCollisionEnter(const Collision& c) override { log.push_back("hit:" + c.gameObject->tag); }
};

// The scene is declared before the loop because the loop is constructed from it; members are built
// in declaration order.
struct PhysicsFixture : ::testing::Test {
    Scene scene;
    MainLoop loop{scene};
    void Steps(int n) {
        // Each frame lasts exactly one fixed step, so n frames stand for n physics steps.
        for (int i = 0; i < n; ++i) loop.Frame(Time::fixedDeltaTime);
    }
    GameObject* Runner(Vec3 at, bool kinematic) {
        GameObject* go = scene.CreateGameObject("runner");
        go->tag = "Character";
        go->transform().SetPosition(at);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->isKinematic = kinematic;
        // Tests place the runner at y = 0.9, half of 1.8, which puts its feet at y = 0.
        go->AddComponent<CapsuleCollider>(0.4f, 1.8f);
        return go;
    }
    // The size is the full extent, not the half: depth 0.5 at z = 3 puts the faces at 2.75 and
    // 3.25.
    GameObject* Box(const std::string& name, const std::string& tag, Vec3 at, Vec3 size, bool trigger) {
        GameObject* go = scene.CreateGameObject(name);
        go->tag = tag;
        go->transform().SetPosition(at);
        go->AddComponent<BoxCollider>(size, trigger);
        return go;
    }
};

TEST_F(PhysicsFixture, TriggerEnterAndExitReachBothSidesWithTheOtherTag) {
    GameObject* runner = Runner({0, 0.9f, 0}, true);
    auto* rRec = runner->AddComponent<Recorder>();
    GameObject* zone = Box("zone", "LevelTurn", {0, 0.5f, 5}, {4, 1, 2}, true);
    auto* zRec = zone->AddComponent<Recorder>();
    // The zone spans z = 4 to 6 and the runner is still at 0, so both logs must stay empty.
    Steps(2);
    EXPECT_TRUE(rRec->log.empty());
    // Moves in half-unit hops. With radius 0.4 the runner first touches at z = 4 (front at 4.4)
    // and is clear at z = 6.5 (back at 6.1). The steps spent inside must add nothing to the logs.
    for (float z = 0; z <= 10; z += 0.5f) {
        runner->transform().SetPosition({0, 0.9f, z});
        Steps(1);
    }
    EXPECT_EQ(rRec->log, (std::vector<std::string>{"enter:LevelTurn", "exit:LevelTurn"}));
    EXPECT_EQ(zRec->log, (std::vector<std::string>{"enter:Character", "exit:Character"}));
}

TEST_F(PhysicsFixture, SolidWallStopsADynamicBodyAndReportsOnce) {
    GameObject* runner = Runner({0, 0.9f, 0}, false);
    auto* rec = runner->AddComponent<Recorder>();
    auto* rb = runner->GetComponent<Rigidbody>();
    Box("wall", "Obstacle", {0, 1, 3}, {6, 2, 0.5f}, false);
    Steps(1);
    // 20 units a second is 0.4 a step, so without the wall 60 steps would carry the body 24 units.
    rb->AddForce({0, 0, 20}, ForceMode::VelocityChange);
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        // Set again after each step, since hitting the wall may take the speed away. The contact
        // is thus pressed on repeatedly, yet the log must hold a single hit.
        rb->velocity.z = 20;  // keep pushing into the wall
    }
    // The wall's near face is at z = 2.75; the capsule's radius keeps its centre short of it.
    EXPECT_LT(runner->transform().position().z, 2.75f - 0.3f);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"hit:Obstacle"}));
}

TEST_F(PhysicsFixture, VelocityChangeIgnoresMassAndDragDampsIt) {
    GameObject* light = Runner({0, 0.9f, 0}, false);
    GameObject* heavy = Runner({10, 0.9f, 0}, false);
    auto* a = light->GetComponent<Rigidbody>();
    auto* b = heavy->GetComponent<Rigidbody>();
    b->mass = 50;
    a->AddForce({5, 0, 0}, ForceMode::VelocityChange);
    b->AddForce({5, 0, 0}, ForceMode::VelocityChange);
    // Read before any step runs, so AddForce must change the velocity at once in this mode.
    EXPECT_FLOAT_EQ(a->velocity.x, 5);
    EXPECT_FLOAT_EQ(b->velocity.x, 5);
    // An impulse is divided by mass: 50 / 50 adds 1 to the existing 5.
    b->AddForce({50, 0, 0}, ForceMode::Impulse);
    EXPECT_FLOAT_EQ(b->velocity.x, 6);
    a->drag = 10;
    Steps(1);
    // One step of drag scales the speed by 1 - 10 * 0.02 = 0.8, leaving 4.
    EXPECT_NEAR(a->velocity.x, 5 * (1 - 10 * Time::fixedDeltaTime), 1e-4f);
    EXPECT_GT(light->transform().position().x, 0);
}

// The nearer box has its top at y = 0 and the lower one at y = -3. From y = 10 those are 10 and 13
// units away, so the answer must be the nearer, whatever order the boxes were made in.
TEST_F(PhysicsFixture, RaycastFindsNearestWithTagNameAndPoint) {
    Box("5", "Multiplier", {0, -0.5f, 0}, {4, 1, 4}, false);
    Box("roof", "Untagged", {0, 3, 40}, {4, 1, 4}, false);
    Box("10", "Multiplier", {0, -3.5f, 0}, {4, 1, 4}, false);
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(scene.System<PhysicsWorld>().Raycast({0, 10, 0}, {0, -1, 0}, -1, hit));
    EXPECT_EQ(hit.name, "5");
    EXPECT_EQ(hit.tag, "Multiplier");
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
    // The roof is high enough but far off at z = 40, so a ray straight up from the origin meets
    // nothing.
    EXPECT_FALSE(scene.System<PhysicsWorld>().Raycast({0, 10, 0}, {0, 1, 0}, -1, hit));
    // The third argument limits the length: 5 stops short of the top face 10 units down, while -1
    // sets no such limit.
    EXPECT_FALSE(scene.System<PhysicsWorld>().Raycast({0, 10, 0}, {0, -1, 0}, 5, hit));
    // A long slanted ray crosses many grid cells before it reaches the roof.
    ASSERT_TRUE(scene.System<PhysicsWorld>().Raycast({0, 3, -20}, {0, 0, 1}, -1, hit));
    // The ray stays at y = 3, inside the roof's 2.5 to 3.5, and meets its near face at z = 38
    // after 58 units.
    EXPECT_EQ(hit.name, "roof");
}

// A component that destroys the other side of the first contact it hears about.
struct Destroyer : Component {
    // Destroys the object while its contact is still being delivered, which leaves the second half
    // of the pair without a receiver.
    void OnTriggerEnter(Collider& o) override { scene().Destroy(o.gameObject()); }
};

TEST_F(PhysicsFixture, ContactWithADeadOtherSideIsSkipped) {
    GameObject* runner = Runner({0, 0.9f, 0}, true);
    runner->AddComponent<Destroyer>();
    GameObject* coin = Box("coin", "Coin", {0, 0.9f, 0}, {1, 1, 1}, true);
    auto* rec = coin->AddComponent<Recorder>();
    // A Ref tests false once its target is destroyed. The raw pointer cannot tell, so it must not
    // be used after the step.
    Ref<Recorder> alive(rec);
    Steps(1);
    // The runner heard first and destroyed the coin, so the coin never hears of the runner.
    EXPECT_FALSE(alive);
    Steps(3);
    // The pair must also be forgotten, not kept as a contact with a destroyed object.
    EXPECT_EQ(scene.System<PhysicsWorld>().ContactCount(), 0u);
}

TEST_F(PhysicsFixture, DisabledObjectsLeaveTheWorldAndComeBack) {
    GameObject* runner = Runner({0, 0.9f, 0}, true);
    auto* rec = runner->AddComponent<Recorder>();
    GameObject* zone = Box("zone", "AutoWalk", {0, 0.9f, 0}, {2, 2, 2}, true);
    Steps(1);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"enter:AutoWalk"}));
    // A step has to run while the zone is inactive, so that the world sees it gone before it
    // returns.
    zone->SetActive(false);
    Steps(1);
    zone->SetActive(true);
    Steps(1);
    // Coming back counts as a new contact and gives a second enter. No exit is expected for the
    // time the zone was switched off.
    EXPECT_EQ(rec->log, (std::vector<std::string>{"enter:AutoWalk", "enter:AutoWalk"}));
}

TEST(ShapeQueries, OverlapTable) {
    struct Case {
        const char* what;
        WorldShape a, b;
        bool touch;
    };
    auto sphere = [](Vec3 c, float r) {
        WorldShape s;
        // A sphere is a capsule whose two end points coincide, so both share one representation.
        s.a = s.b = c;
        s.radius = r;
        return s;
    };
    auto capsule = [](Vec3 a, Vec3 b, float r) {
        WorldShape s;
        s.a = a;
        s.b = b;
        s.radius = r;
        return s;
    };
    auto box = [](Vec3 c, Vec3 half, float yawDeg = 0) {
        WorldShape s;
        s.kind = WorldShape::Kind::Box;
        s.center = c;
        s.half = half;
        // The box's orientation is held as a rotation matrix; these cases turn it only about the
        // vertical axis.
        s.axes = glm::mat3_cast(QuatFromEuler({0, yawDeg, 0}));
        return s;
    };
    // Cases sit just either side of touching. A unit half-size box turned 45 degrees reaches 1.414
    // along x: centred at 2.3 its corner is at 0.886, inside the other box's face at 1, but at 2.5
    // it is at 1.086 and misses. The capsule side case has 1.2 between centres against radii
    // adding to 1.3.
    std::vector<Case> cases = {
        {"spheres apart", sphere({0, 0, 0}, 1), sphere({2.1f, 0, 0}, 1), false},
        {"spheres touching", sphere({0, 0, 0}, 1), sphere({1.9f, 0, 0}, 1), true},
        {"capsule side vs sphere", capsule({0, 0, 0}, {0, 4, 0}, 0.5f), sphere({1.2f, 2, 0}, 0.8f), true},
        {"capsule ends vs sphere", capsule({0, 0, 0}, {0, 4, 0}, 0.5f), sphere({0, 5.4f, 0}, 0.8f), false},
        {"sphere in box corner gap", sphere({1.6f, 1.6f, 0}, 0.5f), box({0, 0, 0}, {1, 1, 1}), false},
        {"sphere on box face", sphere({1.4f, 0, 0}, 0.5f), box({0, 0, 0}, {1, 1, 1}), true},
        {"sphere deep inside box", sphere({0, 0, 0}, 0.1f), box({0, 0, 0}, {1, 1, 1}), true},
        {"boxes apart", box({0, 0, 0}, {1, 1, 1}), box({2.1f, 0, 0}, {1, 1, 1}), false},
        {"turned box reaches", box({0, 0, 0}, {1, 1, 1}), box({2.3f, 0, 0}, {1, 1, 1}, 45), true},
        {"turned box misses", box({0, 0, 0}, {1, 1, 1}), box({2.5f, 0, 0}, {1, 1, 1}, 45), false},
        {"capsule through box", capsule({-5, 0, 0}, {5, 0, 0}, 0.2f), box({0, 0, 0}, {1, 1, 1}), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShapeQueries::Overlap(c.a, c.b), c.touch) << c.what;
        // The answer must not depend on argument order, even when the two shapes are of different
        // kinds.
        EXPECT_EQ(ShapeQueries::Overlap(c.b, c.a), c.touch) << c.what << " (swapped)";
    }
    // The push-out normal points from b to a.
    Vec3 n;
    float depth;
    // The sphere reaches back to x = 0.9 and the box face is at 1, so the depth is 0.1 along +x.
    ASSERT_TRUE(ShapeQueries::Overlap(sphere({1.4f, 0, 0}, 0.5f), box({0, 0, 0}, {1, 1, 1}), &n, &depth));
    EXPECT_NEAR(n.x, 1, 1e-4f);
    EXPECT_NEAR(depth, 0.1f, 1e-4f);
}

}  // namespace

namespace {

// The ray starts at the centre of the runner's own capsule, which must not be reported as the hit.
// The box below has its top at y = -1.5.
TEST_F(PhysicsFixture, RaycastFromInsideABodySeesWhatLiesBelow) {
    GameObject* runner = Runner({0, 0.9f, 0}, false);
    Box("3", "Multiplier", {0, -2, 0}, {4, 1, 4}, false);
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(scene.System<PhysicsWorld>().Raycast(runner->transform().position(), {0, -1, 0}, -1, hit));
    EXPECT_EQ(hit.name, "3");
}

}  // namespace

namespace {

// Carries its object forward each frame, as the path carries the runner's rig.
struct Carrier : Component {
    void Update() override { transform().Translate({0, 0, 6.0f * Time::deltaTime}); }
};
// Moves the body somewhere else in one frame's Update, as a teleport to the start does.
struct Teleporter : Component {
    Transform* body = nullptr;
    // Set by the test to a coming frame number; the equality check makes the move happen in that
    // frame alone.
    int atFrame = -1;
    void Update() override {
        if (Time::frameCount == atFrame) body->SetLocalPosition({-3, 0, 0});
    }
};

}  // namespace

// Sixty frames of 1/60 s hold fifty steps of 0.02 s, so ten frames run no step. Unsmoothed, the
// body stands still in those and moves 0.06 in the others; smoothed, it must move 0.05 every
// frame. The turned, moving rig checks that smoothing works in the parent's space.
TEST_F(PhysicsFixture, BodiesAreDrawnBetweenStepsAsTheirInterpolationSays) {
    struct Case {
        RigidbodyInterpolation mode;
        bool everyFrameMoves;
        float drawnLag;  // how far behind the frame's moment a smoothed pose is drawn, in seconds
    };
    const Case cases[] = {
        {RigidbodyInterpolation::None, false, 0},
        {RigidbodyInterpolation::Interpolate, true, 0.02f},
        {RigidbodyInterpolation::Extrapolate, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        // Hides the fixture's scene and loop, so each mode starts from fresh objects.
        Scene scene;
        MainLoop loop{scene};
        GameObject* rig = scene.CreateGameObject("rig");
        rig->transform().SetLocalRotation(QuatFromEuler({0, 90, 0}));  // the path has turned
        rig->AddComponent<Carrier>();
        GameObject* go = scene.CreateGameObject("body", rig);
        go->AddComponent<CapsuleCollider>(0.4f, 1.8f);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->interpolation = c.mode;
        const float speed = 3.0f;  // sideways, along the rig's right
        loop.Frame(0);
        // Velocity is in world space; taking it along the rig's right makes the motion appear as
        // local x alone.
        rb->velocity = rig->transform().right() * speed;
        std::vector<float> xs;
        int stepless = 0;
        for (int i = 0; i < 60; ++i) {
            loop.Frame(1.0f / 60);
            stepless += loop.fixedStepsLastFrame() == 0;
            xs.push_back(go->transform().localPosition().x);
        }
        EXPECT_EQ(stepless, 10);
        int still = 0;
        for (size_t i = 1; i < xs.size(); ++i) {
            float dx = xs[i] - xs[i - 1];
            if (std::abs(dx) < 1e-5f) ++still;
            // Smooth motion moves by the same amount every frame.
            if (c.everyFrameMoves) {
                EXPECT_NEAR(dx, speed / 60, 0.01f * speed) << "frame " << i;
            }
        }
        // Nine, not ten: the first frame is shorter than a step and so also stands still, but it
        // has no earlier sample to compare with.
        EXPECT_EQ(still, c.everyFrameMoves ? 0 : 9);
        // The physics itself is not changed by how it is drawn: 50 steps of 0.06 each.
        bool smoothed = c.mode != RigidbodyInterpolation::None;
        // With smoothing on, the transform holds the drawn pose, so the simulated one is read from
        // stepPose.
        EXPECT_NEAR(smoothed ? rb->stepPose.x : xs.back(), 50 * speed * 0.02f, 1e-3f);
        if (smoothed) {
            // After one second, Interpolate draws one step behind, at 3 * 0.98 = 2.94, and
            // Extrapolate draws at 3.
            EXPECT_NEAR(xs.back(), speed * (1.0f - c.drawnLag), 1e-3f);
        }
        EXPECT_NEAR(go->transform().localPosition().z, 0, 1e-4f);  // the rig's motion is its own
    }
}

TEST_F(PhysicsFixture, MovingADrawnBodyIsATeleportThePhysicsKeeps) {
    GameObject* rig = scene.CreateGameObject("rig");
    GameObject* go = scene.CreateGameObject("body", rig);
    go->AddComponent<CapsuleCollider>(0.4f, 1.8f);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->interpolation = RigidbodyInterpolation::Extrapolate;
    auto* tp = rig->AddComponent<Teleporter>();
    tp->body = &go->transform();
    loop.Frame(0);
    rb->velocity = {2, 0, 0};
    // Ten frames run first and the eleventh teleports, by which time the body has a drawn offset
    // that the move must override.
    tp->atFrame = Time::frameCount + 11;
    for (int i = 0; i < 10; ++i) loop.Frame(1.0f / 60);
    float before = go->transform().localPosition().x;
    EXPECT_GT(before, 0.2f);
    loop.Frame(1.0f / 60);  // the teleport happens in this frame's Update
    // Exactly -3: no smoothing offset may be added on top in the teleport's own frame.
    EXPECT_FLOAT_EQ(go->transform().localPosition().x, -3.0f);
    for (int i = 0; i < 6; ++i) loop.Frame(1.0f / 60);
    // It carries on from where it was put, at its own speed, and never jumps back.
    EXPECT_NEAR(go->transform().localPosition().x, -3.0f + 2.0f * 0.1f, 0.05f);
}
