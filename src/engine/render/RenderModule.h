#pragma once
/// The renderer as an engine module. Windowed: it owns the game window, draws every frame,
/// then lets every module draw its overlay (the UI) and swaps; F12 writes a screenshot.
/// Headless: nothing is drawn per frame; screenshots are rendered offscreen on request.
/// The window syncs to the display unless the stored setting "vsync" is 0.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Module.h"
#include "engine/render/SceneRenderer.h"

namespace ly {

class EglContext;
class Window;
class Engine;

class RenderModule : public Module {
public:
    explicit RenderModule(bool windowed);
    ~RenderModule() override;
    const char* name() const override { return "render"; }
    void sceneLoaded(Scene& s) override;
    /// The coming scene's textures, made on the loading worker (see TexturePrep).
    std::unique_ptr<ScenePrep> prepareScene(Engine& e) override;
    void pollEvents(Engine& e) override;
    void render(Scene& s) override;
    bool screenshot(Scene& s, const std::string& pngPath) override;
    /// Opens the window (or the offscreen context) and the renderer now, quietly; false with the
    /// reason when there is none.
    bool start(Engine& e, std::string& error);
    /// "vendor / renderer / version" of the GL context, "none" before there is one.
    std::string glInfo() const;

    /// Renders the current frame (3D and overlays) offscreen at w × h into rgba (top row
    /// first). False when no GL context can be had.
    bool renderImage(Scene& s, int w, int h, std::vector<unsigned char>& rgba);
    /// The size of headless screenshots (the window's size when windowed).
    void setScreenshotSize(int w, int h) { shotW_ = w; shotH_ = h; }
    /// The 3D renderer (after the first frame or picture); nullptr before.
    SceneRenderer* sceneRenderer() { return renderer_.get(); }
    /// Where F12 puts its pictures: $XDG_PICTURES_DIR, else the stored-settings folder.
    std::string screenshotFolder(Engine& e) const;

private:
    bool ensureContext(Engine& e, bool logFailure = true);
    void drawFrame(Scene& s, unsigned fbo, int w, int h);
    void reportProblems(Engine& e);

    bool windowed_;
    bool failed_ = false;
    std::string failure_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<EglContext> egl_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<class OffscreenTarget> offscreen_;
    RenderSettings pendingSettings_;
    int shotW_ = 1280, shotH_ = 720;
};

} // namespace ly
