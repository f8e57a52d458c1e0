#pragma once
/// The framebuffers of the 3D pass: a multisampled one when MSAA is on, resolved into a plain
/// one; both at the render-scaled size. Rebuilt only when the size or the samples change.
#include <epoxy/gl.h>

namespace ly {

class FrameTargets {
public:
    FrameTargets() = default;
    ~FrameTargets() { release(); }
    FrameTargets(const FrameTargets&) = delete;
    FrameTargets& operator=(const FrameTargets&) = delete;
    /// samples 0: no MSAA. Samples above what the GL allows are lowered to its maximum.
    void ensure(int width, int height, int samples);
    /// Where the 3D pass draws.
    GLuint drawFbo() const { return msFbo_ ? msFbo_ : fbo_; }
    /// Resolves the samples (if any) and copies the picture into target (its size w × h).
    void present(GLuint target, int w, int h);
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }

private:
    void release();
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    GLuint msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
    int width_ = 0, height_ = 0, samples_ = -1;
};

/// An offscreen output of a given size (screenshots, headless runs), read back as RGBA rows.
class OffscreenTarget {
public:
    OffscreenTarget() = default;
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;
    void ensure(int width, int height);
    GLuint fbo() const { return fbo_; }
    /// The picture, top row first.
    void read(unsigned char* rgba) const;

private:
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

} // namespace ly
