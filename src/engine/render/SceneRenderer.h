#pragma once
/// Draws a scene's 3D world as its rendering camera sees it: the sun's shadow map, the sky,
/// opaque then transparent meshes, line strips; into the 3D framebuffers, then presented
/// into an output framebuffer (the window or an offscreen target).
#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/FrameTargets.h"
#include "engine/render/MeshCache.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/TextureCache.h"

namespace ly {

class Scene;
class Node;
class Renderer;
class Material;
class Camera;

/// Counts of the last frame (tests, benchmarks).
struct RenderStats {
    int meshesDrawn = 0;
    int shadowCasters = 0;
    int linesDrawn = 0;
    int lights = 0;
    bool hadCamera = false;
};

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    /// Compiles the shaders; needs a current GL context. False with the reason.
    bool init(std::string& error);
    /// The scene's look; read again whenever a scene is loaded.
    void setSettings(const RenderSettings& s) { settings_ = s; }
    const RenderSettings& settings() const { return settings_; }
    void setQuality(const RenderQuality& q) { quality_ = q; }
    const RenderQuality& quality() const { return quality_; }
    /// Draws a frame and presents it into output (w × h); output stays bound afterwards.
    void render(Scene& scene, GLuint output, int w, int h);
    const RenderStats& stats() const { return stats_; }
    const FrameTargets& targets() const { return targets_; }
    const ShadowMap& shadowMap() const { return shadow_; }
    TextureCache& textures() { return textures_; }
    /// Problems met while drawing (a missing model or texture), each reported once.
    std::vector<std::string> takeProblems();

private:
    struct Item {
        const GpuPart* part;
        glm::mat4 model;
        Renderer* renderer;
        Vec3 centre;
        float radius;
        float viewDistance;
    };
    struct View {
        glm::mat4 view, proj, viewProj;
        Vec3 position, forward;
        float fovY, aspect, nearClip, farClip;
        int width, height;
    };
    struct Sun {
        Vec3 toSun;
        Vec3 color; // linear, times intensity
        bool shadows;
    };

    bool makeView(Camera* cam, int w, int h, View& v);
    void collect(Scene& scene, const View& view);
    Sun sunOf(Scene& scene);
    glm::mat4 sunMatrix(const View& view, const Sun& sun);
    void shadowPass(const glm::mat4& lightViewProj);
    void skyPass(const View& view, const Sun& sun, Camera* cam);
    void setFrameUniforms(const View& view, const Sun& sun, const glm::mat4& lightViewProj, bool shadows);
    void gatherLights(Scene& scene, const View& view);
    void drawItem(const Item& it);
    void drawLines(const View& view);
    void bindMaterial(const Material* m, Color color);
    void updateSampler();
    const glm::mat4& worldMatrix(const Node* n);
    void problem(const std::string& text);

    ShaderProgram lit_, depth_, sky_;
    GLuint emptyVao_ = 0, whiteTexture_ = 0, sampler_ = 0;
    float samplerAnisotropy_ = 0;
    bool hasAnisotropy_ = false;
    MeshCache meshes_;
    TextureCache textures_;
    FrameTargets targets_;
    ShadowMap shadow_;
    GpuPart lineMesh_;
    RenderSettings settings_;
    RenderQuality quality_ = renderQuality(2);
    RenderStats stats_;
    // What the lit program has bound now, so runs of one look skip rebinding it.
    const Material* boundMaterial_ = nullptr;
    Color boundColor_;
    uint32_t boundVersion_ = 0;
    bool bound_ = false;
    std::vector<Item> opaque_, transparent_, casters_;
    std::vector<class LineRenderer*> lines_;
    std::unordered_map<const Node*, glm::mat4> worldCache_;
    std::set<std::string> reported_;
    std::vector<std::string> problems_;
};

} // namespace ly
