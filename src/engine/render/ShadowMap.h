#pragma once
/// The sun's depth map: a square depth texture compared in the shader (sampler2DShadow).
#include <epoxy/gl.h>

namespace ly {

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    /// size 0 releases the map.
    void ensure(int size);
    int size() const { return size_; }
    GLuint fbo() const { return fbo_; }
    GLuint texture() const { return texture_; }

private:
    void release();
    GLuint fbo_ = 0, texture_ = 0;
    int size_ = 0;
};

} // namespace ly
