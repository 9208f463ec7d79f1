/*
 * Compiles a vertex and a fragment shader, links them and owns the resulting program. Build sets
 * id_ at its very end, so after a failed first Build the object still holds 0, Uniform answers -1
 * and nothing is left to delete. Both stages are compiled before either result is checked, so one
 * run logs the errors of both.
 */
#include "platform/render/gl_program.h"

#include <GLES3/gl3.h>

#include <vector>

#include "platform/core/log.h"

namespace lumo {

namespace {
GLuint Compile(const char* name, GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The reported length may be 0, so at least one zero byte is kept for the log line to
        // print.
        std::vector<char> log(size_t(len > 1 ? len : 1), '\0');
        glGetShaderInfoLog(s, len, nullptr, log.data());
        LogError("render: shader %s (%s) does not compile: %s", name,
                 type == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* name, const char* vs, const char* fs) {
    GLuint v = Compile(name, GL_VERTEX_SHADER, vs);
    GLuint f = Compile(name, GL_FRAGMENT_SHADER, fs);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Attached shaders are just marked for deletion here; GL frees them together with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(size_t(len > 1 ? len : 1), '\0');
        glGetProgramInfoLog(p, len, nullptr, log.data());
        LogError("render: program %s does not link: %s", name, log.data());
        glDeleteProgram(p);
        return false;
    }
    id_ = p;
    return true;
}

int GlProgram::Uniform(const char* name) const {
    // GL ignores uniform writes to location -1, so callers may set a name the program lacks.
    return id_ ? glGetUniformLocation(id_, name) : -1;
}

void GlProgram::Use() const {
    glUseProgram(id_);
}

}  // namespace lumo
