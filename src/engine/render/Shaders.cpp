/*
 * Holds the GLSL text of three vertex and fragment pairs: lit meshes, depth only, and sky. No
 * string carries a version line, because that directive has to come first and ShaderProgram puts
 * it in front when compiling. Lit and sky colours are computed in linear light and share one
 * output curve, so both meet the screen alike. Uniforms are found by name at run time: after a
 * rename here the old name yields location -1, which GL ignores without an error.
 */
#include "engine/render/Shaders.h"

namespace ly::shaders {

// Colours arrive linear; the output is tone-shaped and turned back to display gamma here, so
// authored colours look on screen as they read in the data.
#define LY_OUTPUT_GLSL                                                                      \
    "vec3 shoulder(vec3 c) {\n"                                                             \
    "  vec3 k = vec3(0.8);\n"                                                               \
    "  vec3 over = max(c - k, 0.0);\n"                                                      \
    "  return min(c, k) + (1.0 - k) * (1.0 - exp(-over / (1.0 - k)));\n"                    \
    "}\n"                                                                                   \
    "vec3 toDisplay(vec3 c) { return pow(clamp(shoulder(c), 0.0, 1.0), vec3(1.0 / 2.2)); }\n"

// Passes the world position on, since lighting, shadow lookup, fog and world-projected textures
// all work in world space. Normals use their own matrix because uModel would tilt them under
// uneven scaling; their length is not restored here, so the fragment stage normalises them after
// interpolation.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
void main() {
  vec4 w = uModel * vec4(aPosition, 1.0);
  vWorld = w.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUV = aUV;
  gl_Position = uViewProj * w;
}
)";

// Sums ambient, sun and local lights, then applies emission, exposure, fog and the output curve in
// that order, so fog colour is not exposed. MAX_LIGHTS has to change together with kMaxLights.
// With range 10, a point light at distance 5 keeps 0.75 squared over 2.25, or 0.25. A spot whose
// cone cosine is 0.5 reaches full strength at 0.75. Shadows fade within the outer twelfth of the
// map; beyond its edges everything counts as lit. uTexScale multiplies mesh UVs but divides world
// ones: 2 means two repeats per UV unit, or one per 2 world units.
const char* const kLitFragment = "#define MAX_LIGHTS 8\n" LY_OUTPUT_GLSL R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
out vec4 fragColor;

uniform vec4 uColor;          // linear base colour, alpha
uniform vec3 uEmission;       // linear
uniform sampler2D uTexture;
uniform int uHasTexture;
uniform int uWorldUV;
uniform vec2 uTexScale;
uniform float uSmoothness;
uniform float uMetallic;
uniform float uExposure;

uniform vec3 uCameraPos;
uniform vec3 uToSun;          // unit, toward the sun
uniform vec3 uSunColor;       // linear, times intensity
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;

uniform highp sampler2DShadow uShadowMap;
uniform int uShadowOn;
uniform mat4 uLightViewProj;
uniform float uShadowTexel;
uniform int uShadowTaps;
uniform float uShadowNormalBias;

uniform int uLightCount;
uniform vec4 uLightPos[MAX_LIGHTS];    // xyz position, w range
uniform vec4 uLightColor[MAX_LIGHTS];  // rgb colour times intensity, w: 0 point, 1 spot
uniform vec4 uLightDir[MAX_LIGHTS];    // xyz spot direction, w cos of half the cone

uniform vec3 uFogColor;
uniform vec3 uFog;                     // start, end, strongest

float shadowAt(vec3 world, vec3 n) {
  if (uShadowOn == 0) return 1.0;
  vec4 s = uLightViewProj * vec4(world + n * uShadowNormalBias, 1.0);
  vec3 p = s.xyz / s.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  p.z -= 0.0015;
  float sum = 0.0;
  if (uShadowTaps >= 9) {
    for (int y = -1; y <= 1; ++y)
      for (int x = -1; x <= 1; ++x)
        sum += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel, p.z));
    sum /= 9.0;
  } else if (uShadowTaps >= 4) {
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x)
        sum += texture(uShadowMap, vec3(p.xy + (vec2(float(x), float(y)) - 0.5) * uShadowTexel, p.z));
    sum /= 4.0;
  } else {
    sum = texture(uShadowMap, p);
  }
  // Shadows thin out toward the edge of the covered distance instead of stopping on a line.
  vec2 edge = min(p.xy, 1.0 - p.xy);
  float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
  return mix(1.0, sum, fade);
}

vec3 albedoAt(vec3 n) {
  vec3 c = uColor.rgb;
  if (uHasTexture != 0) {
    vec2 uv = vUV * uTexScale;
    if (uWorldUV != 0) {
      vec3 a = abs(n);
      // Project along the dominant axis, so walls get a texture as well as the ground.
      if (a.y >= a.x && a.y >= a.z) uv = vWorld.xz / uTexScale;
      else if (a.x >= a.z) uv = vWorld.zy / uTexScale;
      else uv = vWorld.xy / uTexScale;
    }
    vec3 t = texture(uTexture, uv).rgb;
    c *= pow(t, vec3(2.2));
  }
  return c;
}

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(uCameraPos - vWorld);
  vec3 albedo = albedoAt(n);
  float shininess = exp2(1.0 + uSmoothness * 10.0);
  vec3 f0 = mix(vec3(0.04), albedo, uMetallic);
  vec3 diffuseColor = albedo * (1.0 - uMetallic * 0.85);

  // Sky and ground light from above and below, plus a faint sky reflection on shiny surfaces.
  float up = n.y * 0.5 + 0.5;
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, up);
  vec3 r = reflect(-v, n);
  vec3 env = mix(uGroundAmbient, uSkyAmbient * 1.4, clamp(r.y * 0.5 + 0.5, 0.0, 1.0));
  float fres = pow(1.0 - max(dot(n, v), 0.0), 5.0);
  vec3 spec0 = f0 + (1.0 - f0) * fres * uSmoothness;
  vec3 color = diffuseColor * ambient + env * spec0 * uSmoothness;

  float ndl = max(dot(n, uToSun), 0.0);
  if (ndl > 0.0) {
    float sh = shadowAt(vWorld, n);
    vec3 h = normalize(uToSun + v);
    float highlight = pow(max(dot(n, h), 0.0), shininess) * (shininess + 8.0) / 25.0;
    color += uSunColor * sh * ndl * (diffuseColor + spec0 * highlight * uSmoothness);
  }

  for (int i = 0; i < MAX_LIGHTS; ++i) {
    if (i >= uLightCount) break;
    vec3 toL = uLightPos[i].xyz - vWorld;
    float d = length(toL);
    float range = uLightPos[i].w;
    if (d >= range) continue;
    vec3 l = toL / max(d, 1e-4);
    float q = d / range;
    float atten = clamp(1.0 - q * q, 0.0, 1.0);
    atten = atten * atten / (1.0 + d * d * 0.05);
    if (uLightColor[i].w > 0.5) {
      float c = dot(-l, uLightDir[i].xyz);
      float outer = uLightDir[i].w;
      atten *= smoothstep(outer, mix(outer, 1.0, 0.5), c);
    }
    float nl = max(dot(n, l), 0.0);
    vec3 h = normalize(l + v);
    float highlight = pow(max(dot(n, h), 0.0), shininess) * (shininess + 8.0) / 25.0;
    color += uLightColor[i].rgb * atten * nl * (diffuseColor + spec0 * highlight * uSmoothness);
  }

  color += uEmission;
  color *= uExposure;
  float dist = length(uCameraPos - vWorld);
  float fog = smoothstep(uFog.x, uFog.y, dist) * uFog.z;
  color = mix(color, uFogColor, fog);
  fragColor = vec4(toDisplay(color), uColor.a);
}
)";

// Reads only attribute 0, the same position slot as the lit shader, so one vertex layout serves
// both. For shadows to line up, the uViewProj used to fill the map must equal the uLightViewProj
// the lit shader later looks it up with.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0)); }
)";

// The colour goes nowhere when ShadowMap's framebuffer is bound, as it has no colour buffer; the
// depth comes from rasterisation, not from this shader.
const char* const kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Needs no vertex buffer, just a draw of three vertices: IDs 0, 1 and 2 give (-1,-1), (3,-1) and
// (-1,3), whose triangle contains the whole clip square. With z equal to w the sky lands at depth
// 1.0, the far plane.
const char* const kSkyVertex = R"(
out vec2 vClip;
void main() {
  // One triangle that covers the screen.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vClip = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel to the far plane and takes the direction from the camera to choose a
// colour. Above the horizon the 0.55 power leaves the horizon colour quickly: at y 0.1 the mix is
// already about 0.28 zenith. Below, the ground colour is complete at y = -1/6. The 900th power
// draws a tight sun disc and the 24th a wide faint glow. A solid background returns early and so
// skips exposure.
const char* const kSkyFragment = LY_OUTPUT_GLSL R"(
in vec2 vClip;
out vec4 fragColor;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform float uExposure;
uniform int uSolid;
uniform vec3 uSolidColor;
void main() {
  if (uSolid != 0) { fragColor = vec4(toDisplay(uSolidColor), 1.0); return; }
  vec4 far = uInvViewProj * vec4(vClip, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPos);
  float y = dir.y;
  vec3 c;
  if (y >= 0.0) c = mix(uHorizon, uZenith, pow(clamp(y, 0.0, 1.0), 0.55));
  else c = mix(uHorizon, uGround, clamp(-y * 6.0, 0.0, 1.0));
  float s = max(dot(dir, uToSun), 0.0);
  c += uSunColor * (pow(s, 900.0) * 6.0 + pow(s, 24.0) * 0.12);
  fragColor = vec4(toDisplay(c * uExposure), 1.0);
}
)";

} // namespace ly::shaders
