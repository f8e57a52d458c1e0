// The graphics-quality presets change what the renderer really does.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/RenderQuality.h"
#include "render/RenderFixture.h"

namespace ly::test {
namespace {

TEST(Quality, EveryEngineLevelHasItsOwnPresetInOrder) {
    HeadlessGame g;
    const auto& names = g.engine().qualityNames();
    ASSERT_GE(names.size(), 4u);
    // Must be an ASSERT, as the loop uses one index for both the names and the presets.
    ASSERT_EQ(int(names.size()), renderQualityCount());
    for (int i = 0; i < int(names.size()); ++i) {
        EXPECT_EQ(renderQuality(i).name, names[size_t(i)]);
        if (i == 0) continue;
        const RenderQuality &lo = renderQuality(i - 1), &hi = renderQuality(i);
        EXPECT_NE(lo, hi);
        // Each step up costs more and shows more; none shows less.
        EXPECT_GE(hi.shadowMapSize, lo.shadowMapSize);
        // Neighbouring presets may share a value here; only drawDistance has to grow at every
        // step.
        EXPECT_GE(hi.shadowDistance, lo.shadowDistance);
        EXPECT_GE(hi.msaa, lo.msaa);
        EXPECT_GE(hi.renderScale, lo.renderScale);
        EXPECT_GT(hi.drawDistance, lo.drawDistance);
    }
    // Levels out of range are clamped: -3 gives the first preset and 99 the last.
    EXPECT_EQ(renderQuality(-3), renderQuality(0));
    EXPECT_EQ(renderQuality(99), renderQuality(renderQualityCount() - 1));
}

TEST(Quality, ChangingTheLevelChangesTheFrame) {
    // A near box, a far box at 400 m (inside the better presets' draw distance only).
    RenderGame g;
    g.game.load(sceneOf({forwardCamera(), meshObject("Near", {0, -1, 8}, "box", "materials/red_paint.json"),
                         meshObject("Far", {0, 0, 400}, "box", "materials/red_paint.json", {30, 30, 30}),
                         meshObject("Ground", {0, -2, 0}, "plane", "materials/grass.json", {100, 1, 100})}));
    g.game.frames(1);
    for (int level = 0; level < renderQualityCount(); ++level) {
        g.game.engine().setQualityLevel(level);
        // The picture has to come after the level change, since the sizes and counts read below
        // are those of the frame just drawn.
        g.shoot(320, 180);
        const RenderQuality& q = renderQuality(level);
        SceneRenderer* r = g.renderer().sceneRenderer();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->quality(), q) << q.name;
        EXPECT_EQ(r->shadowMap().size(), q.shadowMapSize) << q.name;
        EXPECT_EQ(r->targets().samples(), q.msaa) << q.name;
        // The width follows the requested 320 pixels, rounded to the nearest: a scale of 0.75
        // would give 240.
        EXPECT_EQ(r->targets().width(), int(std::lround(320 * q.renderScale))) << q.name;
        // A shadow map size of 0 means shadows are off, and then no caster may be counted.
        EXPECT_EQ(r->stats().shadowCasters > 0, q.shadowMapSize > 0) << q.name;
        // Near, Far and Ground make three draws, so a count of three means the far box was
        // included.
        bool farDrawn = r->stats().meshesDrawn == 3;
        // Scaled to 30 m, the far box spans z = 385 to 415. A preset with a draw distance inside
        // that band would make this check depend on how the renderer measures distance.
        EXPECT_EQ(farDrawn, q.drawDistance > 400) << q.name;
    }
}

} // namespace
} // namespace ly::test
