#pragma once
#include <string>

#include "platform/camera/camera_brain.h"
#include "platform/core/math.h"
#include "platform/scene/scene.h"

namespace lumo {

// Pictures of 3D models for the UI: a gift in the wish bubble, a pet or a heart look in a shop,
// a character's portrait. The model is built away from the level (inactive, never drawn in the
// world), drawn once into a cell of the renderer's picture atlas, and removed again; an Image then
// shows it by its id:
//
//     ModelPictures::Render(scene, *GiftModels::Find("apple"), "gift/apple");
//     image->sprite = "gift/apple";
//
//     PictureShot shot;                      // how it is framed
//     shot.framing = PictureShot::Framing::Portrait;  // head and shoulders of a character
//     shot.size = 256;
//     ModelPictures::Render(scene, model, "portrait/Mila", shot);
//
// Without a renderer (headless runs) nothing is drawn and Render returns false; the UI then
// shows its plain tint. Drawing an id again at the same size reuses its cell.
struct PictureShot {
    enum class Framing {
        Fit,       // the whole model, seen a little from above and its left, filling the square
        Portrait,  // head and shoulders of a character model standing on its origin
    };
    Framing framing = Framing::Fit;
    int size = 128;        // pixels, square
    Vec3 turn{0, 0, 0};    // Euler degrees the model is turned by before it is drawn
    float margin = 1.08f;  // Fit: room around the model (1 = touching the edges)
    std::string pose;      // a character clip to pose it in ("Idle"); empty = as built
};

class ModelPictures {
  public:
    // Builds `model` and draws it into picture `id`; false when nothing was drawn.
    static bool Render(Scene& scene, const Template& model, const std::string& id,
                       const PictureShot& shot = {});
    // Draws an object already built (kept inactive, so it shows only in its picture).
    static bool RenderObject(GameObject& root, const std::string& id, const PictureShot& shot = {});
    // The camera a shot uses for an object: Fit frames the object's meshes as they stand.
    static CameraOutput CameraFor(GameObject& root, const PictureShot& shot);
    // The Portrait framing's camera.
    static CameraOutput PortraitCamera();

    // The picture id of a gift ("gift/apple"); every gift is drawn at start-up.
    static std::string GiftPictureId(const std::string& giftName) { return "gift/" + giftName; }
    static int RenderGifts(Scene& scene, int size = 128);
};

}  // namespace lumo
