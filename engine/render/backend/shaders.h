// The renderer's shader bodies (kShaderHeader goes in front of each). Private to the backend.
//
// Attribute locations, shared with the vertex layouts of gl_meshes.cpp and renderer.cpp:
//   mesh      0 position, 1 normal, 2..5 model columns, 6..8 normal-matrix columns, 9 colour,
//             10 emission (a = unlit)
//   particle  0 quad corner, 1 centre and size, 2 colour
//   UI        0 position (pixels), 1 atlas uv, 2 colour (the lists' ImDrawVert)
#pragma once

namespace engine::render_backend {

inline constexpr unsigned int kAttribPosition = 0;
inline constexpr unsigned int kAttribNormal = 1;
inline constexpr unsigned int kAttribModel = 2;         // four locations
inline constexpr unsigned int kAttribNormalMatrix = 6;  // three locations
inline constexpr unsigned int kAttribColor = 9;
inline constexpr unsigned int kAttribEmission = 10;

inline constexpr unsigned int kAttribCorner = 0;
inline constexpr unsigned int kAttribCentreSize = 1;
inline constexpr unsigned int kAttribParticleColor = 2;

inline constexpr unsigned int kAttribUiPosition = 0;
inline constexpr unsigned int kAttribUiUv = 1;
inline constexpr unsigned int kAttribUiColor = 2;

// Fog by distance from the eye: put in front of the fogged fragment stages (mesh, particle),
// after a "#define FOG_MODE n" line (see FogPrelude).
extern const char* const kFogFunction;
// Lit, fogged meshes (instanced).
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The outline mask: the same vertex stage, the outline colour out.
extern const char* const kMaskFragment;
// A triangle that covers the screen, from gl_VertexID (no vertex buffer).
extern const char* const kFullScreenVertex;
// The procedural sky: the full-screen triangle at the far plane, with each pixel's view ray.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Widens the mask into a ring around it.
extern const char* const kOutlineFragment;
// Camera-facing particle discs.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// The overlay, after a "#define UI_TEXTURED n" line: 0 the flat shapes (no texture read), 1 glyphs.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::render_backend
