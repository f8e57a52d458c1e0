#include "engine/render/TextureCache.h"

#include <stb/stb_image.h>

#include "engine/core/ImageLimits.h"
#include "engine/render/Patterns.h"
#include "platform/Asset.h"

namespace ly {

TextureCache::~TextureCache() {
    for (auto& [k, t] : textures_) glDeleteTextures(1, &t);
}

GLuint TextureCache::upload(const Pixmap& img) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return t;
}

GLuint TextureCache::file(const std::string& path, std::string& error) {
    std::string key = "file:" + path;
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    if (auto it = failures_.find(key); it != failures_.end()) {
        error = it->second;
        return 0;
    }
    std::string bytes;
    if (!readDataFile(path, bytes)) {
        error = failures_[key] = "cannot read texture " + path;
        return 0;
    }
    int w = 0, h = 0, n = 0;
    const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
    if (!stbi_info_from_memory(raw, int(bytes.size()), &w, &h, &n)) {
        error = failures_[key] = "texture " + path + " is not a readable image";
        return 0;
    }
    if (std::string why = imageSizeProblem(w, h); !why.empty()) {
        error = failures_[key] = "texture " + path + ": " + why;
        return 0;
    }
    unsigned char* px = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              int(bytes.size()), &w, &h, &n, 4);
    if (!px) {
        error = failures_[key] = "texture " + path + " is not a readable image";
        return 0;
    }
    Pixmap img;
    img.width = w;
    img.height = h;
    img.rgba.assign(px, px + size_t(w) * size_t(h) * 4);
    stbi_image_free(px);
    return textures_[key] = upload(img);
}

GLuint TextureCache::pattern(const std::string& name, std::string& error) {
    std::string key = "pattern:" + name;
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    Pixmap img;
    if (!makePattern(name, img)) {
        error = "unknown texture pattern \"" + name + "\"";
        return 0;
    }
    return textures_[key] = upload(img);
}

} // namespace ly
