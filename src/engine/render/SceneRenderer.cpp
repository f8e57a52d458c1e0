/*
 * Draws a scene as seen by the main camera. Each frame, render builds the view, sorts visible
 * parts into opaque, transparent, shadow-caster and line lists, fills the shadow map from the sun,
 * then draws opaque parts, lines, sky and transparent parts in that order before presenting the
 * result to the output framebuffer. World matrices and the last bound material are cached within a
 * frame and reset at its start. Calls need a current GL context, and init must succeed before the
 * first render. Problems are queued as text for the owner to collect.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Scene.h"
#include "engine/render/Shaders.h"
#include "platform/Camera.h"
#include "platform/Light.h"
#include "platform/LineRenderer.h"
#include "platform/MeshRenderer.h"
#include "platform/Node.h"

namespace ly {
namespace {

// Colours are given as seen on screen, but light must be added up in linear space: 0.5 becomes
// about 0.22. The max keeps a negative channel from giving NaN in pow.
float toLinear(float c) { return std::pow(std::max(c, 0.0f), 2.2f); }
glm::vec3 linear(Color c) { return {toLinear(c.r), toLinear(c.g), toLinear(c.b)}; }
glm::vec3 gv(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 lv(glm::vec3 v) { return {v.x, v.y, v.z}; }

// Translation × rotation × scale of a node's local transform, in the game's frame.
glm::mat4 localMatrix(const Node& n) {
    // The columns are the node's axes, scaled and then rotated, so no separate matrices need
    // multiplying.
    Quat q = n.localRotation();
    Vec3 s = n.localScale(), p = n.localPosition();
    Vec3 x = q * Vec3{s.x, 0, 0}, y = q * Vec3{0, s.y, 0}, z = q * Vec3{0, 0, s.z};
    return glm::mat4(glm::vec4(gv(x), 0), glm::vec4(gv(y), 0), glm::vec4(gv(z), 0), glm::vec4(gv(p), 1));
}

// The six planes of a view-projection matrix, pointing inward.
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        // glm stores columns, so the transpose makes t[i] the matrix's row i. A point is inside
        // when −w ≤ x, y, z ≤ w in clip space, and each of these six tests is row 3 plus or minus
        // one other row.
        glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        // With a normal of unit length, the plane equation gives a distance in world units, which
        // sees can compare with a radius.
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    // Rejects a sphere only when it lies wholly behind one plane. One near a corner may pass
    // although it is out of view, which costs a draw but never loses a visible object.
    bool sees(Vec3 c, float r) const {
        for (auto& p : planes)
            if (glm::dot(glm::vec3(p), gv(c)) + p.w < -r) return false;
        return true;
    }
};

// The longest axis decides, so a bounding sphere still holds a stretched mesh: scale (1, 3, 1)
// triples the radius.
float maxScale(const glm::mat4& m) {
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

} // namespace

// The GL names are freed here, so the context that made them must still be current.
SceneRenderer::~SceneRenderer() {
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
    if (sampler_) glDeleteSamplers(1, &sampler_);
    MeshCache::release(lineMesh_);
}

bool SceneRenderer::init(std::string& error) {
    if (!lit_.build(shaders::kLitVertex, shaders::kLitFragment, error)) return false;
    if (!depth_.build(shaders::kDepthVertex, shaders::kDepthFragment, error)) return false;
    if (!sky_.build(shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
    // The sky is drawn from three vertices without buffers, but a core profile still demands a
    // bound vertex array.
    glGenVertexArrays(1, &emptyVao_);
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    // Stands in where a material has no texture. A 1 × 1 image is its own full mip chain, so it
    // stays complete under the mipmapping sampler too.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Material textures repeat with mipmaps; the sampler carries the preset's anisotropy
    // (an optional extension on phones, so only where offered).
    glGenSamplers(1, &sampler_);
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
    hasAnisotropy_ = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                     epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
    return true;
}

// Touches the sampler only when the preset's value has changed. GL rejects an anisotropy below 1,
// hence the max.
void SceneRenderer::updateSampler() {
    if (!hasAnisotropy_ || quality_.anisotropy == samplerAnisotropy_) return;
    samplerAnisotropy_ = quality_.anisotropy;
    glSamplerParameterf(sampler_, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::max(1.0f, samplerAnisotropy_));
}

// Queues each distinct text once. reported_ keeps its entries when takeProblems empties the queue,
// so a missing mesh is not logged again every frame.
void SceneRenderer::problem(const std::string& text) {
    if (reported_.insert(text).second) problems_.push_back(text);
}

std::vector<std::string> SceneRenderer::takeProblems() {
    std::vector<std::string> out;
    out.swap(problems_);
    return out;
}

// Multiplies up the parent chain and remembers every matrix on the way, so siblings share their
// parent's. The entries hold for one frame: render clears the cache first, and a node moved after
// its lookup would keep the old matrix until then.
const glm::mat4& SceneRenderer::worldMatrix(const Node* n) {
    auto it = worldCache_.find(n);
    if (it != worldCache_.end()) return it->second;
    glm::mat4 m = localMatrix(*n);
    if (n->parent()) m = worldMatrix(n->parent()) * m;
    return worldCache_[n] = m;
}

// Returns false without a camera, with only the size and aspect filled in.
bool SceneRenderer::makeView(Camera* cam, int w, int h, View& v) {
    v.width = w;
    v.height = h;
    v.aspect = float(w) / float(std::max(h, 1));
    if (!cam) return false;
    const Node& n = cam->node();
    Quat q = n.rotation();
    v.position = n.position();
    v.forward = q * Vec3::forward();
    Vec3 right = q * Vec3::right(), up = q * Vec3::up();
    // The camera's frame inverted, then Z mirrored: the game's world is left-handed and GL's
    // eye space looks down −Z.
    glm::mat4 view(1.0f);
    glm::vec3 r = gv(right), u = gv(up), f = gv(v.forward), p = gv(v.position);
    // The rows are right, up and minus forward, written column by column for glm. A point 5 units
    // straight ahead of the camera lands at eye z = −5.
    view[0] = {r.x, u.x, -f.x, 0};
    view[1] = {r.y, u.y, -f.y, 0};
    view[2] = {r.z, u.z, -f.z, 0};
    view[3] = {-glm::dot(r, p), -glm::dot(u, p), glm::dot(f, p), 1};
    v.view = view;
    v.fovY = std::clamp(cam->fieldOfView, 1.0f, 179.0f);
    v.nearClip = std::max(cam->nearClip, 0.01f);
    // The far plane is the nearer of the camera's and the preset's: a camera set to 1000 under
    // "Good" gets 600. It stays at least one unit past the near plane, so the projection never has
    // zero depth.
    v.farClip = std::max(std::min(cam->farClip, quality_.drawDistance), v.nearClip + 1.0f);
    v.proj = glm::perspective(glm::radians(v.fovY), v.aspect, v.nearClip, v.farClip);
    v.viewProj = v.proj * v.view;
    return true;
}

// Fills the four lists from the enabled components of active nodes, and needs the finished view.
// An object can be both visible and a caster, or only a caster when it stands off screen but may
// throw a shadow into view.
void SceneRenderer::collect(Scene& scene, const View& view) {
    opaque_.clear();
    transparent_.clear();
    casters_.clear();
    lines_.clear();
    Frustum frustum(view.viewProj);
    // Reaches past the shadowed distance to take in casters that stand beyond it: 112 units for
    // "Good", whose shadowDistance is 70.
    float shadowReach = quality_.shadowDistance * 1.6f;
    scene.forEachNode([&](Node& n) {
        if (!n.activeInHierarchy()) return;
        for (size_t i = 0; i < n.componentCount(); ++i) {
            Component* c = n.component(i);
            if (!c->enabled() || c->destroyPending()) continue;
            if (auto* line = dynamic_cast<LineRenderer*>(c)) {
                // A line needs two points to have a segment.
                if (line->positionCount() >= 2) lines_.push_back(line);
                continue;
            }
            auto* mr = dynamic_cast<MeshRenderer*>(c);
            if (!mr) continue;
            std::string err;
            const GpuModel* model = meshes_.get(mr->mesh, err);
            if (!model) {
                problem(n.path() + " [MeshRenderer].mesh: " + err);
                continue;
            }
            const glm::mat4& m = worldMatrix(&n);
            Vec3 centre = lv(glm::vec3(m * glm::vec4(gv(model->boundsCentre), 1)));
            float radius = model->boundsRadius * maxScale(m);
            float dist = distance(centre, view.position);
            // Measures to the near side of the bounding sphere, so with a draw distance of 600 an
            // object 620 away with radius 30 is kept.
            if (dist - radius > quality_.drawDistance) continue;
            bool visible = frustum.sees(centre, radius);
            // The sun is not consulted here; if it turns out to cast no shadows, casters_ simply
            // goes unused.
            bool casts = mr->castShadows && quality_.shadowMapSize > 0 && dist - radius < shadowReach;
            if (!visible && !casts) continue;
            bool clear = mr->color().a < 0.999f;
            for (auto& part : model->parts) {
                Item it{&part, m, mr, centre, radius, dist};
                // Transparent objects are left out of the shadow map, which stores depth only and
                // would give them solid shadows.
                if (casts && !clear) casters_.push_back(it);
                if (visible) (clear ? transparent_ : opaque_).push_back(it);
            }
        }
    });
    // Front to back for opaque (less overdraw), back to front for transparent (correct blending).
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) { return a.viewDistance < b.viewDistance; });
    // The order goes by the distance to each object's centre, so all parts of one mesh share the
    // same key.
    std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) { return a.viewDistance > b.viewDistance; });
}

// Starts from the scene settings and lets the first enabled directional light found replace them.
// The walk cannot be stopped early, so found makes the remaining nodes return at once. Directions
// are negated because the sun is stored as the way towards it, not the way its light travels.
SceneRenderer::Sun SceneRenderer::sunOf(Scene& scene) {
    Sun sun{(-settings_.sunDirection).normalized(), lv(linear(settings_.sunColor) * settings_.sunIntensity), true};
    bool found = false;
    scene.forEachNode([&](Node& n) {
        if (found || !n.activeInHierarchy()) return;
        for (auto* l : n.getComponents<Light>())
            if (l->enabled() && l->kind == LightKind::Directional) {
                sun.toSun = -(n.forward().normalized());
                sun.color = lv(linear(l->color) * l->intensity);
                sun.shadows = l->shadows;
                found = true;
                return;
            }
    });
    return sun;
}

// Builds the orthographic view-projection of the shadow map. For "Good" (distance 70) the radius
// is 52.5 and the centre lies 31.5 ahead, so the sphere runs from 21 behind the camera to 84 in
// front of it. The caller has already checked that a shadow map exists.
glm::mat4 SceneRenderer::sunMatrix(const View& view, const Sun& sun) {
    // A sphere ahead of the camera holds what gets shadows; the map is snapped to whole texels
    // so shadows do not crawl as the camera moves.
    float radius = quality_.shadowDistance * 0.75f;
    glm::vec3 centre = gv(view.position + view.forward * (quality_.shadowDistance * 0.45f));
    glm::vec3 toSun = gv(sun.toSun);
    // lookAt breaks down when its up vector is parallel to the view direction, so a sun almost
    // overhead uses Z instead of Y.
    glm::vec3 up = std::abs(toSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const float back = 150.0f; // tall casters (booms) outside the sphere still cast into it
    glm::mat4 lightView = glm::lookAt(centre + toSun * (radius + back), centre, up);
    float texel = 2 * radius / float(std::max(shadow_.size(), 1));
    glm::vec4 c = lightView * glm::vec4(centre, 1);
    glm::vec2 snapped = glm::floor(glm::vec2(c) / texel) * texel;
    lightView = glm::translate(glm::mat4(1), glm::vec3(snapped - glm::vec2(c), 0)) * lightView;
    // The light stands radius + back from the centre, so the far side of the sphere is at 2 ×
    // radius + back; the extra 50 keeps ground behind it in the map.
    glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.1f, 2 * radius + back + 50.0f);
    return proj * lightView;
}

// Draws depth only, from the sun's side. It leaves its own framebuffer and viewport bound and
// culling off, so render must set these again before the main pass.
void SceneRenderer::shadowPass(const glm::mat4& lightViewProj) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_.fbo());
    glViewport(0, 0, shadow_.size(), shadow_.size());
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE); // planes are one-sided but must still cast
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, so that lit surfaces do not shadow
    // themselves through rounding.
    glPolygonOffset(1.5f, 2.0f);
    depth_.use();
    glUniformMatrix4fv(depth_.loc("uViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
    Frustum lightFrustum(lightViewProj);
    for (auto& it : casters_) {
        if (!lightFrustum.sees(it.centre, it.radius)) continue;
        glUniformMatrix4fv(depth_.loc("uModel"), 1, GL_FALSE, glm::value_ptr(it.model));
        glBindVertexArray(it.part->vao);
        glDrawElements(GL_TRIANGLES, it.part->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.shadowCasters;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Draws one triangle with depth writes off, then turns writing and culling back on for the
// transparent parts. It switches to the sky's program, so the caller has to select lit_ again
// afterwards.
void SceneRenderer::skyPass(const View& view, const Sun& sun, Camera* cam) {
    sky_.use();
    // The inverse takes clip-space positions back to the world, from which a view direction for
    // each pixel can be found.
    glm::mat4 inv = glm::inverse(view.viewProj);
    glUniformMatrix4fv(sky_.loc("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(sky_.loc("uCameraPos"), 1, &view.position.x);
    glm::vec3 zen = linear(settings_.skyZenith), hor = linear(settings_.skyHorizon), gr = linear(settings_.skyGround);
    glUniform3fv(sky_.loc("uZenith"), 1, glm::value_ptr(zen));
    glUniform3fv(sky_.loc("uHorizon"), 1, glm::value_ptr(hor));
    glUniform3fv(sky_.loc("uGround"), 1, glm::value_ptr(gr));
    glUniform3fv(sky_.loc("uToSun"), 1, &sun.toSun.x);
    glUniform3fv(sky_.loc("uSunColor"), 1, &sun.color.x);
    glUniform1f(sky_.loc("uExposure"), settings_.exposure);
    bool solid = cam && cam->clear == CameraClear::SolidColor;
    glUniform1i(sky_.loc("uSolid"), solid ? 1 : 0);
    glm::vec3 bg = cam ? linear(cam->background) : glm::vec3(0);
    glUniform3fv(sky_.loc("uSolidColor"), 1, glm::value_ptr(bg));
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Chooses the point and spot lights for the frame and uploads them. lit_ must already be in use,
// as the uniforms go to the current program.
void SceneRenderer::gatherLights(Scene& scene, const View& view) {
    struct Lamp {
        Light* light;
        float score;
    };
    std::vector<Lamp> lamps;
    scene.forEachNode([&](Node& n) {
        if (!n.activeInHierarchy()) return;
        // The score is the distance from the camera to the edge of the light's reach, negative
        // when the camera is inside it. A lamp 30 away with range 25 scores 5 and so beats one 10
        // away with range 2, which scores 8.
        for (auto* l : n.getComponents<Light>())
            if (l->enabled() && l->kind != LightKind::Directional && l->intensity > 0 && l->range > 0)
                lamps.push_back({l, distance(n.position(), view.position) - l->range});
    });
    // A stable sort keeps equal scores in scene order, so lamps that tie do not swap places
    // between frames.
    std::stable_sort(lamps.begin(), lamps.end(), [](const Lamp& a, const Lamp& b) { return a.score < b.score; });
    // The shader's array size caps the preset's limit as well, which also keeps the arrays below
    // within bounds.
    int count = std::min({int(lamps.size()), quality_.maxLights, shaders::kMaxLights});
    glm::vec4 pos[shaders::kMaxLights], col[shaders::kMaxLights], dir[shaders::kMaxLights];
    for (int i = 0; i < count; ++i) {
        Light* l = lamps[size_t(i)].light;
        Vec3 p = l->node().position(), f = l->node().forward().normalized();
        bool spot = l->kind == LightKind::Spot;
        pos[i] = glm::vec4(gv(p), l->range);
        col[i] = glm::vec4(linear(l->color) * l->intensity, spot ? 1.0f : 0.0f);
        // The fourth component is the cosine of half the cone angle, so a 60 degree spot stores
        // cos 30° ≈ 0.866 and can be tested with a dot product.
        dir[i] = glm::vec4(gv(f), std::cos(glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f)));
    }
    glUniform1i(lit_.loc("uLightCount"), count);
    if (count > 0) {
        glUniform4fv(lit_.loc("uLightPos"), count, glm::value_ptr(pos[0]));
        glUniform4fv(lit_.loc("uLightColor"), count, glm::value_ptr(col[0]));
        glUniform4fv(lit_.loc("uLightDir"), count, glm::value_ptr(dir[0]));
    }
    stats_.lights = count;
}

// Sets what stays the same for all lit draws of the frame. It selects lit_ first, which
// gatherLights and bindMaterial depend on.
void SceneRenderer::setFrameUniforms(const View& view, const Sun& sun, const glm::mat4& lightViewProj, bool shadows) {
    lit_.use();
    glUniformMatrix4fv(lit_.loc("uViewProj"), 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glUniform3fv(lit_.loc("uCameraPos"), 1, &view.position.x);
    glUniform3fv(lit_.loc("uToSun"), 1, &sun.toSun.x);
    glUniform3fv(lit_.loc("uSunColor"), 1, &sun.color.x);
    glm::vec3 skyA = linear(settings_.skyAmbient) * settings_.ambientIntensity;
    glm::vec3 grA = linear(settings_.groundAmbient) * settings_.ambientIntensity;
    glUniform3fv(lit_.loc("uSkyAmbient"), 1, glm::value_ptr(skyA));
    glUniform3fv(lit_.loc("uGroundAmbient"), 1, glm::value_ptr(grA));
    glUniform1f(lit_.loc("uExposure"), settings_.exposure);
    glm::vec3 fogC = linear(settings_.fogColor);
    glUniform3fv(lit_.loc("uFogColor"), 1, glm::value_ptr(fogC));
    // Fog always closes before the draw distance, so far objects fade out instead of popping.
    float fogEnd = std::min(settings_.fogEnd, view.farClip * 0.98f);
    // Keeps a gap between start and end even when the end is pulled in. Under "Fastest" (180) the
    // default fog ends at 176.4 and still starts at 60; with a far plane of 50 it runs from 29.4
    // to 49.
    float fogStart = std::min(settings_.fogStart, fogEnd * 0.6f);
    glUniform3f(lit_.loc("uFog"), fogStart, fogEnd, std::clamp(settings_.fogMax, 0.0f, 1.0f));
    glUniform1i(lit_.loc("uTexture"), 0);
    updateSampler();
    // A bound sampler overrides the filter and wrap settings of whatever texture is on unit 0, so
    // material textures need none of their own.
    glBindSampler(0, sampler_);
    glUniform1i(lit_.loc("uShadowMap"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadow_.texture() : 0);
    // Unit 0 must be the active one again, because bindMaterial binds its texture without choosing
    // a unit.
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(lit_.loc("uShadowOn"), shadows ? 1 : 0);
    glUniformMatrix4fv(lit_.loc("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
    float texel = shadows ? 1.0f / float(shadow_.size()) : 0.0f;
    glUniform1f(lit_.loc("uShadowTexel"), texel);
    glUniform1i(lit_.loc("uShadowTaps"), quality_.shadowTaps);
    // The size of one shadow texel in the world. The factor 1.5 is the diameter of sunMatrix's
    // sphere (2 × 0.75), so both must change together. For "Good" it is 105 / 2048, about 0.05.
    float worldTexel = quality_.shadowDistance * 1.5f / float(std::max(shadow_.size(), 1));
    glUniform1f(lit_.loc("uShadowNormalBias"), worldTexel * 1.5f);
}

void SceneRenderer::bindMaterial(const Material* m, Color color) {
    uint32_t version = m ? m->version() : 0;
    // Skips the uploads when nothing differs from the last draw. The colour is compared separately
    // because a renderer may override its material's, and the version catches a material edited in
    // place.
    if (bound_ && m == boundMaterial_ && color == boundColor_ && version == boundVersion_) return;
    bound_ = true;
    boundMaterial_ = m;
    boundColor_ = color;
    boundVersion_ = version;
    glm::vec3 c = linear(color);
    glUniform4f(lit_.loc("uColor"), c.r, c.g, c.b, std::clamp(color.a, 0.0f, 1.0f));
    glm::vec3 e = m ? linear(m->activeEmission()) : glm::vec3(0);
    glUniform3fv(lit_.loc("uEmission"), 1, glm::value_ptr(e));
    glUniform1f(lit_.loc("uSmoothness"), m ? std::clamp(m->smoothness, 0.0f, 1.0f) : 0.3f);
    glUniform1f(lit_.loc("uMetallic"), m ? std::clamp(m->metallic, 0.0f, 1.0f) : 0.0f);
    GLuint tex = 0;
    if (m) {
        std::string err;
        // A pattern wins over a texture file when a material names both.
        if (!m->pattern.empty()) tex = textures_.pattern(m->pattern, err);
        else if (!m->texture.empty()) tex = textures_.file(m->texture, err);
        if (!err.empty()) problem(m->path + ": " + err);
    }
    glUniform1i(lit_.loc("uHasTexture"), tex ? 1 : 0);
    // Bound after the lookup, so nothing the lookup binds can end up in the draw.
    glBindTexture(GL_TEXTURE_2D, tex ? tex : whiteTexture_);
    Vec2 s = m ? m->textureScale : Vec2{1, 1};
    // A scale of about zero would squeeze the texture to a single point or line, so it counts as
    // 1.
    if (std::abs(s.x) < 1e-4f) s.x = 1;
    if (std::abs(s.y) < 1e-4f) s.y = 1;
    glUniform2f(lit_.loc("uTexScale"), s.x, s.y);
    glUniform1i(lit_.loc("uWorldUV"), m && m->worldUV ? 1 : 0);
}

void SceneRenderer::drawItem(const Item& it) {
    const Material* m = it.renderer->material.get();
    // The renderer's own colour or its material's comes first. With neither, the mesh part's base
    // colour is used in place of the grey that Renderer::color() would give.
    Color color = it.renderer->hasOwnColor() || m ? it.renderer->color() : it.part->baseColor;
    bindMaterial(m, color);
    glUniformMatrix4fv(lit_.loc("uModel"), 1, GL_FALSE, glm::value_ptr(it.model));
    // Under uneven scale the model matrix would tilt normals off their surface; the inverse
    // transpose keeps them perpendicular.
    glm::mat3 nm = glm::inverseTranspose(glm::mat3(it.model));
    glUniformMatrix3fv(lit_.loc("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(nm));
    glBindVertexArray(it.part->vao);
    glDrawElements(GL_TRIANGLES, it.part->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.meshesDrawn;
}

// Builds each line's ribbon on the CPU in world space, which is why the model and normal matrices
// are the identity. All lines share lineMesh_, so each must be drawn before the next one is
// uploaded.
void SceneRenderer::drawLines(const View& view) {
    if (lines_.empty()) return;
    // Each segment is a flat ribbon turned toward the camera, never thinner than about a pixel
    // and a half, so thin cables stay visible from afar.
    float pixelAtOne = 3 * std::tan(glm::radians(view.fovY) * 0.5f) / float(std::max(view.height, 1));
    glm::mat4 identity(1.0f);
    glUniformMatrix4fv(lit_.loc("uModel"), 1, GL_FALSE, glm::value_ptr(identity));
    glm::mat3 nid(1.0f);
    glUniformMatrix3fv(lit_.loc("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(nid));
    glDisable(GL_CULL_FACE);
    for (LineRenderer* line : lines_) {
        const glm::mat4* m = line->useWorldSpace ? nullptr : &worldMatrix(&line->node());
        std::vector<Vec3> pts;
        for (auto& p : line->positions) pts.push_back(m ? lv(glm::vec3(*m * glm::vec4(gv(p), 1))) : p);
        MeshData mesh;
        size_t n = pts.size();
        for (size_t i = 0; i + 1 < n; ++i) {
            Vec3 a = pts[i], b = pts[i + 1];
            Vec3 dir = b - a;
            // Repeated points give a segment without direction, which is skipped.
            if (dir.sqrLength() < 1e-12f) continue;
            Vec3 mid = (a + b) * 0.5f;
            Vec3 toCam = (view.position - mid).normalized();
            Vec3 side = cross(dir, toCam);
            // Looking straight along the segment leaves no sideways direction, so world up is
            // tried, and for a vertical segment the right axis.
            if (side.sqrLength() < 1e-12f) side = cross(dir, Vec3::up());
            if (side.sqrLength() < 1e-12f) side = Vec3::right();
            side = side.normalized();
            Vec3 normal = cross(side, dir).normalized();
            // Turns the normal to the camera's side, so the ribbon is lit as seen from there.
            if (dot(normal, toCam) < 0) normal = -normal;
            auto width = [&](size_t k, Vec3 p) {
                // The width blends by point index, not by length: the middle one of three points
                // gets the halfway width wherever it lies.
                float t = n > 1 ? float(k) / float(n - 1) : 0;
                float w = lerpUnclamped(line->startWidth, line->endWidth, t) * line->widthMultiplier;
                return std::max(w, pixelAtOne * distance(p, view.position));
            };
            Vec3 sa = side * (width(i, a) * 0.5f), sb = side * (width(i + 1, b) * 0.5f);
            uint32_t i0 = mesh.addVertex(a - sa, normal, {0, 0});
            uint32_t i1 = mesh.addVertex(a + sa, normal, {1, 0});
            uint32_t i2 = mesh.addVertex(b + sb, normal, {1, 1});
            uint32_t i3 = mesh.addVertex(b - sb, normal, {0, 1});
            mesh.addTriangle(i0, i1, i2);
            mesh.addTriangle(i0, i2, i3);
        }
        if (mesh.indices.empty()) continue;
        MeshCache::upload(lineMesh_, mesh, GL_STREAM_DRAW);
        bindMaterial(line->material.get(), line->color());
        glBindVertexArray(lineMesh_.vao);
        glDrawElements(GL_TRIANGLES, lineMesh_.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.linesDrawn;
    }
    glEnable(GL_CULL_FACE);
}

// Sets the GL state it relies on itself, because overlays run after it and may have left other
// state behind. On return the output has the full w × h viewport and the depth test is off, ready
// for overlays.
void SceneRenderer::render(Scene& scene, GLuint output, int w, int h) {
    stats_ = {};
    // Forgets the last material, since unit 0's texture may have been rebound since the previous
    // frame.
    bound_ = false;
    worldCache_.clear();
    // The 3D pass may be smaller than the output: 1280 × 720 at a scale of 0.6 is drawn at 768 ×
    // 432. At least one pixel remains, however small the output.
    int rw = std::max(1, int(std::lround(float(w) * quality_.renderScale)));
    int rh = std::max(1, int(std::lround(float(h) * quality_.renderScale)));
    targets_.ensure(rw, rh, quality_.msaa);
    shadow_.ensure(quality_.shadowMapSize);

    Camera* cam = Camera::main();
    View view{};
    stats_.hadCamera = makeView(cam, rw, rh, view);
    Sun sun = sunOf(scene);
    glm::mat4 lightViewProj(1.0f);
    bool shadows = false;

    glEnable(GL_DEPTH_TEST);
    // LEQUAL lets the sky at the far plane pass against the cleared depth of 1; LESS would reject
    // it.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // glClear obeys the scissor box too, so a leftover one would clear only part of the targets.
    glDisable(GL_SCISSOR_TEST);
    if (stats_.hadCamera) {
        collect(scene, view);
        // A sun at or just above the horizon gets no shadow map, as its shadows would stretch
        // almost without end.
        shadows = shadow_.size() > 0 && sun.shadows && sun.toSun.y > 0.02f;
        if (shadows) {
            lightViewProj = sunMatrix(view, sun);
            shadowPass(lightViewProj);
        }
    }

    glBindFramebuffer(GL_FRAMEBUFFER, targets_.drawFbo());
    glViewport(0, 0, targets_.width(), targets_.height());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (stats_.hadCamera) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // The view's Z mirror turns outward faces clockwise on screen.
        glFrontFace(GL_CW);
        setFrameUniforms(view, sun, lightViewProj, shadows);
        gatherLights(scene, view);
        for (auto& it : opaque_) drawItem(it);
        drawLines(view);
        // The sky goes after the opaque world, at the far plane, so it is shaded only where
        // nothing covers it.
        skyPass(view, sun, cam);
        // The sky pass changed the program. lit_ keeps its uniform values meanwhile, so neither
        // the frame's setup nor the remembered material has to be sent again.
        lit_.use();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent parts are tested against the opaque world's depth but write none, so they do
        // not hide one another.
        glDepthMask(GL_FALSE);
        for (auto& it : transparent_) drawItem(it);
        // Must be on again before the next frame, because glClear leaves the depth buffer
        // untouched while depth writes are off.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
    } else {
        // No camera renders: an empty sky-coloured backdrop (menus draw over it).
        glm::vec3 c = glm::pow(linear(settings_.skyHorizon), glm::vec3(1 / 2.2f));
        glClearColor(c.r, c.g, c.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindVertexArray(0);
    glBindSampler(0, 0); // overlays bring their own texture state
    targets_.present(output, w, h);
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
}

} // namespace ly
