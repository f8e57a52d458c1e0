#pragma once
/// A GL context without any window (EGL surfaceless, software or hardware), for headless
/// screenshots, tests and benchmarks. Rendering goes into framebuffer objects.
#include <string>

namespace ly {

class EglContext {
public:
    EglContext() = default;
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;
    /// Creates and makes current a GL 3.3 core context, or an OpenGL ES 3.0 one (the phones'
    /// API; the renderer keeps to what both offer); false with a reason in error.
    bool create(std::string& error, bool es = false);
    void makeCurrent();
    bool valid() const { return context_ != nullptr; }

private:
    void* display_ = nullptr;
    void* context_ = nullptr;
};

} // namespace ly
