#pragma once
/// Textures on the GPU: PNG files under data/ and the procedural patterns, made once each,
/// repeating, with mipmaps.
#include <epoxy/gl.h>

#include <map>
#include <set>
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

    /// Textures are keyed "file:PATH" or "pattern:NAME"; the keys made or refused so far.
    static std::string fileKey(const std::string& path) { return "file:" + path; }
    static std::string patternKey(const std::string& name) { return "pattern:" + name; }
    std::set<std::string> keys() const;
    /// Uploads a picture made elsewhere (on a loading worker) under its key, unless that key
    /// is made already.
    void adopt(const std::string& key, const Pixmap& img);
    /// A PNG/JPEG file's bytes as RGBA; false with a reason. Touches no GL state.
    static bool decode(const std::string& path, const std::string& bytes, Pixmap& out,
                       std::string& error);

private:
    GLuint upload(const Pixmap& img);
    std::map<std::string, GLuint> textures_;
    std::map<std::string, std::string> failures_;
};

} // namespace ly
