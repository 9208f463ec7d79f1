#pragma once
#include <string>

namespace lumo {

// A linked GLSL ES 3.00 program. Compile and link errors go to the log; an invalid program
// draws nothing rather than taking the frame down.
class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
    bool valid() const { return id_ != 0; }
    unsigned id() const { return id_; }
    int Uniform(const char* name) const;
    void Use() const;

  private:
    unsigned id_ = 0;
};

}  // namespace lumo
