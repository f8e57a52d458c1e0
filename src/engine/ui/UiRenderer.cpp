#include "engine/ui/UiRenderer.h"

#include <cmath>
#include <epoxy/gl.h>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace ly {

namespace {

const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aUV;
uniform vec2 uCanvas;
out vec2 vLocal;
out vec2 vUV;
void main() {
    vLocal = aLocal;
    vUV = aUV;
    gl_Position = vec4(aPos / uCanvas * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shapes are signed distances in the element's own pixels, smoothed over one screen pixel.
const char* kFragment = R"(
in vec2 vLocal;
in vec2 vUV;
out vec4 fragColor;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uUseTex;
uniform int uShape;
uniform vec2 uHalf;
uniform float uRadius;
uniform float uBorder;
uniform int uFillMethod;
uniform float uFill;
float box(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    vec2 p = vLocal;
    vec2 h = max(uHalf, vec2(1e-4));
    float d;
    if (uShape == 2) d = (length(p / h) - 1.0) * min(h.x, h.y);
    else d = box(p, h, uShape == 1 ? min(uRadius, min(h.x, h.y)) : 0.0);
    if (uBorder > 0.0) d = abs(d + uBorder * 0.5) - uBorder * 0.5;
    float cover = clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
    if (uFillMethod == 1 && (p.x + h.x) / (2.0 * h.x) > uFill) discard;
    if (uFillMethod == 2 && (p.y + h.y) / (2.0 * h.y) > uFill) discard;
    if (uFillMethod == 3) {
        float a = atan(p.x, p.y);
        if (a < 0.0) a += 6.2831853;
        if (a / 6.2831853 > uFill) discard;
    }
    vec4 c = uColor;
    if (uUseTex == 1) c *= texture(uTex, vUV);
    c.a *= cover;
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

struct Vertex {
    float x, y, lx, ly, u, v;
};

unsigned compile(GLenum type, const char* body) {
    std::string src = epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\n";
    src += "precision highp float;\n";
    src += body;
    GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::line(std::string("UI: shader does not compile: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

Color tinted(Color32 c, float alpha, Color32 tint = {255, 255, 255, 255}) {
    Color f = c.toColor(), t = tint.toColor();
    return {f.r * t.r, f.g * t.g, f.b * t.b, f.a * t.a * alpha};
}

} // namespace

struct UiRenderer::Quad {
    Vertex v[6];
    Color color;
    unsigned texture = 0;
    int shape = 0, fillMethod = 0;
    Vec2 half;
    float radius = 0, border = 0, fill = 1;
};

namespace {
// The quad of a local box (corners lo..hi, relative to the pivot) placed by a node's transform,
// shifted by `offset` canvas pixels; texture rows top-down when flipV.
void placeQuad(UiRenderer::Quad& q, const Node& n, Vec2 lo, Vec2 hi, Vec2 offset, bool flipV) {
    const Vec2 local[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Vec2 c = (lo + hi) * 0.5f;
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vec3 w = n.transformPoint({local[i].x, local[i].y, 0});
        float tv = flipV ? 1 - uv[i].y : uv[i].y;
        v[i] = {w.x + offset.x, w.y + offset.y, local[i].x - c.x, local[i].y - c.y, uv[i].x, tv};
    }
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) q.v[i] = v[order[i]];
    q.half = (hi - lo) * 0.5f;
}
} // namespace

UiRenderer::UiRenderer() = default;
UiRenderer::~UiRenderer() = default; // GL objects go with the context

bool UiRenderer::init() {
    if (ready_ || failed_) return ready_;
    GLuint vs = compile(GL_VERTEX_SHADER, kVertex), fs = compile(GL_FRAGMENT_SHADER, kFragment);
    if (!vs || !fs) {
        failed_ = true;
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::line("UI: shader program does not link");
        failed_ = true;
        return false;
    }
    uCanvas_ = glGetUniformLocation(program_, "uCanvas");
    uColor_ = glGetUniformLocation(program_, "uColor");
    uUseTex_ = glGetUniformLocation(program_, "uUseTex");
    uShape_ = glGetUniformLocation(program_, "uShape");
    uHalf_ = glGetUniformLocation(program_, "uHalf");
    uRadius_ = glGetUniformLocation(program_, "uRadius");
    uBorder_ = glGetUniformLocation(program_, "uBorder");
    uFillMethod_ = glGetUniformLocation(program_, "uFillMethod");
    uFill_ = glGetUniformLocation(program_, "uFill");
    uTex_ = glGetUniformLocation(program_, "uTex");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    for (int i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(GLuint(i));
        glVertexAttribPointer(GLuint(i), 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(sizeof(float) * 2 * size_t(i)));
    }
    glBindVertexArray(0);
    ready_ = true;
    return true;
}

unsigned UiRenderer::spriteTexture(const std::shared_ptr<void>& data, Sprite& s) {
    SpriteTex& t = sprites_[&s];
    bool stale = t.texture && (t.owner.expired() || t.owner.lock() != data);
    if (t.texture && !stale && t.version == s.version) return t.texture;
    if (!t.texture) glGenTextures(1, &t.texture);
    t.owner = data;
    t.version = s.version;
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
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
    Quad q;
    UiBox b = d.rect->lastBox();
    placeQuad(q, img.node(), b.min, b.max(), {0, 0}, false);
    Color32 tint{255, 255, 255, 255};
    if (auto* btn = img.node().getComponent<Button>(); btn && btn->isHeld()) tint = btn->pressedTint;
    q.color = tinted(img.color, d.alpha, tint);
    if (Sprite* s = img.sprite.get(); s && s->width > 0 && s->height > 0)
        q.texture = spriteTexture(img.sprite.data, *s);
    q.shape = int(img.shape);
    q.radius = img.cornerRadius;
    q.border = img.border;
    q.fillMethod = int(img.fillMethod);
    q.fill = clamp01(img.fillAmount);
    out.push_back(q);
}

void UiRenderer::addText(Text& txt, const UiModule::Drawn& d, float scale, std::vector<Quad>& out) {
    UiBox b = d.rect->lastBox();
    int col = int(txt.alignment) % 3, row = int(txt.alignment) / 3;
    int px = int(std::lround(float(txt.fontSize) * scale));
    int wrapPx = txt.wrap ? int(b.size.x * scale) : 0;
    const TextCache::Entry* e = text_.get(txt.text, txt.font, px, wrapPx, col, frame_);
    if (!e) return;
    float tw = float(e->width) / scale, th = float(e->height) / scale;
    Vec2 c = b.centre();
    float x = col == 0 ? b.min.x : col == 1 ? c.x - tw * 0.5f : b.max().x - tw;
    float y = row == 0 ? b.max().y - th : row == 1 ? c.y - th * 0.5f : b.min.y;
    // Land the text on whole window pixels so the glyphs stay sharp.
    Vec3 w = txt.node().transformPoint({x, y, 0});
    Vec2 snap{std::round(w.x * scale) / scale - w.x, std::round(w.y * scale) / scale - w.y};
    Quad q;
    placeQuad(q, txt.node(), {x, y}, {x + tw, y + th}, snap, true);
    q.color = tinted(txt.color, d.alpha);
    q.texture = e->texture;
    out.push_back(q);
}

void UiRenderer::draw(const std::vector<UiModule::Drawn>& list, int widthPx, int heightPx,
                      Vec2 canvas) {
    if (widthPx <= 0 || heightPx <= 0 || !init()) return;
    ++frame_;
    float scale = Canvas::scale(float(widthPx), float(heightPx));
    std::vector<Quad> quads;
    quads.reserve(list.size());
    for (const auto& d : list) {
        Graphic* g = d.graphic.get();
        if (!g || d.alpha <= 0.001f) continue;
        if (auto* img = dynamic_cast<Image*>(g)) addImage(*img, d, quads);
        else if (auto* txt = dynamic_cast<Text*>(g)) addText(*txt, d, scale, quads);
    }
    if (frame_ % 60 == 0) text_.evict(frame_, 300);
    if (quads.empty()) return;

    std::vector<Vertex> verts;
    verts.reserve(quads.size() * 6);
    for (auto& q : quads) verts.insert(verts.end(), q.v, q.v + 6);

    GLboolean blend = glIsEnabled(GL_BLEND), depth = glIsEnabled(GL_DEPTH_TEST),
              cull = glIsEnabled(GL_CULL_FACE), scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, widthPx, heightPx);
    glUseProgram(program_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(Vertex)), verts.data(),
                 GL_STREAM_DRAW);
    glUniform2f(uCanvas_, canvas.x, canvas.y);
    glUniform1i(uTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    for (size_t i = 0; i < quads.size(); ++i) {
        const Quad& q = quads[i];
        glUniform4f(uColor_, q.color.r, q.color.g, q.color.b, q.color.a);
        glUniform1i(uUseTex_, q.texture ? 1 : 0);
        if (q.texture) glBindTexture(GL_TEXTURE_2D, q.texture);
        glUniform1i(uShape_, q.shape);
        glUniform2f(uHalf_, q.half.x, q.half.y);
        glUniform1f(uRadius_, q.radius);
        glUniform1f(uBorder_, q.border);
        glUniform1i(uFillMethod_, q.fillMethod);
        glUniform1f(uFill_, q.fill);
        glDrawArrays(GL_TRIANGLES, GLint(i * 6), 6);
    }
    glBindVertexArray(0);
    glUseProgram(0);
    if (!blend) glDisable(GL_BLEND);
    if (depth) glEnable(GL_DEPTH_TEST);
    if (cull) glEnable(GL_CULL_FACE);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

} // namespace ly
