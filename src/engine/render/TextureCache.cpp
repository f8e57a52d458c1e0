/*
 * Hands out GL textures by key, made on first request from an image file or a named pattern and
 * kept until the cache is destroyed. Files are read, decoded to RGBA and uploaded; a failed file
 * is remembered with its reason and not tried again. The cache owns the texture names, so callers
 * must not delete them, and uploading or destroying needs the GL context current.
 */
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
    // The minifying filter below reads mipmaps, and without a full chain the texture would be
    // incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return t;
}

bool TextureCache::decode(const std::string& path, const std::string& bytes, Pixmap& out,
                          std::string& error) {
    int w = 0, h = 0, n = 0;
    const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
    if (!stbi_info_from_memory(raw, int(bytes.size()), &w, &h, &n)) {
        error = "texture " + path + " is not a readable image";
        return false;
    }
    // The header alone gives the dimensions, so an oversized image is refused before memory for
    // its pixels is allocated.
    if (std::string why = imageSizeProblem(w, h); !why.empty()) {
        error = "texture " + path + ": " + why;
        return false;
    }
    unsigned char* px = stbi_load_from_memory(raw, int(bytes.size()), &w, &h, &n, 4);
    if (!px) {
        error = "texture " + path + " is not a readable image";
        return false;
    }
    out.width = w;
    out.height = h;
    // Four bytes per pixel hold whatever the file's channel count n says, because the load asked
    // for 4.
    out.rgba.assign(px, px + size_t(w) * size_t(h) * 4);
    stbi_image_free(px);
    return true;
}

GLuint TextureCache::file(const std::string& path, std::string& error) {
    std::string key = fileKey(path);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    if (auto it = failures_.find(key); it != failures_.end()) {
        error = it->second;
        return 0;
    }
    std::string bytes;
    Pixmap img;
    if (!readDataFile(path, bytes)) error = "cannot read texture " + path;
    else if (decode(path, bytes, img, error)) return textures_[key] = upload(img);
    // Both a failed read and a failed decode end here; later requests get the same message without
    // touching the disk.
    failures_[key] = error;
    return 0;
}

GLuint TextureCache::pattern(const std::string& name, std::string& error) {
    std::string key = patternKey(name);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    Pixmap img;
    // Unlike files, an unknown name is not remembered and is looked up afresh on each request.
    if (!makePattern(name, img)) {
        error = "unknown texture pattern \"" + name + "\"";
        return 0;
    }
    return textures_[key] = upload(img);
}

std::set<std::string> TextureCache::keys() const {
    std::set<std::string> out;
    for (auto& [k, t] : textures_) out.insert(k);
    for (auto& [k, why] : failures_) out.insert(k);
    return out;
}

void TextureCache::adopt(const std::string& key, const Pixmap& img) {
    // Existing entries win, recorded failures included, so adopting never replaces a texture name
    // already handed out.
    if (!textures_.count(key) && !failures_.count(key)) textures_[key] = upload(img);
}

} // namespace ly
