/*
 * Renders texts with SDL_ttf and packs them into one GL texture. get looks for a finished entry
 * first; on a miss it opens the font, renders the text, adds a transparent frame, finds a place on
 * a shelf and uploads the pixels. Single lines go through renderLine, which can mix faces, while
 * wrapped or multi-line texts use the chosen face alone. When no place is left, the entries are
 * dropped and packing starts again, so a pointer from get is good only until a later get clears
 * the cache.
 */
#include "engine/ui/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "platform/Asset.h"
#include "platform/Log.h"

namespace ly {

namespace {
// A name ending in ".ttf" is a path in the data folder; another name is taken as a DejaVu face
// installed on the system.
std::string fontPath(const std::string& face) {
    if (face.size() > 4 && face.compare(face.size() - 4, 4, ".ttf") == 0) return dataPath(face);
    return "/usr/share/fonts/truetype/dejavu/" + face + ".ttf";
}
constexpr int kFrame = 1; // transparent pixels written around each text, so nothing bleeds in

// The code points of a UTF-8 text with the byte offset each starts at (bad bytes read as U+FFFD).
std::vector<std::pair<uint32_t, size_t>> codePoints(const std::string& s) {
    std::vector<std::pair<uint32_t, size_t>> out;
    for (size_t i = 0; i < s.size();) {
        auto b = uint8_t(s[i]);
        // The lead byte gives the sequence length; 0 marks a stray continuation byte or an invalid
        // lead.
        int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        // A bad or cut-off sequence uses up one byte only, so reading picks up again at the next
        // byte.
        if (n == 0 || i + size_t(n) > s.size()) {
            out.push_back({0xFFFD, i++});
            continue;
        }
        // The mask keeps the lead byte's payload, and later bytes add six bits each. For C3 A7: C3
        // & 1F = 3, then 3 << 6 | 27 = E7, which is ç.
        uint32_t cp = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n; ++k) cp = cp << 6 | (uint8_t(s[i + size_t(k)]) & 0x3F);
        out.push_back({cp, i});
        i += size_t(n);
    }
    return out;
}

// Faces tried, in order, for a letter the chosen face does not have (arrows, symbols).
const char* const kFallbackFaces[] = {"DejaVuSans", "DejaVuSans-Bold", "DejaVuSerif", "DejaVuSansMono"};

// Takes over the surface it is given and frees it, even when the conversion fails. On a
// little-endian machine this format lies in memory as R, G, B, A, the order the GL upload expects.
SDL_Surface* toRgba(SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Surface* out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    return out;
}
} // namespace

TextCache::TextCache() {
    if (!TTF_WasInit()) TTF_Init();
}

TextCache::~TextCache() {
    // The atlas texture goes with the GL context; only the fonts are ours to close.
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

TTF_Font* TextCache::font(const std::string& face, int px) {
    std::string key = face + "@" + std::to_string(px);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontPath(face).c_str(), px);
    // Excluding the fallback's own name ends the recursion after one step.
    if (!f && face != "DejaVuSans") {
        Log::line("UI: cannot open font \"" + face + "\", using DejaVuSans");
        f = font("DejaVuSans", px);
    }
    // A null result is stored as well, so a face that cannot be opened is not tried again at this
    // size on later calls.
    fonts_[key] = f;
    return f;
}

SDL_Surface* TextCache::renderLine(const std::string& text, TTF_Font* primary, int px) {
    const SDL_Color white{255, 255, 255, 255};
    // Runs of letters by the first face that has them.
    struct Run { TTF_Font* font; size_t begin, end; };
    std::vector<Run> runs;
    auto cps = codePoints(text);
    for (size_t i = 0; i < cps.size(); ++i) {
        TTF_Font* use = primary;
        // If no fallback has the letter either, it stays with the primary face, which draws its
        // missing-glyph sign.
        if (!TTF_GlyphIsProvided32(primary, cps[i].first))
            for (const char* face : kFallbackFaces)
                if (TTF_Font* alt = font(face, px); alt && TTF_GlyphIsProvided32(alt, cps[i].first)) {
                    use = alt;
                    break;
                }
        // A letter ends where the next begins, and neighbours with the same face share a run. If
        // the primary face lacks the arrow in "a→b", the runs cover bytes 0 to 1, 1 to 4 and 4 to
        // 5.
        size_t end = i + 1 < cps.size() ? cps[i + 1].second : text.size();
        if (!runs.empty() && runs.back().font == use) runs.back().end = end;
        else runs.push_back({use, cps[i].second, end});
    }
    if (runs.size() == 1) return toRgba(TTF_RenderUTF8_Blended(runs[0].font, text.c_str(), white));
    // Several faces: render each run and set them side by side on a common baseline.
    int ascent = 0, descent = 0, width = 0;
    std::vector<SDL_Surface*> parts;
    for (auto& r : runs) {
        ascent = std::max(ascent, TTF_FontAscent(r.font));
        // SDL_ttf gives the descent as a negative number, hence the sign change.
        descent = std::max(descent, -TTF_FontDescent(r.font));
        SDL_Surface* p = toRgba(TTF_RenderUTF8_Blended(r.font, text.substr(r.begin, r.end - r.begin).c_str(), white));
        // Failed parts are kept as null, so the indexes of parts and runs still match below.
        parts.push_back(p);
        if (p) width += p->w;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), ascent + descent, 32,
                                                      SDL_PIXELFORMAT_ABGR8888);
    int x = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i]) continue;
        if (out) {
            // Copies the pixels with their alpha as they are; blending onto the transparent
            // surface would change them.
            SDL_SetSurfaceBlendMode(parts[i], SDL_BLENDMODE_NONE);
            // Lowers a run with a smaller ascent onto the common baseline: with ascents of 20 and
            // 15, the second starts at y = 5.
            SDL_Rect at{x, ascent - TTF_FontAscent(runs[i].font), parts[i]->w, parts[i]->h};
            SDL_BlitSurface(parts[i], nullptr, out, &at);
        }
        x += parts[i]->w;
        SDL_FreeSurface(parts[i]);
    }
    return out;
}

unsigned TextCache::texture() {
    if (texture_) return texture_;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Left undefined: only the framed texts written into it are ever sampled.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture_;
}

// Forgets the places but keeps the texture and the fonts. Entry pointers handed out earlier are
// invalid afterwards.
void TextCache::clear() {
    entries_.clear();
    shelfX_ = shelfY_ = shelfH_ = 0;
}

// Fills shelves from left to right, each as high as its tallest cell. With 2000 pixels used, a
// cell 100 wide passes 2048 and opens a new shelf below. A failed call may already have moved to
// that shelf; get clears the state before it tries again.
bool TextCache::place(int w, int h, int& x, int& y) {
    if (w > kAtlasSize || h > kAtlasSize) return false;
    if (shelfX_ + w > kAtlasSize) { // next shelf
        shelfY_ += shelfH_;
        shelfX_ = shelfH_ = 0;
    }
    if (shelfY_ + h > kAtlasSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

const TextCache::Entry* TextCache::get(const std::string& text, const std::string& face, int px,
                                       int wrapPx, int align) {
    if (text.empty() || px <= 0) return nullptr;
    // The separators keep neighbouring fields apart, so size 1 with wrap 20 and size 12 with wrap
    // 0 get different keys.
    std::string key = face + "\x1f" + std::to_string(px) + "\x1f" + std::to_string(wrapPx) +
                      "\x1f" + std::to_string(align) + "\x1f" + text;
    if (auto it = entries_.find(key); it != entries_.end()) return &it->second;
    TTF_Font* f = font(face, px);
    if (!f) return nullptr;
    SDL_Surface* rgba = nullptr;
    // A wrap width of 0 makes SDL_ttf break at newlines only.
    if (wrapPx > 0 || text.find('\n') != std::string::npos) {
        // The alignment is stored in the cached font, which other texts share, so it is set before
        // each wrapped rendering.
        TTF_SetFontWrappedAlign(f, align);
        rgba = toRgba(TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                     Uint32(wrapPx)));
    } else {
        rgba = renderLine(text, f, px);
    }
    if (!rgba) return nullptr;

    // The text with a transparent frame, so its cell fully replaces whatever was there before.
    SDL_Surface* cell = SDL_CreateRGBSurfaceWithFormat(0, rgba->w + 2 * kFrame, rgba->h + 2 * kFrame,
                                                       32, SDL_PIXELFORMAT_ABGR8888);
    if (cell) {
        SDL_FillRect(cell, nullptr, 0);
        SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
        SDL_Rect at{kFrame, kFrame, rgba->w, rgba->h};
        SDL_BlitSurface(rgba, nullptr, cell, &at);
    }
    SDL_FreeSurface(rgba);
    if (!cell) return nullptr;
    int x = 0, y = 0;
    if (!place(cell->w, cell->h, x, y)) {
        clear(); // full: start again with the texts still in use
        if (!place(cell->w, cell->h, x, y)) {
            SDL_FreeSurface(cell);
            return nullptr; // larger than the whole atlas
        }
    }
    glBindTexture(GL_TEXTURE_2D, texture());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Surface rows may be padded, so GL is told the real row length in pixels. It goes back to 0
    // afterwards, or later uploads would use it too.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, cell->pitch / 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, cell->w, cell->h, GL_RGBA, GL_UNSIGNED_BYTE, cell->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // The entry leaves out the frame: a 30 by 12 text in a cell at (100, 40) gets (101, 41) and
    // its own 30 by 12 size.
    Entry e{x + kFrame, y + kFrame, cell->w - 2 * kFrame, cell->h - 2 * kFrame};
    SDL_FreeSurface(cell);
    // Map elements stay where they are when others are added, so the pointer outlives later
    // insertions.
    return &entries_.emplace(key, e).first->second;
}

} // namespace ly
