#pragma once
// Draws the canvas with GL (3.3 core or ES 3.0) over whatever the renderer drew. Every element
// is a quad whose shape parameters travel in its vertices, so runs of elements sharing a
// texture (flat shapes and texts share the text atlas) go in one draw call; flat shapes are
// smoothed in the fragment shader.
#include <map>
#include <memory>
#include <vector>

#include "engine/render/ShaderProgram.h"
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

    /// One vertex: canvas position, position in the element's box (from its centre), texture
    /// coordinates, colour, box half size, corner radius, border, shape, fill method, fill
    /// amount and whether to sample the texture.
    struct Vertex {
        float x, y, lx, ly, u, v;
        float r, g, b, a;
        float hx, hy, radius, border;
        float shape, fillMethod, fill, textured;
    };
    struct Quad {
        Vertex v[6];
        unsigned texture = 0; // 0: the text atlas
    };

private:
    bool init();
    void addImage(Image& img, const UiModule::Drawn& d, std::vector<Quad>& out);
    void addText(Text& txt, const UiModule::Drawn& d, float scale, std::vector<Quad>& out);
    unsigned spriteTexture(const std::shared_ptr<void>& data, Sprite& s);

    bool ready_ = false, failed_ = false;
    ShaderProgram program_;
    unsigned vao_ = 0, vbo_ = 0;
    int uCanvas_ = -1, uTex_ = -1;
    TextCache text_;
    struct SpriteTex {
        std::weak_ptr<void> owner;
        unsigned texture = 0;
        uint32_t version = 0;
    };
    std::map<const Sprite*, SpriteTex> sprites_;
};

} // namespace ly
