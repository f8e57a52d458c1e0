#include "engine/ui/UiModule.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/BackendAccess.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/FrameTimeOverlay.h"
#include "engine/ui/UiKinds.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRenderer.h"
#include "platform/Node.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/AxisButton.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRect.h"

namespace ly {

namespace {
constexpr size_t kPrefetchAhead = 8; // rects checked ahead of use
// A rect's fields and what it was laid out from lie within its first bytes.
constexpr size_t kRectCheckedBytes = sizeof(Component) + 11 * sizeof(float) + sizeof(UiLayoutInputs) + 2;

enum class Phase { Press, Drag, Release };

// Does a node have something that wants pointer events?
bool takesPointers(const Node& n) {
    for (size_t i = 0; i < n.componentCount(); ++i) {
        Component* c = n.component(i);
        if (!c->isActiveAndEnabled()) continue;
        if (dynamic_cast<Button*>(c) || dynamic_cast<Toggle*>(c) || dynamic_cast<Slider*>(c) ||
            dynamic_cast<PointerHandlers*>(c) || dynamic_cast<AxisButton*>(c) || dynamic_cast<Behaviour*>(c))
            return true;
    }
    return false;
}

// Calls the phase's hook on every active component of the node, in order. A hook may
// deactivate or destroy things; the node is re-checked after each call.
void deliver(Node& n, Phase ph, const PointerEvent& e) {
    RefBase alive(&n);
    for (size_t i = 0; alive && i < n.componentCount(); ++i) {
        Component* c = n.component(i);
        if (!c->isActiveAndEnabled()) continue;
        switch (ph) {
        case Phase::Press: c->onPointerPress(e); break;
        case Phase::Drag: c->onPointerDrag(e); break;
        case Phase::Release: c->onPointerRelease(e); break;
        }
    }
}

} // namespace

UiModule::UiModule() = default;
UiModule::~UiModule() = default;

void UiModule::sceneLoaded(Scene& s) { layOut(s); }

void UiModule::sceneUnloading(Scene&) {
    captured_.clear();
    drawn_.clear();
    shown_.clear();
    controls_.clear();
    listedStructure_ = listedActivity_ = ~0ull;
}

// The shown elements (active nodes, in scene order) and their controls are listed again only
// when something was added, removed, activated or enabled; a rect is laid out again only when
// what it is made from changed, and the draw list is collected again only then.
void UiModule::layOut(Scene& s) {
    if (s.structureEpoch() != listedStructure_ || s.activityEpoch() != listedActivity_) relist(s);
    for (Component* c : controls_) {
        if (UiKinds::is<Toggle>(c)) static_cast<Toggle*>(c)->sync();
        else static_cast<Slider*>(c)->sync();
    }
    bool changed = s.activityEpoch() != listedActivity_; // a toggle showed or hid its graphic
    if (changed) relist(s);
    for (size_t i = 0; i < shown_.size(); ++i) {
        // Checking a rect is one compare of its fields with what it was laid out from; fetching
        // those and the node's transform version is the cost, so the rects a few places ahead
        // are asked for while this one is looked at.
        if (i + kPrefetchAhead < shown_.size()) {
            const Shown& ahead = shown_[i + kPrefetchAhead];
            const char* r = reinterpret_cast<const char*>(ahead.rect);
            const char* n = reinterpret_cast<const char*>(ahead.node);
            for (size_t at = sizeof(Component); at < kRectCheckedBytes; at += 64) __builtin_prefetch(r + at);
            __builtin_prefetch(r + kRectCheckedBytes - 1);
            __builtin_prefetch(n + sizeof(Node) - sizeof(uint32_t)); // the transform version
        }
        const Shown& e = shown_[i];
        if (!UiLayout::upToDate(*e.rect, e.parent, *e.node)) {
            UiLayout::layOut(*e.rect, false); // parents come first in scene order
            changed = true;
        }
    }
    if (!changed && !drawnStale_) {
        for (auto& d : drawn_) d.forgetMap(); // nodes may have turned or moved
        return;
    }
    drawnStale_ = false;
    drawn_.clear();
    for (const Shown& e : shown_) {
        UiRect* r = e.rect;
        Node& n = *e.node;
        for (size_t i = 0; i < n.componentCount(); ++i) {
            Component* c = n.component(i);
            if ((UiKinds::is<Image>(c) || UiKinds::is<Text>(c)) && c->isActiveAndEnabled())
                drawn_.emplace_back(static_cast<Graphic*>(c), r, BackendAccess::alphaInHierarchy(*r));
        }
    }
}

void UiModule::relist(Scene& s) {
    listedStructure_ = s.structureEpoch();
    listedActivity_ = s.activityEpoch();
    drawnStale_ = true;
    shown_.clear();
    controls_.clear();
    for (UiRect* r : s.componentsOf<UiRect>()) {
        Node& n = r->node();
        if (!n.activeInHierarchy() || UiKinds::on<UiRect>(n) != r) continue;
        shown_.push_back({r, UiLayout::parentOf(*r), &n});
        for (size_t i = 0; i < n.componentCount(); ++i)
            if (Component* c = n.component(i); UiKinds::is<Toggle>(c) || UiKinds::is<Slider>(c))
                controls_.push_back(c);
    }
}

Graphic* UiModule::graphicAt(Vec2 p) const {
    for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it) {
        Graphic* g = it->graphic.get();
        if (!g || !g->raycastTarget || it->alpha <= 0.001f || !g->isActiveAndEnabled()) continue;
        Vec2 l = it->toLocal(p);
        const UiBox& b = it->rect->lastBox();
        if (!b.contains(l)) continue;
        // A round element (a steering wheel) is touched only inside its ellipse.
        auto* img = UiKinds::is<Image>(g) ? static_cast<Image*>(g) : nullptr;
        if (img && img->shape == Image::Shape::Ellipse) {
            Vec2 c = b.centre(), h = b.size * 0.5f;
            float dx = (l.x - c.x) / h.x, dy = (l.y - c.y) / h.y;
            if (dx * dx + dy * dy > 1) continue;
        }
        return g;
    }
    return nullptr;
}

Node* UiModule::receiverAt(Vec2 p) const {
    Graphic* g = graphicAt(p);
    if (!g) return nullptr;
    for (Node* n = &g->node(); n && n->getComponent<UiRect>(); n = n->parent())
        if (takesPointers(*n)) return n;
    return &g->node();
}

UiModule::Drawn::Drawn(Graphic* g, UiRect* r, float a) : graphic(g), rect(r), alpha(a) {}

void UiModule::Drawn::map() const {
    mapped_ = true;
    const Node& n = graphic->node();
    Vec3 o = n.transformPoint({0, 0, 0}), ex = n.transformPoint({1, 0, 0}) - o,
         ey = n.transformPoint({0, 1, 0}) - o;
    fwd_[0] = ex.x, fwd_[1] = ex.y, fwd_[2] = ey.x, fwd_[3] = ey.y, fwd_[4] = o.x, fwd_[5] = o.y;
    float det = ex.x * ey.y - ey.x * ex.y;
    if (std::fabs(det) < 1e-12f) { // a collapsed element is never hit
        inv_[0] = inv_[1] = inv_[2] = inv_[3] = NAN;
        return;
    }
    inv_[0] = ey.y / det, inv_[1] = -ey.x / det, inv_[2] = -ex.y / det, inv_[3] = ex.x / det;
}

Vec2 UiModule::Drawn::toCanvas(Vec2 l) const {
    if (!mapped_) map();
    return {fwd_[4] + fwd_[0] * l.x + fwd_[2] * l.y, fwd_[5] + fwd_[1] * l.x + fwd_[3] * l.y};
}

Vec2 UiModule::Drawn::toLocal(Vec2 p) const {
    if (!mapped_) map();
    float dx = p.x - fwd_[4], dy = p.y - fwd_[5];
    return {inv_[0] * dx + inv_[1] * dy, inv_[2] * dx + inv_[3] * dy};
}

bool UiModule::pointerOver(const Node& n, Vec2 p) {
    Engine* e = Engine::current();
    UiModule* ui = e ? e->module<UiModule>() : nullptr;
    return ui && ui->receiverAt(p) == &n;
}

void UiModule::input(Scene& s) {
    if (!frameTimes_) frameTimes_ = std::make_unique<FrameTimeOverlay>();
    frameTimes_->frame(s.engine().time().realFrameTime, s.engine().input().pressed(Key::F3));
    layOut(s);
    route(s);
}

void UiModule::route(Scene& s) {
    for (const PointerState& p : s.engine().input().pointers()) {
        PointerEvent e{p.id, p.position, p.delta, p.pressPosition};
        if (p.pressedThisFrame) {
            // The press happened where the pointer went down, even if it moved on in the frame.
            Node* n = receiverAt(p.pressPosition);
            captured_[p.id] = RefBase(n);
            if (n) deliver(*n, Phase::Press, PointerEvent{p.id, p.pressPosition, {}, p.pressPosition});
        }
        if ((p.down || p.releasedThisFrame) && (p.delta.x != 0 || p.delta.y != 0)) {
            // Movement while held, also when the pointer then went up in the same frame.
            auto it = captured_.find(p.id);
            if (it != captured_.end())
                if (auto* n = static_cast<Node*>(it->second.object())) deliver(*n, Phase::Drag, e);
        }
        if (p.releasedThisFrame) {
            auto it = captured_.find(p.id);
            if (it == captured_.end()) continue;
            RefBase target = it->second;
            captured_.erase(it);
            if (auto* n = static_cast<Node*>(target.object())) deliver(*n, Phase::Release, e);
        }
    }
}

void UiModule::advanceAnimators(Scene& s) {
    const TimeState& t = s.engine().time();
    std::vector<Ref<Animator>> animators;
    for (Animator* a : s.componentsOf<Animator>())
        if (UiKinds::is<Animator>(a) && a->isActiveAndEnabled()) animators.emplace_back(a);
    for (auto& a : animators)
        if (a) a->advance(a->unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void UiModule::render(Scene& s) { advanceAnimators(s); }

void UiModule::renderOverlay(Scene& s, int widthPx, int heightPx) {
    Vec2 canvas = Canvas::size(float(widthPx), float(heightPx));
    UiLayout::setCanvasSize(canvas);
    layOut(s);
    if (!renderer_) renderer_ = std::make_unique<UiRenderer>();
    renderer_->draw(drawn_, widthPx, heightPx, canvas);
    if (frameTimes_ && frameTimes_->shown()) renderer_->draw(frameTimes_->drawList(), widthPx, heightPx, canvas);
}

bool UiModule::elementCentre(Node& n, Vec2& out) {
    UiRect* r = n.getComponent<UiRect>();
    if (!r || !n.activeInHierarchy()) return false;
    out = r->centre();
    return true;
}

void UiModule::dump(Scene&, nlohmann::ordered_json& out) {
    Vec2 c = UiLayout::canvasSize();
    nlohmann::ordered_json held = nlohmann::ordered_json::array();
    for (auto& [id, ref] : captured_) {
        auto* n = static_cast<Node*>(ref.object());
        held.push_back({{"pointer", id}, {"element", n ? nlohmann::ordered_json(n->path()) : nullptr}});
    }
    out["ui"] = {{"canvas", {c.x, c.y}}, {"held", std::move(held)}};
}

} // namespace ly
