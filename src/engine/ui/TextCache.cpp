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
std::string fontPath(const std::string& face) {
    if (face.size() > 4 && face.compare(face.size() - 4, 4, ".ttf") == 0) return dataPath(face);
    return "/usr/share/fonts/truetype/dejavu/" + face + ".ttf";
}
constexpr int kPad = 1; // transparent gap so neighbours never bleed into each other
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
    if (!f && face != "DejaVuSans") {
        Log::line("UI: cannot open font \"" + face + "\", using DejaVuSans");
        f = font("DejaVuSans", px);
    }
    fonts_[key] = f;
    return f;
}

unsigned TextCache::texture() {
    if (texture_) return texture_;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    std::vector<uint8_t> zero(size_t(kAtlasSize) * kAtlasSize * 4, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 zero.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture_;
}

void TextCache::clear() {
    entries_.clear();
    shelfX_ = shelfY_ = shelfH_ = 0;
    if (!texture_) return;
    glDeleteTextures(1, &texture_); // a fresh, empty atlas: no old glyphs beside the new ones
    texture_ = 0;
}

bool TextCache::place(int w, int h, int& x, int& y) {
    if (w + kPad > kAtlasSize || h + kPad > kAtlasSize) return false;
    if (shelfX_ + w + kPad > kAtlasSize) { // next shelf
        shelfY_ += shelfH_;
        shelfX_ = shelfH_ = 0;
    }
    if (shelfY_ + h + kPad > kAtlasSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPad;
    shelfH_ = std::max(shelfH_, h + kPad);
    return true;
}

const TextCache::Entry* TextCache::get(const std::string& text, const std::string& face, int px,
                                       int wrapPx, int align) {
    if (text.empty() || px <= 0) return nullptr;
    std::string key = face + "\x1f" + std::to_string(px) + "\x1f" + std::to_string(wrapPx) +
                      "\x1f" + std::to_string(align) + "\x1f" + text;
    if (auto it = entries_.find(key); it != entries_.end()) return &it->second;
    TTF_Font* f = font(face, px);
    if (!f) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = nullptr;
    if (wrapPx > 0 || text.find('\n') != std::string::npos) {
        TTF_SetFontWrappedAlign(f, align);
        s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, Uint32(wrapPx));
    } else {
        s = TTF_RenderUTF8_Blended(f, text.c_str(), white);
    }
    if (!s) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) return nullptr;

    Entry e;
    e.width = rgba->w;
    e.height = rgba->h;
    if (!place(e.width, e.height, e.x, e.y)) {
        clear(); // full: start again with the texts still in use
        if (!place(e.width, e.height, e.x, e.y)) {
            SDL_FreeSurface(rgba);
            return nullptr; // larger than the whole atlas
        }
    }
    glBindTexture(GL_TEXTURE_2D, texture());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, e.x, e.y, e.width, e.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    SDL_FreeSurface(rgba);
    return &entries_.emplace(key, e).first->second;
}

} // namespace ly
