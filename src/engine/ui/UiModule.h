#pragma once
// The on-screen UI: layout, hit testing, pointer routing, animators and (when a renderer asks)
// drawing. Everything but drawing runs headless.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Module.h"
#include "platform/Object.h"

namespace ly {

class Component;
class FrameTimeOverlay;
class Graphic;
class Node;
class UiRect;
class UiRenderer;

class UiModule : public Module {
public:
    UiModule();
    ~UiModule() override;
    const char* name() const override { return "ui"; }

    void sceneLoaded(Scene& s) override;
    void sceneUnloading(Scene& s) override;
    void input(Scene& s) override;
    void render(Scene& s) override;
    void renderOverlay(Scene& s, int widthPx, int heightPx) override;
    bool elementCentre(Node& n, Vec2& out) override;
    /// "ui": the canvas size and which element each held pointer is on.
    void dump(Scene& s, nlohmann::ordered_json& out) override;

    /// Lays out every active element in scene order and collects the shown graphics.
    void layOut(Scene& s);
    /// The topmost shown graphic that catches pointers at a canvas point, as of the last layout.
    Graphic* graphicAt(Vec2 p) const;
    /// The node that takes a press at a canvas point: the hit graphic's node or the nearest
    /// node above it with an element or behaviour that takes pointers.
    Node* receiverAt(Vec2 p) const;
    /// Would a press at a canvas point reach this node now (nothing else on top taking it)?
    /// For clicks, which count only when the pointer goes up over the element it went down on.
    static bool pointerOver(const Node& n, Vec2 p);
    /// Advances every active animator by the frame's time.
    void advanceAnimators(Scene& s);

    struct Drawn {
        Drawn(Graphic* g, UiRect* r, float a);
        Ref<Graphic> graphic;
        UiRect* rect = nullptr;
        float alpha = 1; // of the rect's branch
        /// A point of the element's own space on the canvas, and back (hit tests).
        Vec2 toCanvas(Vec2 local) const;
        Vec2 toLocal(Vec2 canvasPoint) const;
        /// The node may have moved: map it again when next asked.
        void forgetMap() { mapped_ = false; }

    private:
        void map() const; // the node's transform as a plane map, once per layout
        mutable bool mapped_ = false;
        mutable float fwd_[6] = {}, inv_[4] = {}; // [ex ey origin], inverse of [ex ey]
    };
    /// Shown graphics in draw order, as of the last layout.
    const std::vector<Drawn>& drawList() const { return drawn_; }

private:
    void route(Scene& s);
    void relist(Scene& s);

    std::vector<Drawn> drawn_;
    struct Shown {
        UiRect* rect;
        UiRect* parent; // the parent node's UiRect, or nullptr
        Node* node;
    };
    std::vector<Shown> shown_; // UiRects of active nodes, in scene order
    std::vector<Component*> controls_; // toggles and sliders on them (synced every layout)
    uint64_t listedStructure_ = ~0ull, listedActivity_ = ~0ull;
    bool drawnStale_ = true;
    std::map<int, RefBase> captured_; // pointer id -> node that took its press
    std::unique_ptr<UiRenderer> renderer_;
    std::unique_ptr<FrameTimeOverlay> frameTimes_;
};

} // namespace ly
