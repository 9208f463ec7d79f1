/*
 * Checks transform math and tree lookups in a scene against values worked out by hand. The fixture
 * tests share one posed parent and child, so their numbers follow from the same quarter turn,
 * doubled size and offset; the other tests build scenes of their own. Poses are set in local or
 * world terms and read back composed through the parent. The scene creates the objects, and the
 * tests only borrow the pointers and references they get from it.
 */
#include <gtest/gtest.h>

#include "platform/scene/scene.h"

using namespace lumo;

namespace {

// Compares with an absolute tolerance because rotating through quaternions leaves rounding errors
// that exact equality would reject.
void ExpectVec(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct TransformFixture : ::testing::Test {
    // Members are initialised in declaration order, so the scene has to come first, then the
    // objects, then the references taken from them.
    Scene scene;
    GameObject* parent = scene.CreateGameObject("parent");
    GameObject* child = scene.CreateGameObject("child", parent);
    Transform& p = parent->transform();
    Transform& c = child->transform();
    TransformFixture() {
        // Turned a quarter to the right (left-handed: forward becomes +x), doubled in size.
        p.SetPosition(Vec3(10, 0, 0));
        p.SetLocalEulerAngles(Vec3(0, 90, 0));
        p.SetLocalScale(Vec3(2));
        c.SetLocalPosition(Vec3(1, 0, 0));
    }
};

struct Marker : Component {};

}  // namespace

TEST_F(TransformFixture, WorldValuesComposeThroughTheParent) {
    ExpectVec(p.forward(), Vec3(1, 0, 0));
    ExpectVec(p.right(), Vec3(0, 0, -1));
    // Local (1, 0, 0) doubles to (2, 0, 0), turns to (0, 0, -2) and then moves by the parent's
    // (10, 0, 0).
    ExpectVec(c.position(), Vec3(10, 0, -2));
    ExpectVec(c.forward(), Vec3(1, 0, 0));
    ExpectVec(c.lossyScale(), Vec3(2));
    // The inverse undoes those steps backwards: subtract (10, 0, 0), turn back to (2, 0, 0), then
    // halve.
    ExpectVec(p.InverseTransformPoint(c.position()), Vec3(1, 0, 0));
}

TEST_F(TransformFixture, MovingTheParentAfterAReadMovesTheChild) {
    ExpectVec(c.position(), Vec3(10, 0, -2));  // caches the world pose
    p.SetPosition(Vec3(0, 5, 0));
    // Only the parent's position changed, so the child's turned and scaled offset (0, 0, -2) is
    // added to the new (0, 5, 0).
    ExpectVec(c.position(), Vec3(0, 5, -2));
    c.SetPosition(Vec3(0, 5, 0));
    ExpectVec(c.localPosition(), Vec3(0));
    c.SetPosition(Vec3(std::nanf(""), 0, 0));  // refused, not stored
    ExpectVec(c.position(), Vec3(0, 5, 0));
}

TEST_F(TransformFixture, SetParentKeepsWorldOrLocalPoseOnRequest) {
    GameObject* other = scene.CreateGameObject("other");
    other->transform().SetPosition(Vec3(0, 0, 3));
    Vec3 world = c.position();
    Quat rot = c.rotation();
    child->SetParent(other, true);
    ExpectVec(c.position(), world);
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::fabs(glm::dot(c.rotation(), rot)), 1.0f, 1e-5f);
    ExpectVec(c.localScale(), Vec3(2));  // the world size stays too

    c.SetLocalPosition(Vec3(1, 0, 0));
    child->SetParent(parent, false);
    ExpectVec(c.localPosition(), Vec3(1, 0, 0));
    ExpectVec(c.position(), Vec3(10, 0, -2));
    child->SetParent(nullptr);
    EXPECT_EQ(child->parent(), nullptr);
    // A parent cannot become a child of its own descendant.
    child->SetParent(parent, false);
    parent->SetParent(child);
    EXPECT_EQ(parent->parent(), nullptr);
}

TEST(Transform, LookAtAndEulerAngles) {
    Scene scene;
    Transform& t = scene.CreateGameObject("t")->transform();
    struct Case {
        Vec3 target;
        Vec3 forward;
        float yaw;
    };
    for (const Case& k : {Case{{0, 0, 5}, {0, 0, 1}, 0}, Case{{5, 0, 0}, {1, 0, 0}, 90},
                          Case{{0, 0, -5}, {0, 0, -1}, 180}, Case{{-5, 0, 0}, {-1, 0, 0}, 270}}) {
        t.LookAt(k.target);
        ExpectVec(t.forward(), k.forward);
        // DeltaAngle goes the short way round, so a yaw read as 359.9999 still matches 0.
        EXPECT_NEAR(DeltaAngle(t.eulerAngles().y, k.yaw), 0.0f, 1e-3f);
    }
    t.LookAt(t.position());  // no direction: left as it was
    // The last case above looked towards -x, which is the direction that has to remain.
    ExpectVec(t.forward(), Vec3(-1, 0, 0));

    for (Vec3 e : {Vec3(0, 90, 0), Vec3(30, 45, 10), Vec3(0, 0, -80), Vec3(-20, 200, 0)}) {
        t.SetLocalEulerAngles(e);
        Vec3 back = t.localEulerAngles();
        EXPECT_GE(back.z, 0.0f);  // read back in [0, 360)
        // Same orientation, whatever the angles read back as.
        EXPECT_NEAR(std::fabs(glm::dot(QuatFromEuler(back), QuatFromEuler(e))), 1.0f, 1e-4f);
    }
}

TEST(Transform, FindingObjectsAndComponentsInATree) {
    Scene scene;
    GameObject* root = scene.CreateGameObject("root");
    GameObject* a = scene.CreateGameObject("a", root);
    GameObject* b = scene.CreateGameObject("b", a);
    Marker* m = b->AddComponent<Marker>();
    EXPECT_EQ(root->Find("a/b"), b);
    EXPECT_EQ(root->Find("b"), nullptr);  // direct children only
    EXPECT_EQ(root->FindDeep("b"), b);
    EXPECT_EQ(root->Find("a/missing"), nullptr);
    EXPECT_EQ(root->Find(""), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), m);
    EXPECT_EQ(b->GetComponentInParent<Marker>(), m);
    // Only a is switched off, yet b below it must count as inactive as well.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), m);
    EXPECT_EQ(scene.Find("b"), b);  // the scene finds inactive objects too
    EXPECT_EQ(root->transform().Find("a")->gameObject(), a);
    EXPECT_EQ(root->transform().childCount(), 1);
    // An index past the last child gives null.
    EXPECT_EQ(root->transform().GetChild(3), nullptr);
}
