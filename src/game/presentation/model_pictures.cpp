/*
 * Draws a model into a named picture in the renderer's atlas. Render builds the model under an
 * inactive studio object, turns and poses it, and passes it to RenderObject, which asks CameraFor
 * for a view and has the renderer draw it. Fit measures the meshes as they stand, so turning and
 * posing must come first; Portrait uses a fixed camera and relies on the model standing at the
 * origin. The studio is destroyed after the drawing, whether or not it succeeded.
 */
#include "game/presentation/model_pictures.h"

#include <algorithm>
#include <cmath>

#include "game/gates/gift_models.h"
#include "game/presentation/character_clips.h"
#include "platform/anim/skeleton.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"

namespace lumo {

namespace {

// Grows a world-space box over this object and its children, recursively. `any` tells whether lo
// and hi hold a real point yet; the first point replaces their starting values, so the origin
// isn't included by accident.
void Collect(GameObject& go, Vec3& lo, Vec3& hi, bool& any) {
    if (auto* r = go.GetComponent<MeshRenderer>()) {
        Mat4 m = r->WorldMatrix();
        Vec3 h = r->shape.size * 0.5f;
        auto add = [&](Vec3 local) {
            Vec3 p = Vec3(m * Vec4(local, 1));
            lo = any ? glm::min(lo, p) : p;
            hi = any ? glm::max(hi, p) : p;
            any = true;
        };
        // Custom meshes are measured by their actual vertices; other shapes by the eight corners
        // of their size box, which may be roomier than the shape.
        if (r->shape.kind == ShapeKind::Custom && r->shape.custom) {
            for (const Vec3& p : r->shape.custom->positions) add(p);
        } else {
            // The three bits of i choose the signs: i = 5 gives +x, -y, +z.
            for (int i = 0; i < 8; ++i) add({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
        }
    }
    Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) Collect(*t.GetChild(i)->gameObject(), lo, hi, any);
}

}  // namespace

CameraOutput ModelPictures::PortraitCamera() {
    // From the sun's side, so the face is lit (the model is turned to face the light): head and
    // shoulders of a model standing at the origin, seen a little from its right.
    CameraOutput cam;
    cam.aspect = 1.0f;
    cam.fieldOfView = 25.0f;
    cam.position = {-1.0f, 3.3f, -5.4f};
    // The target is about 5.5 units away, so the 25 degree view covers roughly 2.4 units around
    // height 3.1.
    cam.rotation = LookRotation(Vec3(-0.05f, 3.1f, 0) - cam.position);
    cam.nearClip = 0.5f;
    cam.farClip = 20.0f;
    return cam;
}

CameraOutput ModelPictures::CameraFor(GameObject& root, const PictureShot& shot) {
    if (shot.framing == PictureShot::Framing::Portrait) return PortraitCamera();
    CameraOutput cam;
    cam.aspect = 1.0f;
    cam.fieldOfView = 25.0f;
    Vec3 lo(0), hi(0);
    bool any = false;
    Collect(root, lo, hi, any);
    // A model without meshes is framed as a unit cube, which keeps the camera values finite.
    if (!any) lo = Vec3(-0.5f), hi = Vec3(0.5f);
    Vec3 centre = (lo + hi) * 0.5f;
    // Half the box's diagonal is the radius of a sphere around it, so the model fits from any
    // direction. The minimum keeps the distance above zero for a single point.
    float radius = std::max(0.05f, glm::length(hi - lo) * 0.5f);
    // Seen from the front (-z, where the light comes from), a little from above and the left.
    Vec3 dir = glm::normalize(Vec3(0.3f, -0.35f, 1.0f));
    // Sine, not tangent, because the view's edge must touch the sphere's side. Radius 1 with
    // margin 1.08 gives 1.08 / sin(12.5 degrees), about 4.99, and clip planes at 2.99 and 6.99.
    float dist = radius * shot.margin / std::sin(glm::radians(cam.fieldOfView * 0.5f));
    cam.position = centre - dir * dist;
    cam.rotation = LookRotation(dir);
    cam.nearClip = std::max(0.01f, dist - radius * 2.0f);
    cam.farClip = dist + radius * 2.0f;
    return cam;
}

bool ModelPictures::RenderObject(GameObject& root, const std::string& id, const PictureShot& shot) {
    Renderer* r = Renderer::Instance;
    if (!r || id.empty()) return false;
    // A request for 2000 pixels is drawn at 1024. Both sides use the same size, matching the
    // camera's aspect of 1.
    int size = std::clamp(shot.size, 8, 1024);
    return r->RenderToAtlas(&root, CameraFor(root, shot), size, size, id);
}

bool ModelPictures::Render(Scene& scene, const Template& model, const std::string& id,
                           const PictureShot& shot) {
    if (!Renderer::Instance) return false;
    // Kept inactive: the model is drawn only into its picture, never in the world.
    GameObject* studio = scene.CreateGameObject("PictureStudio");
    studio->SetActive(false);
    GameObject* go = scene.Instantiate(model, studio);
    go->transform().SetLocalEulerAngles(shot.turn);
    if (!shot.pose.empty())
        if (Skeleton* sk = go->GetComponent<Skeleton>()) {
            Pose pose;
            // An unknown clip name leaves the default pose, which is still applied. Models without
            // a Skeleton skip posing.
            if (auto clip = CharacterClips::Get(shot.pose)) clip->Sample(0.6f, pose);
            if (shot.framing == PictureShot::Framing::Portrait) {
                // Set after sampling, so these angles replace the clip's head and spine.
                pose[HumanBone::Head] = QuatFromEuler({-3, 10, -6});
                pose[HumanBone::Spine] = QuatFromEuler({0, 6, 0});
            }
            sk->Apply(pose);
        }
    bool ok = RenderObject(*go, id, shot);
    scene.Destroy(studio);
    return ok;
}

// Returns how many pictures were drawn: names without a template aren't counted, and without a
// renderer the result is 0.
int ModelPictures::RenderGifts(Scene& scene, int size) {
    int n = 0;
    PictureShot shot;
    shot.size = size;
    shot.turn = {0, -20, 0};
    for (const std::string& name : GiftModels::Names())
        if (const Template* t = GiftModels::Find(name))
            if (Render(scene, *t, GiftPictureId(name), shot)) ++n;
    return n;
}

}  // namespace lumo
