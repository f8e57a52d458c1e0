#include "engine/render/Screenshot.h"

#include <stb/stb_image_write.h>

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/render/RenderModule.h"

namespace ly {
namespace {

void toFile(void* context, void* data, int size) {
    auto* f = static_cast<std::FILE*>(context);
    std::fwrite(data, 1, size_t(size), f);
}

} // namespace

bool writePng(const std::string& path, int w, int h, const std::vector<unsigned char>& rgba) {
    if (w <= 0 || h <= 0 || rgba.size() < size_t(w) * size_t(h) * 4) return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    int ok = stbi_write_png_to_func(&toFile, f, w, h, 4, rgba.data(), w * 4);
    bool closed = std::fclose(f) == 0;
    if (!ok || !closed) {
        std::remove(path.c_str());
        return false;
    }
    return true;
}

bool writeScreenshot(Engine& engine, const std::string& path) {
    auto* m = engine.module<RenderModule>();
    if (!m || !engine.scene()) {
        engine.log("Screenshot failed: no renderer");
        return false;
    }
    return m->screenshot(*engine.scene(), path);
}

} // namespace ly
