// The unit primitives face outward and have the sizes their names promise.
#include <gtest/gtest.h>

#include "engine/render/MeshData.h"

namespace ly::test {
namespace {

TEST(Primitives, FaceOutwardWithTheirStatedSize) {
    struct Case {
        const char* name;
        Vec3 size;
        // False for the plane: its middle lies in its own surface, so the outward test below would
        // give 0 and count every triangle as bad.
        bool closed;
    };
    const Case cases[] = {
        {"box", {1, 1, 1}, true},     {"cylinder", {1, 1, 1}, true}, {"sphere", {1, 1, 1}, true},
        {"capsule", {1, 2, 1}, true}, {"wedge", {1, 1, 1}, true},    {"plane", {1, 0, 1}, false},
    };
    for (const Case& c : cases) {
        MeshData m;
        ASSERT_TRUE(buildPrimitive(c.name, m)) << c.name;
        ASSERT_FALSE(m.indices.empty()) << c.name;
        // Starts inside out, so the first vertex replaces both bounds.
        Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (auto& v : m.vertices)
            for (int i = 0; i < 3; ++i) {
                lo[i] = std::min(lo[i], v.position[i]);
                hi[i] = std::max(hi[i], v.position[i]);
            }
        for (int i = 0; i < 3; ++i) {
            // Extent and centre together fix the bounds: a capsule must run from -1 to 1 in Y,
            // giving a difference of 2 and a sum of 0.
            EXPECT_NEAR(hi[i] - lo[i], c.size[i], 1e-4f) << c.name << " axis " << i;
            EXPECT_NEAR(hi[i] + lo[i], 0.0f, 1e-4f) << c.name << " is centred";
        }
        Vec3 middle;
        for (auto& v : m.vertices) middle += v.position / float(m.vertices.size());
        int bad = 0;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const Vertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]], &d = m.vertices[m.indices[t + 2]];
            // A triangle without area gives a zero vector here, so the <= 0 tests below count it
            // as bad too.
            Vec3 face = cross(b.position - a.position, d.position - a.position);
            Vec3 centre = (a.position + b.position + d.position) / 3;
            // The winding agrees with the shading normals, and closed shapes point away
            // from their middle.
            if (dot(face, a.normal + b.normal + d.normal) <= 0) ++bad;
            // This works because the closed shapes are convex, with their average vertex inside. A
            // hollowed shape could fail it with correct winding.
            if (c.closed && dot(face, centre - middle) <= 0) ++bad;
        }
        EXPECT_EQ(bad, 0) << c.name;
    }
    MeshData none;
    EXPECT_FALSE(buildPrimitive("models/truck.gltf", none));
}

} // namespace
} // namespace ly::test
