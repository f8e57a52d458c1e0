/*
 * Opens an EGL context with no window and gives tests an RGBA8 framebuffer to draw into. Setup
 * stops at the first failure and leaves ok() false, so callers check that before drawing. A
 * picture then goes through clear(), the drawing under test and read(); at(), channel() and
 * writePng() look only at the copy that read() took.
 */
#pragma once
// A real GL context without a window (EGL surfaceless, Mesa): desktop GL 3.3 core, or GL ES 3.0
// as on phones, and a colour target to draw the overlay into and read back.
#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ly::test {

class GlCanvas {
public:
    GlCanvas(int w, int h, bool es = false) : w_(w), h_(h) {
        display_ = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, &major, &minor)) return;
        eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API);
        const EGLint cfgAttr[] = {EGL_RENDERABLE_TYPE, es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT, EGL_NONE};
        EGLConfig cfg = nullptr;
        EGLint n = 0;
        eglChooseConfig(display_, cfgAttr, &cfg, 1, &n);
        const EGLint glAttr[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
        const EGLint esAttr[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
        // The attributes name no surface type, so EGL looks for window configs, which a
        // surfaceless display may lack. With n at 0 the context is asked for without a config.
        context_ = eglCreateContext(display_, n ? cfg : nullptr, EGL_NO_CONTEXT, es ? esAttr : glAttr);
        if (context_ == EGL_NO_CONTEXT ||
            !eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_))
            return;
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        ok_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    ~GlCanvas() {
        if (context_ != EGL_NO_CONTEXT) {
            // Unbinds first, because EGL puts off destroying a context while it is current. The
            // framebuffer and renderbuffer go with the context.
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display_, context_);
        }
    }
    bool ok() const { return ok_; }
    void clear(float r, float g, float b) {
        // read() takes whatever framebuffer is bound, so this binding has to last through the
        // drawing.
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glViewport(0, 0, w_, h_);
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    /// Reads the picture back, rows bottom-up.
    void read() {
        pixels_.resize(size_t(w_) * size_t(h_) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w_, h_, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    }
    /// The colour at a pixel, origin bottom left, as 0xRRGGBB.
    uint32_t at(int x, int y) const {
        // Four bytes a pixel: (80, 70) on a canvas 1280 wide starts at byte (70 * 1280 + 80) * 4 =
        // 358720. The point must lie inside the canvas and read() must have run.
        const uint8_t* p = &pixels_[(size_t(y) * size_t(w_) + size_t(x)) * 4];
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    int channel(int x, int y, int c) const { return pixels_[(size_t(y) * size_t(w_) + size_t(x)) * 4 + size_t(c)]; }
    bool writePng(const std::string& path) const {
        png_image img{};
        img.version = PNG_IMAGE_VERSION;
        img.width = png_uint_32(w_);
        img.height = png_uint_32(h_);
        img.format = PNG_FORMAT_RGBA;
        // The negative stride tells libpng that the rows run bottom-up, so the file comes out
        // upright.
        return png_image_write_to_file(&img, path.c_str(), 0, pixels_.data(), -w_ * 4, nullptr) != 0;
    }

private:
    int w_, h_;
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    GLuint fbo_ = 0, colour_ = 0;
    bool ok_ = false;
    std::vector<uint8_t> pixels_;
};

} // namespace ly::test
