#pragma once
/// GLSL sources of the renderer, in the common subset of GLSL 3.30 core and GLSL ES 3.00.

namespace ly::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

/// Most point and spot lights one draw takes.
constexpr int kMaxLights = 8;

} // namespace ly::shaders
