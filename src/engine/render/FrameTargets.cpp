/*
 * Builds framebuffers backed by renderbuffers and moves their pictures on: to another framebuffer
 * with blits, or to memory with a read. ensure must come before drawing, present or read, since it
 * creates the GL objects, and it rebuilds nothing while size and samples stay the same. Both
 * classes own their GL names, so their use and their destruction need the GL context current.
 */
#include "engine/render/FrameTargets.h"

#include <algorithm>
#include <vector>
#include <cstring>

namespace ly {
namespace {

GLuint renderbuffer(GLenum format, int w, int h, int samples) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (samples > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
    else glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
    return rb;
}

// Leaves the new framebuffer bound to GL_FRAMEBUFFER, so ensure changes the caller's binding
// whenever it rebuilds.
GLuint framebuffer(GLuint color, GLuint depth) {
    GLuint fb = 0;
    glGenFramebuffers(1, &fb);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    return fb;
}

} // namespace

void FrameTargets::release() {
    GLuint fbs[] = {fbo_, msFbo_};
    GLuint rbs[] = {color_, depth_, msColor_, msDepth_};
    for (GLuint f : fbs)
        if (f) glDeleteFramebuffers(1, &f);
    for (GLuint r : rbs)
        if (r) glDeleteRenderbuffers(1, &r);
    // Name 0 means none: drawFbo and present test msFbo_ to tell whether there is MSAA, so a stale
    // name must not stay.
    fbo_ = color_ = depth_ = msFbo_ = msColor_ = msDepth_ = 0;
}

void FrameTargets::ensure(int w, int h, int samples) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = std::clamp(samples, 0, int(maxSamples));
    if (samples == 1) samples = 0;
    // Compared after the clamp: asking for 8 where the GL allows 4 finds 4 stored and does not
    // rebuild each time. samples_ starts at -1, so the first call builds.
    if (w == width_ && h == height_ && samples == samples_) return;
    release();
    width_ = w;
    height_ = h;
    samples_ = samples;
    color_ = renderbuffer(GL_RGBA8, w, h, 0);
    depth_ = renderbuffer(GL_DEPTH_COMPONENT24, w, h, 0);
    fbo_ = framebuffer(color_, depth_);
    if (samples > 0) {
        msColor_ = renderbuffer(GL_RGBA8, w, h, samples);
        msDepth_ = renderbuffer(GL_DEPTH_COMPONENT24, w, h, samples);
        msFbo_ = framebuffer(msColor_, msDepth_);
    }
}

void FrameTargets::present(GLuint target, int w, int h) {
    if (msFbo_) {
        // A multisampled picture resolves only at its own size, so resolve first, then scale.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    bool same = w == width_ && h == height_;
    // Equal sizes copy pixel for pixel; otherwise the linear filter scales, as with a 960 × 540
    // picture shown at 1920 × 1080.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, w, h, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

OffscreenTarget::~OffscreenTarget() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
}

void OffscreenTarget::ensure(int w, int h) {
    if (fbo_ && w == width_ && h == height_) return;
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    width_ = w;
    height_ = h;
    color_ = renderbuffer(GL_RGBA8, w, h, 0);
    depth_ = renderbuffer(GL_DEPTH_COMPONENT24, w, h, 0);
    fbo_ = framebuffer(color_, depth_);
}

// rgba must have room for width × height × 4 bytes.
void OffscreenTarget::read(unsigned char* rgba) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    // Rows must follow each other without gaps, as the copy below counts on. With an alignment of
    // 8, a row of 3 pixels (12 bytes) would be padded to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<unsigned char> rows(size_t(width_) * size_t(height_) * 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL's rows run bottom to top; pictures run top to bottom.
    size_t stride = size_t(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::memcpy(rgba + size_t(y) * stride, rows.data() + size_t(height_ - 1 - y) * stride, stride);
}

} // namespace ly
