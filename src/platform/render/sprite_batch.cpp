/*
 * Collects quads on the CPU and draws them in the order they were added, with one draw call per
 * run of neighbours that can share a texture. Flush uploads the vertices, issues the runs and
 * empties the batch. The shader program and blend state are the caller's to set beforehand.
 */
#include "platform/render/sprite_batch.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace lumo {

// Deleting GL objects needs their context to be current still.
SpriteBatch::~SpriteBatch() {
    if (ibo_) glDeleteBuffers(1, &ibo_);
    for (Buffers& b : buffers_) {
        glDeleteBuffers(1, &b.vbo);
        glDeleteVertexArrays(1, &b.vao);
    }
}

void SpriteBatch::Clear() {
    vertices_.clear();
    runs_.clear();
}

void SpriteBatch::Quad(const Vec3 c[4], const Vec2 uv[4], const Vec4& color, const Vec4& shape,
                       unsigned texture) {
    int quad = int(vertices_.size() / 4);
    for (int i = 0; i < 4; ++i) vertices_.push_back({c[i], uv[i], color, shape});
    // Solid quads ignore the texture, so they can join any run.
    bool needsTexture = shape.w > 0.5f;
    // Only the last run is tried, which keeps the drawing order. Texture 0 marks a run of solids
    // that can still adopt a texture: solid, texture 5, solid, texture 7 becomes a run of three
    // quads with 5 and a run of one with 7.
    if (!runs_.empty() && (!needsTexture || runs_.back().texture == texture || runs_.back().texture == 0)) {
        if (needsTexture) runs_.back().texture = texture;
        runs_.back().quads++;
        return;
    }
    runs_.push_back({needsTexture ? texture : 0u, quad, 1});
}

int SpriteBatch::Flush() {
    if (vertices_.empty()) return 0;
    if (!ibo_) glGenBuffers(1, &ibo_);
    size_t quads = vertices_.size() / 4;
    if (quads > iboQuads_) {
        // Grown ahead of need, so it is rewritten (and waited on) only a few times ever.
        size_t want = std::max<size_t>(quads * 2, 1024);
        indices_.clear();
        for (uint32_t q = 0; q < want; ++q) {
            uint32_t b = q * 4;
            // Two triangles sharing the diagonal 0-2, so corners must be passed in order round the
            // quad.
            indices_.insert(indices_.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        // The element buffer binding belongs to the bound vertex array; unbinding first keeps this
        // one from altering another's.
        glBindVertexArray(0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(uint32_t)), indices_.data(),
                     GL_STATIC_DRAW);
        iboQuads_ = want;
    }
    if (nextBuffer_ >= buffers_.size()) {
        Buffers nb;
        glGenVertexArrays(1, &nb.vao);
        glGenBuffers(1, &nb.vbo);
        glBindVertexArray(nb.vao);
        glBindBuffer(GL_ARRAY_BUFFER, nb.vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, pos)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, shape)));
        buffers_.push_back(nb);
    }
    // Each flush moves on to another buffer, so it does not overwrite vertices an earlier draw may
    // still be reading.
    Buffers& buf = buffers_[nextBuffer_++];
    glBindVertexArray(buf.vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBindBuffer(GL_ARRAY_BUFFER, buf.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    int calls = 0;
    glActiveTexture(GL_TEXTURE0);
    for (const Run& r : runs_) {
        glBindTexture(GL_TEXTURE_2D, r.texture);
        // The offset is in bytes: a run starting at quad 3 begins at 3 * 6 * 4 = 72.
        glDrawElements(GL_TRIANGLES, r.quads * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(size_t(r.firstQuad) * 6 * sizeof(uint32_t)));
        ++calls;
    }
    glBindVertexArray(0);
    Clear();
    return calls;
}

}  // namespace lumo
