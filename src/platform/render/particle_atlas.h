#pragma once
#include "platform/core/math.h"
#include "platform/render/particle_emitter.h"

namespace lumo {

// One texture strip holding a white picture of every ParticleShape (tinted when drawn).
class ParticleAtlas {
  public:
    ~ParticleAtlas();
    void Build();
    unsigned texture() const { return texture_; }
    // u0, v0 (bottom), u1, v1 (top) of a shape's cell.
    Vec4 Uv(ParticleShape shape) const;

  private:
    unsigned texture_ = 0;
};

}  // namespace lumo
