/*
 * Encodes pixels as a PNG in memory, then puts the finished bytes on disk with a single
 * replaceFile call. A picture of the running game goes through the engine's RenderModule instead
 * and also needs a scene.
 */
#include "engine/render/Screenshot.h"

#include <stb/stb_image_write.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/FileReplace.h"
#include "engine/render/RenderModule.h"

namespace ly {
namespace {

void toBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

} // namespace

bool writePng(const std::string& path, int w, int h, const std::vector<unsigned char>& rgba) {
    // The length check keeps the encoder inside the buffer: 2 by 2 pixels need 16 bytes, and extra
    // bytes are ignored.
    if (w <= 0 || h <= 0 || rgba.size() < size_t(w) * size_t(h) * 4) return false;
    std::string png;
    if (!stbi_write_png_to_func(&toBytes, &png, w, h, 4, rgba.data(), w * 4)) return false;
    return replaceFile(path, png); // a full disk leaves an earlier picture as it was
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
