/*
 * Opens the SDL window with its GL context and translates SDL events into the engine's input. Each
 * poll first applies the pointer lock and visibility the input asks for, then drains the event
 * queue. Mouse and finger positions both pass through toCanvas, so pointers share one coordinate
 * space. F11 acts at once, while F12 only sets a flag that takeScreenshotRequest hands over later.
 * open must succeed before the other calls, as they use the window it creates.
 */
#include "engine/window/Window.h"

#include <cstdlib>
#include <string>

#include <stb_image.h>

#include "engine/core/Engine.h"
#include "platform/Asset.h"
#include "engine/window/KeyMap.h"
#include "platform/ui/Canvas.h"

namespace ly {

// The context goes before the window it was made for. With neither set there is nothing to quit,
// because the early failures in open have already shut the video subsystem down.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::open(const std::string& title, int width, int height, bool vsync, std::string& error) {
    // The click that brings the window to the front also counts as a click in the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Fingers are pointers of their own; the mouse must not echo them as pointer 0.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The other direction is off too, or a mouse press would arrive a second time as a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    // Without a display SDL falls back to drawing into memory: a window nobody sees. Only a run
    // that asks for that driver by name (screenshot runs do) gets it.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER=offscreen the offscreen driver is accepted; with the variable unset the
    // same driver is refused.
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        // The error text is taken before the subsystem quits, while it still describes this
        // failure.
        error = std::string("SDL window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    // The window stays in window_ on this path, and the destructor destroys it and quits video.
    if (!context_) {
        error = std::string("GL context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    setVsync(vsync);
    setIcon();
    return true;
}

void Window::setIcon() {
    // The same picture the launcher shows; a game without it keeps the desktop's default.
    int w = 0, h = 0, n = 0;
    // The final 4 forces four channels whatever the file holds, which is what the row length of w
    // * 4 bytes below relies on.
    unsigned char* px = stbi_load(dataPath("icons/liftyard-64.png").c_str(), &w, &h, &n, 4);
    if (!px) return;
    // The surface borrows px instead of copying it, so the pixels may be freed only after the
    // surface.
    if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(px, w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888)) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    stbi_image_free(px);
}

void Window::setVsync(bool on) {
    // Adaptive sync where offered, else plain sync.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::toggleFullscreen() {
    fullscreen_ = !fullscreen_;
    // The desktop mode keeps the screen's resolution; 0 returns to a normal window.
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// Reading clears the flag, so several presses between two calls yield one screenshot.
bool Window::takeScreenshotRequest() {
    bool r = screenshot_;
    screenshot_ = false;
    return r;
}

Vec2 Window::toCanvas(float x, float y) const {
    int w = 0, h = 0;
    // Mouse events come in window units, not drawing pixels, so the window's size is the right
    // divisor on high-DPI screens too.
    SDL_GetWindowSize(window_, &w, &h);
    return Canvas::fromWindow({x, y}, float(w), float(h));
}

// Returns -1 for an unknown finger unless create is set. If fingers hold 1, 2 and 3 and the second
// lifts, the next touch gets 2.
int Window::fingerPointer(SDL_FingerID id, bool create) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The lowest free id, so ids stay small and are reused after a finger lifts.
    auto used = [this](int p) {
        for (auto& [finger, pointer] : fingers_)
            if (pointer == p) return true;
        return false;
    };
    int next = 1;
    while (used(next)) ++next;
    fingers_[id] = next;
    return next;
}

// SDL is called only when a wish changes; locked_ and visible_ remember what was last applied.
void Window::applyPointerMode(Engine& engine) {
    auto& in = engine.input();
    if (in.pointerLocked != locked_) {
        locked_ = in.pointerLocked;
        SDL_SetRelativeMouseMode(locked_ ? SDL_TRUE : SDL_FALSE);
    }
    if (in.pointerVisible != visible_) {
        visible_ = in.pointerVisible;
        SDL_ShowCursor(visible_ ? SDL_ENABLE : SDL_DISABLE);
    }
}

void Window::pollEvents(Engine& engine) {
    auto& in = engine.input();
    // Done before the events, so motion below is judged by the lock state wanted now.
    applyPointerMode(engine);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: engine.requestQuit(); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, or holding F11 would keep flipping the window mode.
            if (e.key.repeat) break;
            bool down = e.type == SDL_KEYDOWN;
            if (down && e.key.keysym.scancode == SDL_SCANCODE_F11) toggleFullscreen();
            if (down && e.key.keysym.scancode == SDL_SCANCODE_F12) screenshot_ = true;
            Key k = keyFromScancode(e.key.keysym.scancode);
            if (k == Key::None) break;
            if (down) in.keyDown(k);
            else in.keyUp(k);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Window y grows downward; the game's "Mouse Y" grows upward.
            in.mouseMove({float(e.motion.xrel), float(-e.motion.yrel)});
            // While the pointer is locked only relative motion counts, so pointer 0 stays where it
            // was.
            if (!locked_) in.pointerMove(0, toCanvas(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            Key k = e.button.button == SDL_BUTTON_LEFT    ? Key::Mouse0
                    : e.button.button == SDL_BUTTON_RIGHT ? Key::Mouse1
                    : e.button.button == SDL_BUTTON_MIDDLE ? Key::Mouse2
                                                           : Key::None;
            if (k != Key::None) down ? in.keyDown(k) : in.keyUp(k);
            // The left button is both a key and pointer 0, so it reports twice.
            if (e.button.button == SDL_BUTTON_LEFT) {
                Vec2 p = toCanvas(float(e.button.x), float(e.button.y));
                down ? in.pointerDown(0, p) : in.pointerUp(0, p);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            float y = e.wheel.preciseY;
            // Undoes the system's reversed scrolling, so the sign means the same on either
            // setting.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            in.wheel(y);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            // SDL gives finger positions as fractions of the window: 0.5 across a width of 1280 is
            // 640.
            Vec2 p = toCanvas(e.tfinger.x * float(w), e.tfinger.y * float(h));
            // Only a touch-down may claim an id; motion or lifting of an unknown finger is
            // ignored.
            int id = fingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            if (e.type == SDL_FINGERDOWN) in.pointerDown(id, p);
            else if (e.type == SDL_FINGERMOTION) in.pointerMove(id, p);
            else {
                in.pointerUp(id, p);
                // Forgetting the finger frees its pointer id for the next touch.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        default: break;
        }
    }
}

} // namespace ly
