#pragma once
/// An engine subsystem (physics, renderer, audio, UI) plugged into fixed places of the frame.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/ScenePrep.h"
#include "platform/Math.h"

namespace ly {

class Scene;
class Engine;
class Node;

class Module {
public:
    virtual ~Module() = default;
    virtual const char* name() const = 0;
    /// A new scene's objects exist and its fields are set; its creation hooks run next (bodies,
    /// lights and sources register themselves from those hooks). The old scene is gone already.
    virtual void sceneCreated(Scene&) {}
    /// After a scene's load passes and creation hooks, before its first frame.
    virtual void sceneLoaded(Scene&) {}
    /// In real time, when a scene is asked for: work to do for it on the loading worker (see
    /// ScenePrep); nullptr when there is none.
    virtual std::unique_ptr<ScenePrep> prepareScene(Engine&) { return nullptr; }
    /// Before the scene's objects are destroyed.
    virtual void sceneUnloading(Scene&) {}
    /// Frame phase 1, before the input state is fixed: poll window events into engine.input().
    virtual void pollEvents(Engine&) {}
    /// Frame phase 1, after the input state is fixed: route pointers to on-screen elements.
    virtual void input(Scene&) {}
    /// Frame phase 2, once per fixed step after the behaviours' physics-step hooks: step the
    /// world, dispatch trigger calls, give dynamic bodies' nodes their poses.
    virtual void physicsStep(Scene&, float /*h*/) {}
    /// Frame phase 8.
    virtual void render(Scene&) {}
    /// Called by the renderer after the 3D pass, in its GL context: draw the on-screen UI.
    virtual void renderOverlay(Scene&, int /*widthPx*/, int /*heightPx*/) {}
    /// Renders the current frame offscreen into a PNG; false when this module cannot.
    virtual bool screenshot(Scene&, const std::string& /*pngPath*/) { return false; }
    /// The canvas-pixel centre of an on-screen element (for scripted presses); false if none.
    virtual bool elementCentre(Node&, Vec2& /*out*/) { return false; }
    virtual void audio(Scene&) {}
    /// Extra top-level entries of the run's dump (e.g. "physics").
    virtual void dump(Scene&, nlohmann::ordered_json&) {}
};

} // namespace ly
