#pragma once
// Pictures of small scenes rendered by the real renderer (offscreen GL) for the render tests.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/RenderModule.h"
#include "support/Headless.h"

namespace ly::test {

struct Rgb {
    float r = 0, g = 0, b = 0;
    float brightness() const { return (r + g + b) / 3; }
};

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba; ///< top row first
    Rgb at(int x, int y) const;
    /// Mean colour of a rectangle given in fractions of the picture (0..1, top left origin).
    Rgb mean(float x0, float y0, float x1, float y1) const;
    /// Spread of brightness over the whole picture (0 for a blank one).
    float brightnessSpread() const;
};

inline HeadlessOptions withRenderer() {
    HeadlessOptions o;
    o.modules.render = true;
    return o;
}

/// A game with the offscreen renderer (and the usual headless modules).
struct RenderGame {
    explicit RenderGame(HeadlessOptions o = withRenderer()) : game(o) {}
    HeadlessGame game;
    RenderModule& renderer() { return *game.engine().module<RenderModule>(); }
    /// Loads the scene, runs a frame and renders a picture of it.
    Picture shoot(int w = 320, int h = 180);
};

/// Scene JSON pieces.
nlohmann::json meshObject(const std::string& name, std::vector<float> pos, const std::string& mesh,
                          const std::string& material, std::vector<float> scale = {1, 1, 1});
/// A camera at the origin looking along +Z (60° vertical field of view).
nlohmann::json forwardCamera(const std::string& name = "Camera");
nlohmann::json sceneOf(std::vector<nlohmann::json> objects, nlohmann::json render = nlohmann::json::object());

/// Where a world point lands in a picture of forwardCamera(), in fractions (0..1, top left origin).
void project(float x, float y, float z, float aspect, float& fx, float& fy);

} // namespace ly::test
