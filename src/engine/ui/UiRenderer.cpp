/*
 * Turns a draw list into quads and draws them with a single shader. draw() creates the GL objects
 * on first use, lets addImage and addText append quads in list order, copies these into one vertex
 * buffer and issues a draw call per run of equal textures. Geometry stays in canvas units until
 * the vertex shader, while text is rasterised and aligned in window pixels; the canvas scale
 * converts between the two. A GL context must be current whenever draw() runs.
 */
#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <epoxy/gl.h>

#include "engine/ui/UiKinds.h"
#include "platform/Language.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace ly {

namespace {

// The attribute locations must match the order of the table in init(). Canvas positions have their
// origin at the bottom left: on a canvas 1920 wide, x = 960 becomes 0 in clip space and x = 1920
// becomes 1.
const char* kVertex = R"(
layout(location = 0) in vec4 aPosLocal;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aBox;   // half size, corner radius, border
layout(location = 4) in vec4 aStyle; // shape, fill method, fill amount, textured
uniform vec2 uCanvas;
out vec2 vLocal;
out vec2 vUV;
out vec4 vColor;
out vec4 vBox;
out vec4 vStyle;
void main() {
    vLocal = aPosLocal.zw;
    vUV = aUV;
    vColor = aColor;
    vBox = aBox;
    vStyle = aStyle;
    gl_Position = vec4(aPosLocal.xy / uCanvas * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shapes are signed distances in the element's own pixels, smoothed over one screen pixel.
const char* kFragment = R"(
in vec2 vLocal;
in vec2 vUV;
in vec4 vColor;
in vec4 vBox;
in vec4 vStyle;
out vec4 fragColor;
uniform sampler2D uTex;
float box(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    vec2 p = vLocal;
    vec2 h = max(vBox.xy, vec2(1e-4));
    int shape = int(vStyle.x + 0.5);
    int fillMethod = int(vStyle.y + 0.5);
    float fill = vStyle.z;
    float d;
    if (shape == 2) d = (length(p / h) - 1.0) * min(h.x, h.y);
    else d = box(p, h, shape == 1 ? min(vBox.z, min(h.x, h.y)) : 0.0);
    float border = vBox.w;
    if (border > 0.0) d = abs(d + border * 0.5) - border * 0.5;
    float cover = clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
    if (fillMethod == 1 && (p.x + h.x) / (2.0 * h.x) > fill) discard;
    if (fillMethod == 2 && (p.y + h.y) / (2.0 * h.y) > fill) discard;
    if (fillMethod == 3) {
        float a = atan(p.x, p.y);
        if (a < 0.0) a += 6.2831853;
        if (a / 6.2831853 > fill) discard;
    }
    vec4 c = vColor;
    if (vStyle.w > 0.5) c *= texture(uTex, vUV);
    c.a *= cover;
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

using Vertex = UiRenderer::Vertex;
using Quad = UiRenderer::Quad;


// Multiplies channel by channel, so a white tint changes nothing. The colour is not premultiplied
// by alpha, because the blend function in draw() does that.
Color tinted(Color32 c, float alpha, Color32 tint = {255, 255, 255, 255}) {
    Color f = c.toColor(), t = tint.toColor();
    return {f.r * t.r, f.g * t.g, f.b * t.b, f.a * t.a * alpha};
}

// The style every vertex of a quad shares.
struct Style {
    Color color;
    // In the units of the element's box. A border above 0 draws only a band of that width inside
    // the edge; 0 fills the whole shape.
    float radius = 0, border = 0;
    // These numbers are read by the fragment shader: shape 1 is a rounded box, 2 an ellipse,
    // others a sharp box. Fill method 1 grows from the left, 2 from the bottom, 3 clockwise from
    // the top; 0 shows everything. Changing the enums they are cast from means changing the shader
    // too.
    int shape = 0, fillMethod = 0;
    float fill = 1;
    bool textured = false;
    Vec2 uv0{0, 0}, uv1{1, 1}; // texture coordinates at the box's bottom-left and top-right
};

// The quad of a local box (corners lo..hi, relative to the pivot) placed by the element's
// transform and shifted by `offset` canvas pixels.
Quad makeQuad(const UiModule::Drawn& d, Vec2 lo, Vec2 hi, Vec2 offset, const Style& st) {
    const Vec2 local[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    const Vec2 uv[4] = {st.uv0, {st.uv1.x, st.uv0.y}, st.uv1, {st.uv0.x, st.uv1.y}};
    // The shader measures shapes from the box's centre, while the corners are relative to the
    // pivot. The offset goes only into the canvas position, so a shifted quad keeps its shape.
    Vec2 c = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 w = d.toCanvas(local[i]);
        v[i] = {w.x + offset.x, w.y + offset.y, local[i].x - c.x, local[i].y - c.y, uv[i].x, uv[i].y,
                st.color.r, st.color.g, st.color.b, st.color.a,
                half.x, half.y, st.radius, st.border,
                float(st.shape), float(st.fillMethod), st.fill, st.textured ? 1.0f : 0.0f};
    }
    Quad q;
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) q.v[i] = v[order[i]];
    return q;
}

} // namespace

UiRenderer::UiRenderer() = default;
UiRenderer::~UiRenderer() = default; // the program frees itself; buffers go with the context

// Runs at every draw but does its work once. A failed build is remembered too, so the error is
// logged a single time and later draws give up at once.
bool UiRenderer::init() {
    if (ready_ || failed_) return ready_;
    std::string error;
    if (!program_.build(kVertex, kFragment, error)) {
        Log::line("UI: " + error);
        failed_ = true;
        return false;
    }
    uCanvas_ = program_.loc("uCanvas");
    uTex_ = program_.loc("uTex");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    struct Attr { GLint size; size_t offset; };
    // One row per shader location, in order. A field added to Vertex needs a place here and in
    // kVertex.
    const Attr attrs[] = {{4, offsetof(Vertex, x)}, {2, offsetof(Vertex, u)}, {4, offsetof(Vertex, r)},
                          {4, offsetof(Vertex, hx)}, {4, offsetof(Vertex, shape)}};
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, attrs[i].size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(attrs[i].offset));
    }
    glBindVertexArray(0);
    ready_ = true;
    return true;
}

// Returns the texture for a sprite, uploading the pixels only the first time, when the version
// changes or when the owner differs.
unsigned UiRenderer::spriteTexture(const std::shared_ptr<void>& data, Sprite& s) {
    SpriteTex& t = sprites_[&s];
    // The map is keyed by address, and a new sprite can get the address of a freed one. The weak
    // owner tells them apart without keeping the sprite alive; the texture name is then reused for
    // the new pixels.
    bool stale = t.texture && (t.owner.expired() || t.owner.lock() != data);
    if (t.texture && !stale && t.version == s.version) return t.texture;
    if (!t.texture) glGenTextures(1, &t.texture);
    t.owner = data;
    t.version = s.version;
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Unpack settings belong to the context, so they are set before each upload; 0 means rows
    // follow each other without gaps.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, s.width, s.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 s.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t.texture;
}

void UiRenderer::addImage(Image& img, const UiModule::Drawn& d, std::vector<Quad>& out) {
    UiBox b = d.rect->lastBox();
    Style st;
    Color32 tint{255, 255, 255, 255};
    if (auto* btn = UiKinds::on<Button>(img.node()); btn && btn->isHeld()) tint = btn->pressedTint;
    st.color = tinted(img.color, d.alpha, tint);
    st.shape = int(img.shape);
    st.radius = img.cornerRadius;
    st.border = img.border;
    st.fillMethod = int(img.fillMethod);
    st.fill = clamp01(img.fillAmount);
    unsigned tex = 0;
    // Without a usable sprite the texture stays 0 and the shader skips sampling, so a flat shape
    // can share a draw call with text.
    if (Sprite* s = img.sprite.get(); s && s->width > 0 && s->height > 0) {
        tex = spriteTexture(img.sprite.data, *s);
        st.textured = true;
    }
    Quad q = makeQuad(d, b.min, b.max(), {0, 0}, st);
    q.texture = tex;
    out.push_back(q);
}

void UiRenderer::addText(Text& txt, const UiModule::Drawn& d, float scale, std::vector<Quad>& out) {
    UiBox b = d.rect->lastBox();
    // Alignment counts along rows of three from the top left: 5 gives column 2, row 1, which is
    // right-aligned and vertically centred.
    int col = int(txt.alignment) % 3, row = int(txt.alignment) / 3;
    // Glyphs are made at their size in the window: font size 20 at scale 1.5 asks for 30 pixels.
    int px = int(std::lround(float(txt.fontSize) * scale));
    int wrapPx = txt.wrap ? int(b.size.x * scale) : 0;
    // Authored words are shown in the player's language; the data keeps them as written.
    const TextCache::Entry* e = text_.get(Language::translate(txt.text), txt.font, px, wrapPx, col);
    if (!e) return;
    // Back from window pixels to canvas units, in which the box is measured.
    float tw = float(e->width) / scale, th = float(e->height) / scale;
    Vec2 c = b.centre();
    float x = col == 0 ? b.min.x : col == 1 ? c.x - tw * 0.5f : b.max().x - tw;
    float y = row == 0 ? b.max().y - th : row == 1 ? c.y - th * 0.5f : b.min.y;
    // Land the text on whole window pixels so the glyphs stay sharp.
    Vec2 w = d.toCanvas({x, y});
    // With scale 2 and w.x = 10.3, the window position 20.6 rounds to 21, or 10.5 on the canvas,
    // so the quad shifts by 0.2.
    Vec2 snap{std::round(w.x * scale) / scale - w.x, std::round(w.y * scale) / scale - w.y};
    Style st;
    st.textured = true;
    const float a = float(TextCache::kAtlasSize);
    // Atlas rows run top-down: the box's bottom is the entry's last row.
    st.uv0 = {float(e->x) / a, float(e->y + e->height) / a};
    st.uv1 = {float(e->x + e->width) / a, float(e->y) / a};
    if (txt.shadow.a > 0) { // the same letters, one window pixel or more down and to the right
        st.color = tinted(txt.shadow, d.alpha);
        // Rounded in window pixels, then converted back: font size 40 at scale 2 gives 5 pixels,
        // or 2.5 canvas units. The shadow is added before the letters so that they cover it.
        float off = std::max(1.0f, std::round(float(txt.fontSize) / 16.0f * scale)) / scale;
        out.push_back(makeQuad(d, {x + off, y - off}, {x + tw + off, y + th - off}, snap, st));
    }
    st.color = tinted(txt.color, d.alpha);
    out.push_back(makeQuad(d, {x, y}, {x + tw, y + th}, snap, st));
}

void UiRenderer::draw(const std::vector<UiModule::Drawn>& list, int widthPx, int heightPx,
                      Vec2 canvas) {
    if (widthPx <= 0 || heightPx <= 0 || !init()) return;
    float scale = Canvas::scale(float(widthPx), float(heightPx));
    std::vector<Quad> quads;
    quads.reserve(list.size());
    for (const auto& d : list) {
        Graphic* g = d.graphic.get();
        // The same alpha limit as in UiModule::graphicAt, so an element too faint to draw cannot
        // be hit either.
        if (!g || d.alpha <= 0.001f) continue;
        if (UiKinds::is<Image>(g)) addImage(*static_cast<Image*>(g), d, quads);
        else if (UiKinds::is<Text>(g)) addText(*static_cast<Text*>(g), d, scale, quads);
    }
    if (quads.empty()) return;
    std::vector<Vertex> verts;
    verts.reserve(quads.size() * 6);
    for (auto& q : quads) verts.insert(verts.end(), q.v, q.v + 6);

    // These four switches are put back at the end. The viewport, blend function and texture
    // binding stay as set here.
    GLboolean blend = glIsEnabled(GL_BLEND), depth = glIsEnabled(GL_DEPTH_TEST),
              cull = glIsEnabled(GL_CULL_FACE), scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of 1 so that coverage adds up properly: a half-opaque quad
    // over alpha 0 leaves 0.5, where the colour factor would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, widthPx, heightPx);
    program_.use();
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Replaces the whole buffer on each call, so draw() can run several times a frame with
    // different lists.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(Vertex)), verts.data(),
                 GL_STREAM_DRAW);
    glUniform2f(uCanvas_, canvas.x, canvas.y);
    glUniform1i(uTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    // One draw per run of quads on the same texture, in draw order.
    const unsigned atlas = text_.texture();
    // Quads are not sorted by texture, since blending depends on their order. Textures 0, 0, 7, 0
    // take three draw calls.
    for (size_t i = 0; i < quads.size();) {
        size_t j = i + 1;
        while (j < quads.size() && quads[j].texture == quads[i].texture) ++j;
        glBindTexture(GL_TEXTURE_2D, quads[i].texture ? quads[i].texture : atlas);
        glDrawArrays(GL_TRIANGLES, GLint(i * 6), GLsizei((j - i) * 6));
        i = j;
    }
    glBindVertexArray(0);
    glUseProgram(0);
    if (!blend) glDisable(GL_BLEND);
    if (depth) glEnable(GL_DEPTH_TEST);
    if (cull) glEnable(GL_CULL_FACE);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

} // namespace ly
