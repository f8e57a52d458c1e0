#pragma once
// Rendered texts packed into one GL texture (an atlas), keyed by text, face, pixel size, wrap
// width and alignment, so the whole canvas draws from one texture. Readouts that change every
// frame add entries; when the atlas is full it starts over and texts are rendered again as they
// are drawn (each is written with a transparent frame, so old pixels never show beside it).
#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace ly {

class TextCache {
public:
    static constexpr int kAtlasSize = 2048;
    struct Entry {
        int x = 0, y = 0, width = 0, height = 0; // pixels in the atlas, rows top-down
    };
    TextCache();
    ~TextCache();
    /// Where a text is in the atlas (white on transparent); nullptr for empty text or when no
    /// font could be opened. wrapPx 0: one line per "\n". align: 0 left, 1 centre, 2 right.
    const Entry* get(const std::string& text, const std::string& face, int pixelSize, int wrapPx,
                     int align);
    /// The atlas texture (created on first use; needs the GL context).
    unsigned texture();
    size_t size() const { return entries_.size(); }

private:
    TTF_Font* font(const std::string& face, int pixelSize);
    /// One line, each letter from the first face that has it; RGBA rows top-down.
    SDL_Surface* renderLine(const std::string& text, TTF_Font* primary, int pixelSize);
    bool place(int w, int h, int& x, int& y);
    void clear();
    std::map<std::string, Entry> entries_;
    std::map<std::string, TTF_Font*> fonts_;
    unsigned texture_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0; // the shelf being filled
};

} // namespace ly
