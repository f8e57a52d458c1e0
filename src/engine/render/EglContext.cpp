/*
 * Opens an EGL display, creates a context for the asked API and makes it current without any
 * surface. create works through display, API, config and context in that order, and stores its
 * handles only after the context exists, so a failure leaves the object as it was. makeCurrent and
 * the destructor act on those handles and do nothing while there is no context.
 */
#include "engine/render/EglContext.h"

#include <epoxy/egl.h>

#include <cstdlib>

namespace ly {
namespace {

// Without a display server EGL needs the surfaceless platform; pick it explicitly when the
// extension is there, so the same code runs under X, Wayland or nothing at all.
EGLDisplay openDisplay() {
    // EGL_NO_DISPLAY asks for the client extensions, which can be queried before any display is
    // open.
    if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (d != EGL_NO_DISPLAY) return d;
        }
    }
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

} // namespace

EglContext::~EglContext() {
    if (context_) {
        // A context that is still current is not freed until it is released, so release it first.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }
    // The display is left initialised: other contexts of the process may share it.
}

bool EglContext::create(std::string& error, bool es) {
    EGLDisplay d = openDisplay();
    if (d == EGL_NO_DISPLAY) {
        error = "EGL: no display";
        return false;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(d, &major, &minor)) {
        error = "EGL: cannot initialise the display";
        return false;
    }
    // eglCreateContext makes a context for the API bound here, so this must come before it.
    if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
        error = es ? "EGL: no OpenGL ES" : "EGL: no desktop GL";
        return false;
    }
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(d, configAttribs, &config, 1, &count);
    const EGLint glAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    const EGLint esAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    // When no config matched, count is still 0 and the context is made without one; no surface is
    // drawn to, so none is needed.
    EGLContext c = eglCreateContext(d, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                                    es ? esAttribs : glAttribs);
    if (c == EGL_NO_CONTEXT) {
        error = es ? "EGL: cannot create an OpenGL ES 3.0 context" : "EGL: cannot create a GL 3.3 core context";
        return false;
    }
    display_ = d;
    context_ = c;
    makeCurrent();
    return true;
}

void EglContext::makeCurrent() {
    if (context_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
}

} // namespace ly
