#pragma once
#include <string>

namespace lumo {

// A GLES 3.0 context with no window and no display server (Mesa's surfaceless platform). Frames
// are drawn into framebuffer objects; offscreen runs, screenshots and the render tests use it.
class EglContext {
  public:
    EglContext() = default;
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // False, with the reason in error(), when no context can be made here.
    bool Create();
    bool MakeCurrent();
    bool valid() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }

  private:
    void* display_ = nullptr;
    void* context_ = nullptr;
    std::string error_;
};

}  // namespace lumo
