/*
 * Puts the scene on the window or into an offscreen picture. Work that needs GL goes through
 * ensureContext, which builds the window or EGL context and then the SceneRenderer on first use
 * and later only makes the context current. drawFrame is the path shared by both outputs: 3D scene
 * first, then the modules' overlays, then the renderer's queued problems go to the log. Render
 * settings read before a context exists wait in pendingSettings_.
 */
#include "engine/render/RenderModule.h"

#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/render/EglContext.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TexturePrep.h"
#include "engine/store/SettingsStore.h"
#include "engine/window/Window.h"

namespace ly {

namespace fs = std::filesystem;

RenderModule::RenderModule(bool windowed) : windowed_(windowed) {}

namespace {
// glGetString returns null when no context is current, which shows here as "?".
std::string glDescription() {
    auto text = [](GLenum what) {
        const GLubyte* s = glGetString(what);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_VENDOR) + " / " + text(GL_RENDERER) + " / " + text(GL_VERSION);
}
} // namespace

// GL objects go before the context that owns them.
RenderModule::~RenderModule() {
    offscreen_.reset();
    renderer_.reset();
    egl_.reset();
    window_.reset();
}

// A failure is remembered in failed_, so later calls return false at once instead of trying to
// open a window every frame. Once renderer_ is set, either window_ or egl_ is set with it, as the
// first branch relies on.
bool RenderModule::ensureContext(Engine& e, bool logFailure) {
    if (renderer_) {
        if (window_) window_->makeCurrent();
        else egl_->makeCurrent();
        return true;
    }
    if (failed_) return false;
    std::string error;
    if (windowed_) {
        window_ = std::make_unique<Window>();
        bool vsync = e.settings().getInt("vsync", 1) != 0;
        if (!window_->open("Liftyard", 1280, 720, vsync, error)) window_.reset();
    } else {
        // LIFTYARD_GLES=1 renders through OpenGL ES 3.0, as phones will (a check of the port).
        const char* gles = std::getenv("LIFTYARD_GLES");
        egl_ = std::make_unique<EglContext>();
        if (!egl_->create(error, gles && *gles == '1')) egl_.reset();
    }
    if (window_ || egl_) {
        renderer_ = std::make_unique<SceneRenderer>();
        // The renderer is dropped while its context still exists, and error then carries the
        // shader's message into failure_.
        if (!renderer_->init(error)) renderer_.reset();
    }
    if (!renderer_) {
        failed_ = true;
        failure_ = error;
        if (logFailure) e.log("Renderer unavailable: " + error);
        return false;
    }
    if (logFailure) e.log("GL: " + glDescription()); // a started window's caller logs it
    // Hands over the look of a scene that was loaded before the context existed.
    renderer_->setSettings(pendingSettings_);
    return true;
}

std::string RenderModule::glInfo() const { return renderer_ ? glDescription() : std::string("none"); }

bool RenderModule::start(Engine& e, std::string& error) {
    if (ensureContext(e, false)) return true;
    error = failure_;
    return false;
}

void RenderModule::sceneLoaded(Scene& s) {
    std::vector<std::string> problems;
    auto it = s.settings.find("render");
    // Parsing starts from defaults, so a scene without a "render" object takes nothing over from
    // the scene before it.
    pendingSettings_ = RenderSettings::fromJson(it != s.settings.end() ? *it : nlohmann::json::object(), &problems);
    for (auto& p : problems) s.engine().log(s.name() + ": " + p);
    if (renderer_) renderer_->setSettings(pendingSettings_);
}

std::unique_ptr<ScenePrep> RenderModule::prepareScene(Engine&) {
    if (!renderer_) return nullptr; // no context yet: the first frame makes what it draws
    // The callback looks renderer_ up when it is called, so it yields nullptr if the renderer has
    // gone by then. It captures this, so the module must outlive its calls.
    return std::make_unique<TexturePrep>(renderer_->textures().keys(), [this]() -> TextureCache* {
        return renderer_ ? &renderer_->textures() : nullptr;
    });
}

void RenderModule::pollEvents(Engine& e) {
    if (!windowed_ || !ensureContext(e)) return;
    window_->pollEvents(e);
}

void RenderModule::reportProblems(Engine& e) {
    for (auto& p : renderer_->takeProblems()) e.log(p);
}

// Needs a successful ensureContext first, since renderer_ is used unchecked. Quality is set every
// frame, so a changed level shows in the next one.
void RenderModule::drawFrame(Scene& s, unsigned fbo, int w, int h) {
    Engine& e = s.engine();
    renderer_->setQuality(renderQuality(e.qualityLevel()));
    renderer_->render(s, fbo, w, h);
    e.forEachModule([&](Module& m) {
        // Bound again for each module, because the overlay before it may have changed the
        // framebuffer or viewport.
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, w, h);
        m.renderOverlay(s, w, h);
    });
    reportProblems(e);
}

void RenderModule::render(Scene& s) {
    if (!windowed_ || !ensureContext(s.engine())) return;
    int w = 0, h = 0;
    window_->drawableSize(w, h);
    if (w <= 0 || h <= 0) return; // minimised
    drawFrame(s, 0, w, h);
    window_->swap();
    if (window_->takeScreenshotRequest()) {
        auto stamp = std::time(nullptr);
        char name[64];
        std::strftime(name, sizeof name, "liftyard-%Y%m%d-%H%M%S", std::localtime(&stamp));
        fs::path dir = screenshotFolder(s.engine());
        fs::path file = dir / (std::string(name) + ".png");
        // A second picture within the same second gets "-2" before ".png", a third "-3", so no
        // earlier file is overwritten.
        for (int n = 2; fs::exists(file); ++n) file = dir / (std::string(name) + "-" + std::to_string(n) + ".png");
        // The picture is a fresh offscreen render of the scene and overlays, not a copy of the
        // window.
        if (screenshot(s, file.string())) s.engine().log("Screenshot " + file.string());
        else s.engine().log("Screenshot failed: cannot write " + file.string());
    }
}

bool RenderModule::renderImage(Scene& s, int w, int h, std::vector<unsigned char>& rgba) {
    if (w <= 0 || h <= 0 || !ensureContext(s.engine())) return false;
    if (!offscreen_) offscreen_ = std::make_unique<OffscreenTarget>();
    offscreen_->ensure(w, h);
    drawFrame(s, offscreen_->fbo(), w, h);
    // Four bytes a pixel: 1280 × 720 needs 3,686,400. Widening before the multiplication keeps
    // large sizes from overflowing int.
    rgba.resize(size_t(w) * size_t(h) * 4);
    offscreen_->read(rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A picture is opaque like the screen: blended glass and panels leave the target's alpha
    // below one, which image viewers would show as see-through.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

bool RenderModule::screenshot(Scene& s, const std::string& pngPath) {
    int w = shotW_, h = shotH_;
    // A minimised window gives a zero size, which renderImage refuses.
    if (window_) window_->drawableSize(w, h);
    std::vector<unsigned char> rgba;
    if (!renderImage(s, w, h, rgba)) return false;
    return writePng(pngPath, w, h, rgba);
}

namespace {

// XDG_PICTURES_DIR as the user-dirs file names it: XDG_PICTURES_DIR="$HOME/Pictures".
std::string userPicturesDir() {
    if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && *env) return env;
    const char* home = std::getenv("HOME");
    if (!home) return "";
    const char* cfg = std::getenv("XDG_CONFIG_HOME");
    fs::path file = (cfg && *cfg ? fs::path(cfg) : fs::path(home) / ".config") / "user-dirs.dirs";
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=\"";
        // rfind with position 0 tests only the start of the line, so commented-out entries do not
        // match.
        if (line.rfind(key, 0) != 0 || line.size() <= key.size()) continue;
        std::string v = line.substr(key.size());
        if (!v.empty() && v.back() == '"') v.pop_back();
        // Only a leading $HOME is expanded: with HOME=/home/user, "$HOME/Pictures" becomes
        // "/home/user/Pictures".
        if (v.rfind("$HOME", 0) == 0) v = std::string(home) + v.substr(5);
        return v;
    }
    return "";
}

} // namespace

// Takes the first folder that exists: pictures, then the settings file's folder, then the working
// directory. The error_code overloads keep a failed lookup from throwing.
std::string RenderModule::screenshotFolder(Engine& e) const {
    std::error_code ec;
    std::string pictures = userPicturesDir();
    if (!pictures.empty() && fs::is_directory(pictures, ec)) return pictures;
    fs::path store = fs::path(e.settings().path()).parent_path();
    if (!store.empty() && fs::is_directory(store, ec)) return store.string();
    return fs::current_path(ec).string();
}

} // namespace ly
