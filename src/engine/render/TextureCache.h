#pragma once
/// Textures on the GPU: PNG files under data/ and the procedural patterns, made once each,
/// repeating, with mipmaps.
#include <epoxy/gl.h>

#include <map>
#include <string>

namespace ly {

struct Pixmap;

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    /// A data-relative PNG/JPEG file; 0 with a reason when it cannot be read.
    GLuint file(const std::string& path, std::string& error);
    /// A procedural pattern by name; 0 when unknown.
    GLuint pattern(const std::string& name, std::string& error);

private:
    GLuint upload(const Pixmap& img);
    std::map<std::string, GLuint> textures_;
    std::map<std::string, std::string> failures_;
};

} // namespace ly
