/*
 * Owns a framebuffer with a colour texture and a depth renderbuffer. Resize has to succeed before
 * Bind selects it for drawing; afterwards ReadPixels copies the picture out, or ReleaseTexture
 * gives the texture away and drops the rest.
 */
#include "platform/render/render_target.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

#include "platform/core/log.h"

namespace lumo {

RenderTarget::~RenderTarget() {
    Free();
}

void RenderTarget::Free() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool RenderTarget::Resize(int w, int h) {
    w = std::clamp(w, 1, 8192);
    h = std::clamp(h, 1, 8192);
    // Asking for the current size again keeps the buffers and their contents, so callers can do it
    // before each use.
    if (fbo_ && color_ && w == width_ && h == height_) return true;
    Free();
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // Taken while the framebuffer is still bound. On failure Free also zeroes the size, so the
    // next Resize starts afresh.
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        LogError("render: framebuffer %dx%d incomplete (0x%04x)", w, h, unsigned(status));
        Free();
        return false;
    }
    width_ = w;
    height_ = h;
    return true;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

std::vector<uint8_t> RenderTarget::ReadPixels() const {
    std::vector<uint8_t> px(size_t(width_) * size_t(height_) * 4, 0);
    // Free zeroes the size together with the framebuffer, so px is empty here.
    if (!fbo_) return px;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL's rows start at the bottom.
    size_t row = size_t(width_) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from both ends towards the middle: of 5 rows, 0 trades with 4 and 1 with 3, while
    // row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = px.data() + size_t(y) * row;
        uint8_t* b = px.data() + size_t(height_ - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return px;
}

unsigned RenderTarget::ReleaseTexture() {
    unsigned t = color_;
    if (fbo_) {
        // Detached first, so the texture has no tie to the framebuffer that Free deletes.
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // Zeroed so Free passes the texture over; from here the caller has to delete it.
    color_ = 0;
    Free();
    return t;
}

}  // namespace lumo
