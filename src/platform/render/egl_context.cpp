/*
 * Opens an EGL display with no window or surface, makes a GLES 3 context on it and binds that
 * context to the calling thread. Create goes through display, API, config and context in that
 * order and stops at the first step that fails, leaving the step's name and the EGL code in
 * error_. The two handles are stored as they come into being, so the destructor can undo a Create
 * that stopped halfway.
 */
#include "platform/render/egl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>

#include "platform/core/log.h"

namespace lumo {

namespace {
std::string EglError(const char* what) {
    char buf[96];
    // eglGetError also resets the stored code, so this has to run straight after the failed call,
    // before another EGL call replaces it.
    std::snprintf(buf, sizeof buf, "%s failed (EGL error 0x%04x)", what, unsigned(eglGetError()));
    return buf;
}
}  // namespace

EglContext::~EglContext() {
    if (display_) {
        EGLDisplay d = static_cast<EGLDisplay>(display_);
        // The context is unbound first, because EGL puts off destroying one that is still current.
        eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context_) eglDestroyContext(d, static_cast<EGLContext>(context_));
        eglTerminate(d);
    }
}

bool EglContext::Create() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        error_ = "EGL has no eglGetPlatformDisplayEXT";
        return false;
    }
    EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (d == EGL_NO_DISPLAY) {
        error_ = EglError("surfaceless display");
        return false;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(d, &major, &minor)) {
        error_ = EglError("eglInitialize");
        return false;
    }
    // Stored once the display is initialised and not earlier, so the destructor terminates it even
    // when a later step fails, and leaves alone a display that never came up.
    display_ = d;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error_ = EglError("eglBindAPI(GLES)");
        return false;
    }
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_ES3_BIT,
                                    EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(d, configAttribs, &config, 1, &count) || count < 1) {
        // Surfaceless displays may offer no pbuffer configs; any GLES 3 config will do for FBOs.
        const EGLint anyAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
        if (!eglChooseConfig(d, anyAttribs, &config, 1, &count) || count < 1) {
            error_ = EglError("no GLES 3 config: eglChooseConfig");
            return false;
        }
    }
    const EGLint ctxAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext ctx = eglCreateContext(d, config, EGL_NO_CONTEXT, ctxAttribs);
    if (ctx == EGL_NO_CONTEXT) {
        error_ = EglError("eglCreateContext(GLES 3.0)");
        return false;
    }
    context_ = ctx;
    if (!MakeCurrent()) return false;
    LogInfo("render: surfaceless EGL %d.%d, GLES 3.0 context", int(major), int(minor));
    return true;
}

bool EglContext::MakeCurrent() {
    // Without a context this returns false and leaves error_ as it was; a message is written just
    // for a failed bind.
    if (!context_) return false;
    if (!eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                        static_cast<EGLContext>(context_))) {
        error_ = EglError("eglMakeCurrent");
        return false;
    }
    return true;
}

}  // namespace lumo
