#include "engine/ui/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include "platform/Asset.h"
#include "platform/Log.h"

namespace ly {

namespace {
std::string fontPath(const std::string& face) {
    if (face.size() > 4 && face.compare(face.size() - 4, 4, ".ttf") == 0) return dataPath(face);
    return "/usr/share/fonts/truetype/dejavu/" + face + ".ttf";
}
} // namespace

TextCache::TextCache() {
    if (!TTF_WasInit()) TTF_Init();
}

TextCache::~TextCache() {
    // Textures go with the GL context; only the fonts are ours to close.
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

const TextCache::Entry* TextCache::get(const std::string& text, const std::string& face, int px,
                                       int wrapPx, int align, long frame) {
    if (text.empty() || px <= 0) return nullptr;
    std::string key = face + "\x1f" + std::to_string(px) + "\x1f" + std::to_string(wrapPx) +
                      "\x1f" + std::to_string(align) + "\x1f" + text;
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }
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
    e.lastUsed = frame;
    glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, e.width, e.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    return &entries_.emplace(key, e).first->second;
}

void TextCache::evict(long frame, long maxAge) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame - it->second.lastUsed > maxAge) {
            glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace ly
