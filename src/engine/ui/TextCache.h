#pragma once
// Rendered texts as GL textures, keyed by text, face, pixel size and wrap width. Readouts that
// change every frame make new entries; entries unused for a few seconds are dropped.
#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace ly {

class TextCache {
public:
    struct Entry {
        unsigned texture = 0;
        int width = 0, height = 0; // pixels
        long lastUsed = 0;
    };
    TextCache();
    ~TextCache();
    /// The texture of a text (white on transparent; rows top-down); nullptr for empty text or
    /// when no font could be opened. wrapPx 0: one line per "\n".
    const Entry* get(const std::string& text, const std::string& face, int pixelSize, int wrapPx,
                     int align, long frame);
    /// Deletes the textures of entries not used since `frame - maxAge`.
    void evict(long frame, long maxAge);
    size_t size() const { return entries_.size(); }

private:
    TTF_Font* font(const std::string& face, int pixelSize);
    std::map<std::string, Entry> entries_;
    std::map<std::string, TTF_Font*> fonts_;
};

} // namespace ly
