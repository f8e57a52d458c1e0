/*
 * Renders a test scene into a picture, measures colours in it, and builds the scene JSON that such
 * tests load. RenderGame::shoot hands back a Picture whose buffer holds exactly width * height * 4
 * bytes even when rendering failed, and the measuring methods index it on that promise. The
 * projection helper repeats the field of view written into the forward camera, so the two have to
 * change together.
 */
#include "render/RenderFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render/Screenshot.h"

namespace ly::test {

Rgb Picture::at(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    // Four bytes a pixel, row after row: in a picture 320 wide, pixel (2, 1) starts at byte (320 +
    // 2) * 4 = 1288. The clamping above makes a point outside read the nearest edge pixel.
    const unsigned char* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

Rgb Picture::mean(float x0, float y0, float x1, float y1) const {
    // The end is exclusive and at least one past the start, so even a sliver covers one pixel and
    // n is not zero in the division. From 0.75 to 1.0 of 320 columns is 240 to 319.
    int ax = int(x0 * width), bx = std::max(ax + 1, int(x1 * width));
    int ay = int(y0 * height), by = std::max(ay + 1, int(y1 * height));
    Rgb sum;
    int n = 0;
    for (int y = ay; y < by; ++y)
        for (int x = ax; x < bx; ++x, ++n) {
            Rgb c = at(x, y);
            sum.r += c.r;
            sum.g += c.g;
            sum.b += c.b;
        }
    return {sum.r / float(n), sum.g / float(n), sum.b / float(n)};
}

float Picture::brightnessSpread() const {
    // The limits start crossed over so that the first sample sets both. Every second column and
    // row is enough to tell a blank picture.
    float lo = 1, hi = 0;
    for (int y = 0; y < height; y += 2)
        for (int x = 0; x < width; x += 2) {
            float b = at(x, y).brightness();
            lo = std::min(lo, b);
            hi = std::max(hi, b);
        }
    return hi - lo;
}

Picture RenderGame::shoot(int w, int h) {
    Picture p;
    p.width = w;
    p.height = h;
    EXPECT_TRUE(renderer().renderImage(*game.engine().scene(), w, h, p.rgba)) << "no GL context";
    // After a failed render the buffer is filled with zeros at full size, so the test goes on to
    // fail on its colours instead of reading past the end.
    if (p.rgba.size() != size_t(w) * size_t(h) * 4) p.rgba.assign(size_t(w) * size_t(h) * 4, 0);
    // LIFTYARD_TEST_PICTURES=DIR keeps every picture for looking at.
    if (const char* dir = std::getenv("LIFTYARD_TEST_PICTURES"); dir && *dir) {
        // Counts over the whole process, so two shots in one test get different file names.
        static int n = 0;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "picture";
        writePng(std::string(dir) + "/" + name + "-" + std::to_string(n++) + ".png", w, h, p.rgba);
    }
    return p;
}

nlohmann::json meshObject(const std::string& name, std::vector<float> pos, const std::string& mesh,
                          const std::string& material, std::vector<float> scale) {
    // The material key is left out for an empty name, not written as an empty string.
    nlohmann::json mr = {{"type", "MeshRenderer"}, {"mesh", mesh}};
    if (!material.empty()) mr["material"] = material;
    return {{"name", name}, {"position", pos}, {"scale", scale}, {"components", {mr}}};
}

nlohmann::json forwardCamera(const std::string& name) {
    return {{"name", name},
            {"components", {{{"type", "Camera"}, {"fieldOfView", 60}, {"farClip", 1000}}}}};
}

nlohmann::json sceneOf(std::vector<nlohmann::json> objects, nlohmann::json render) {
    return {{"settings", {{"render", render}}}, {"objects", objects}};
}

void project(float x, float y, float z, float aspect, float& fx, float& fy) {
    // Half of the camera's 60 degrees. With z = 10 the top edge lies at y = 10 * 0.577 = 5.77,
    // which gives fy = 0. The point must lie in front of the camera, as z is a divisor.
    float t = std::tan(30.0f * 3.14159265f / 180.0f);
    fx = 0.5f + 0.5f * (x / z) / (t * aspect);
    fy = 0.5f - 0.5f * (y / z) / t;
}

} // namespace ly::test
