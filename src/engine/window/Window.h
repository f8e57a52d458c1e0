#pragma once
/// The game's window: SDL2, resizable, high-DPI aware, windowed or borderless fullscreen (F11),
/// with a GL 3.3 core context. It turns the window system's events into the engine's input:
/// keys, mouse as pointer 0, each finger its own pointer (1, 2, ...), wheel, quit.
#include <SDL.h>

#include <map>
#include <string>

#include "platform/Math.h"

namespace ly {

class Engine;

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    /// Opens the window with its GL context current; false with the reason.
    bool open(const std::string& title, int width, int height, bool vsync, std::string& error);
    /// Feeds this frame's events into engine.input(); follows its pointer lock and visibility.
    void pollEvents(Engine& engine);
    void swap() { SDL_GL_SwapWindow(window_); }
    void makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }
    /// Size in drawing pixels (larger than the window's size on high-DPI screens).
    void drawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }
    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    void setVsync(bool on);
    /// True once per F12 press (the renderer writes a screenshot after the frame).
    bool takeScreenshotRequest();

private:
    void setIcon();
    Vec2 toCanvas(float x, float y) const;
    int fingerPointer(SDL_FingerID id, bool create);
    void applyPointerMode(Engine& engine);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool fullscreen_ = false;
    bool screenshot_ = false;
    bool locked_ = false, visible_ = true;
    std::map<SDL_FingerID, int> fingers_; // finger -> pointer id (1, 2, ...)
};

} // namespace ly
