// The unit primitives every machine and prop is built from.
#include <cmath>

#include "engine/render/MeshData.h"

namespace ly {
namespace {

// A flat quad from four corners given counter-clockwise seen from outside (normal n).
void quad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n, Vec2 uvScale = {1, 1}) {
    uint32_t i0 = m.addVertex(a, n, {0, 0});
    uint32_t i1 = m.addVertex(b, n, {uvScale.x, 0});
    uint32_t i2 = m.addVertex(c, n, {uvScale.x, uvScale.y});
    uint32_t i3 = m.addVertex(d, n, {0, uvScale.y});
    // Outward is where cross(b - a, c - a) points: order the triangles to match n.
    if (dot(cross(b - a, c - a), n) >= 0) {
        m.addTriangle(i0, i1, i2);
        m.addTriangle(i0, i2, i3);
    } else {
        m.addTriangle(i0, i2, i1);
        m.addTriangle(i0, i3, i2);
    }
}

void tri(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 n) {
    uint32_t i0 = m.addVertex(a, n, {0, 0});
    uint32_t i1 = m.addVertex(b, n, {1, 0});
    uint32_t i2 = m.addVertex(c, n, {0, 1});
    if (dot(cross(b - a, c - a), n) >= 0) m.addTriangle(i0, i1, i2);
    else m.addTriangle(i0, i2, i1);
}

void box(MeshData& m) {
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (int s = -1; s <= 1; s += 2) {
            Vec3 n{}, u{}, v{};
            n[axis] = float(s);
            u[(axis + 1) % 3] = h;
            v[(axis + 2) % 3] = h;
            Vec3 c = n * h;
            quad(m, c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
}

void wedge(MeshData& m) {
    const float h = 0.5f;
    // Bottom, back (-Z, full height), the two side triangles and the slope.
    quad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    quad(m, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});
    tri(m, {-h, -h, -h}, {-h, h, -h}, {-h, -h, h}, {-1, 0, 0});
    tri(m, {h, -h, -h}, {h, h, -h}, {h, -h, h}, {1, 0, 0});
    Vec3 slope = Vec3{0, 1, 1}.normalized();
    quad(m, {-h, h, -h}, {h, h, -h}, {h, -h, h}, {-h, -h, h}, slope);
}

void plane(MeshData& m) {
    const float h = 0.5f;
    quad(m, {-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}, {0, 1, 0});
}

// A surface of revolution about Y from a profile of (radius, height, normal radius, normal y).
struct ProfilePoint {
    float r, y, nr, ny, v;
};
void lathe(MeshData& m, const std::vector<ProfilePoint>& profile, int segments) {
    uint32_t base = uint32_t(m.vertices.size());
    for (size_t i = 0; i < profile.size(); ++i) {
        const auto& p = profile[i];
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * float(s) / float(segments);
            float cx = std::sin(a), cz = std::cos(a);
            m.addVertex({p.r * cx, p.y, p.r * cz}, Vec3{p.nr * cx, p.ny, p.nr * cz}.normalized(),
                        {float(s) / float(segments), p.v});
        }
    }
    const uint32_t row = uint32_t(segments + 1);
    for (size_t i = 0; i + 1 < profile.size(); ++i)
        for (int s = 0; s < segments; ++s) {
            uint32_t a = base + uint32_t(i) * row + uint32_t(s), b = a + 1, c = a + row, d = c + 1;
            // Profile runs bottom to top and the angle turns from +Z toward +X: this order
            // faces outward.
            m.addTriangle(a, b, c);
            m.addTriangle(b, d, c);
        }
    // Drop degenerate triangles at the poles (rings of zero radius).
    std::vector<uint32_t> kept;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        Vec3 pa = m.vertices[m.indices[t]].position, pb = m.vertices[m.indices[t + 1]].position,
             pc = m.vertices[m.indices[t + 2]].position;
        if (cross(pb - pa, pc - pa).sqrLength() > 1e-12f) kept.insert(kept.end(), {m.indices[t], m.indices[t + 1], m.indices[t + 2]});
    }
    m.indices.swap(kept);
}

void disc(MeshData& m, float y, float r, float ny, int segments) {
    uint32_t centre = m.addVertex({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
    uint32_t first = uint32_t(m.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * float(s) / float(segments);
        m.addVertex({r * std::sin(a), y, r * std::cos(a)}, {0, ny, 0},
                    {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (int s = 0; s < segments; ++s) {
        uint32_t a = first + uint32_t(s), b = a + 1;
        Vec3 pa = m.vertices[centre].position, pb = m.vertices[a].position, pc = m.vertices[b].position;
        if (cross(pb - pa, pc - pa).y * ny > 0) m.addTriangle(centre, a, b);
        else m.addTriangle(centre, b, a);
    }
}

void cylinder(MeshData& m) {
    const int seg = 32;
    lathe(m, {{0.5f, -0.5f, 1, 0, 0}, {0.5f, 0.5f, 1, 0, 1}}, seg);
    disc(m, 0.5f, 0.5f, 1, seg);
    disc(m, -0.5f, 0.5f, -1, seg);
}

// A sphere of radius r whose upper half is lifted by `stretch` and lower half lowered by it
// (stretch 0: a sphere; 0.5: the capsule).
void roundBody(MeshData& m, float stretch) {
    const int seg = 32, rings = 16;
    const float r = 0.5f;
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        float phi = -kPi / 2 + kPi * float(i) / float(rings);
        float y = r * std::sin(phi), rr = r * std::cos(phi);
        float off = i < rings / 2 ? -stretch : (i > rings / 2 ? stretch : 0);
        if (i == rings / 2 && stretch > 0) {
            profile.push_back({rr, y - stretch, std::cos(phi), 0, float(i) / float(rings)});
            profile.push_back({rr, y + stretch, std::cos(phi), 0, float(i) / float(rings)});
            continue;
        }
        profile.push_back({rr, y + off, std::cos(phi), std::sin(phi), float(i) / float(rings)});
    }
    lathe(m, profile, seg);
}

} // namespace

bool isPrimitiveName(const std::string& n) {
    return n == "box" || n == "cylinder" || n == "sphere" || n == "capsule" || n == "plane" ||
           n == "wedge";
}

bool buildPrimitive(const std::string& name, MeshData& out) {
    out = {};
    if (name == "box") box(out);
    else if (name == "wedge") wedge(out);
    else if (name == "plane") plane(out);
    else if (name == "cylinder") cylinder(out);
    else if (name == "sphere") roundBody(out, 0);
    else if (name == "capsule") roundBody(out, 0.5f);
    else return false;
    return true;
}

} // namespace ly
