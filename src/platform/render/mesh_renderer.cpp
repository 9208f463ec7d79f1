/*
 * Enabled components enter the scene's RenderRegistry as raw pointers and leave it on disable, so
 * OnDisable has to run before a component is destroyed.
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/game_object.h"

namespace lumo {

namespace {
template <typename T>
void RemoveFrom(std::vector<T*>& v, T* p) {
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
}
}  // namespace

void MeshRenderer::OnEnable() {
    scene().System<RenderRegistry>().meshes.push_back(this);
}
void MeshRenderer::OnDisable() {
    RemoveFrom(scene().System<RenderRegistry>().meshes, this);
}

Mat4 MeshRenderer::WorldMatrix() const {
    Mat4 m = const_cast<MeshRenderer*>(this)->transform().localToWorldMatrix();
    // Rotation applies first, about the shape's own centre; the offset then moves it along the
    // object's axes, unaffected by rotationOffset.
    Mat4 local = glm::translate(Mat4(1.0f), offset) * glm::mat4_cast(rotationOffset);
    return m * local;
}

void TextRenderer3D::OnEnable() {
    scene().System<RenderRegistry>().texts.push_back(this);
}
void TextRenderer3D::OnDisable() {
    RemoveFrom(scene().System<RenderRegistry>().texts, this);
}

}  // namespace lumo
