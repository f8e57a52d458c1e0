#pragma once
// Draws the canvas with GL (3.3 core or ES 3.0) over whatever the renderer drew: one vertex
// upload a frame, one draw per element, flat shapes smoothed in the fragment shader.
#include <map>
#include <memory>
#include <vector>

#include "engine/ui/TextCache.h"
#include "engine/ui/UiModule.h"

namespace ly {

struct Sprite;
class Image;
class Text;

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    void draw(const std::vector<UiModule::Drawn>& list, int widthPx, int heightPx, Vec2 canvas);
    struct Quad; // one element's vertices and uniforms

private:
    bool init();
    void addImage(Image& img, const UiModule::Drawn& d, std::vector<Quad>& out);
    void addText(Text& txt, const UiModule::Drawn& d, float scale, std::vector<Quad>& out);
    unsigned spriteTexture(const std::shared_ptr<void>& data, Sprite& s);

    bool ready_ = false, failed_ = false;
    unsigned program_ = 0, vao_ = 0, vbo_ = 0;
    int uCanvas_ = -1, uColor_ = -1, uUseTex_ = -1, uShape_ = -1, uHalf_ = -1, uRadius_ = -1,
        uBorder_ = -1, uFillMethod_ = -1, uFill_ = -1, uTex_ = -1;
    TextCache text_;
    struct SpriteTex {
        std::weak_ptr<void> owner;
        unsigned texture = 0;
        uint32_t version = 0;
    };
    std::map<const Sprite*, SpriteTex> sprites_;
    long frame_ = 0;
};

} // namespace ly
