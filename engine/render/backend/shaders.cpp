// Shader bodies. Light model on flat faces: outdoors one directional sun (Lambert) and an ambient
// term that is a little brighter on faces turned up than on faces turned down, so the faces of a
// low-poly shape the sun does not reach still read apart. Inside a room (a box of
// uInteriorMin/Max) the sun is shut out and the room's own ambient takes the place of the outdoor
// one. Point lights (lamps) add a soft wrapped term that falls to nothing at their range, each
// lighting only the room it hangs in (-1: outdoors). Fog by distance from the eye.
//
// Where the work is done: a software rasteriser pays for every instruction of the fragment shader
// on every pixel, both sides of every branch included, so everything that is constant over a flat
// face is lit per vertex: the vertex shader finishes the colour twice, as it reads outdoors and as
// it reads in the room nearest the vertex, and the fragment shader only asks, per pixel, whether the
// pixel stands in a room (so a wall's room face and its street face still split cleanly where a
// face crosses a room's edge) and applies the fog. Faces that are wholly on one side, nearer than
// the fog, skip both (the draw list classes them): the plain program only writes the colour.
#include "engine/render/backend/shaders.h"

namespace engine::render_backend {

const char* const kMeshVertex = R"(
// ROOM_SIDE may be defined in front: 0, every vertex of the batch stands outside the rooms, so only
// the street's colour is worked out; 1, every one stands in a room, so vColor carries the room's;
// 2 (the default), both, and the fragment shader chooses per pixel.
#ifndef ROOM_SIDE
#define ROOM_SIDE 2
#endif
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iEmission;

uniform mat4 uViewProjection;
const int kMaxInteriors = 4;
const int kMaxLamps = 16;
// Every slot is read: a loop of fixed length unrolls into straight code that reads each uniform
// directly, where a loop to a count indexes the arrays per vertex. Unused rooms are empty boxes far
// away (never the nearest), unused lamps give no light and stand in no room.
uniform vec3 uInteriorMin[kMaxInteriors];  // world, the skin included
uniform vec3 uInteriorMax[kMaxInteriors];
uniform vec4 uLampPosition[kMaxLamps];  // world xyz, range in metres
uniform vec4 uLampColor[kMaxLamps];     // rgb times intensity, the room it lights (-1 outdoors)

// Matches no lamp's room (rooms are 0 up, the street -1, an unused slot -3).
const float kNoRoomId = -5.0;
// How far a lamp's light wraps round a face turned away from it (0 none, 1 all the way): low-poly
// shapes under a lamp keep their shape instead of going flat on the far side.
const float kLampWrap = 0.5;

uniform vec3 uSunTowards;  // unit vector towards the sun
uniform vec3 uSunColor;    // colour times intensity; black without a sun
uniform vec3 uAmbient;     // outdoors: colour times intensity
uniform vec3 uInteriorAmbient[kMaxInteriors];

// Ambient on a face turned straight down, relative to one turned straight up.
const float kDownAmbient = 0.7;
// Lit channels above this roll off softly towards 1 instead of clipping, so a bright top face and
// a bright side face of the same colour still read apart under the strong morning sun.
const float kShoulder = 0.8;

out vec3 vWorld;
out vec4 vColor;     // rgb: finished colour outdoors; a: opacity
out vec3 vRoomRgb;   // finished colour in the room nearest the vertex

vec3 Shoulder(vec3 c) {
    vec3 over = max(c - kShoulder, 0.0);
    return min(c, vec3(kShoulder)) + (1.0 - kShoulder) * (1.0 - exp(-over / (1.0 - kShoulder)));
}

// The room holding p, else the room whose box is nearest (-1 without rooms): a face that runs a
// little past a room's edge keeps that room's light on its room side.
int NearestRoom(vec3 p) {
    int best = -1;
    float bestDistance = 1e30;
    for (int i = 0; i < kMaxInteriors; ++i) {
        vec3 outside = max(max(uInteriorMin[i] - p, p - uInteriorMax[i]), 0.0);
        float d = dot(outside, outside);
        // Selects, not a branch: see the lamps below.
        best = d < bestDistance ? i : best;
        bestDistance = min(d, bestDistance);
    }
    return best;
}

vec3 Finish(vec3 light) {
    vec3 lit = iColor.rgb * light;
    return clamp(mix(Shoulder(lit), iColor.rgb, iEmission.a) + iEmission.rgb, 0.0, 1.0);
}

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
    vec3 normal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    float len = length(normal);
    vec3 n = len > 0.0 ? normal / len : vec3(0.0, 1.0, 0.0);
    float hemisphere = mix(kDownAmbient, 1.0, n.y * 0.5 + 0.5);

#if ROOM_SIDE == 0
    int nearest = -2;  // no room's lamps
#else
    int nearest = NearestRoom(world.xyz);
#endif
    // Lamps light the room they hang in; a vertex just outside a room's box is lit by that room's
    // lamps on its room side and by the street's on its street side.
    // Every lamp is worked out and weighed by 1 or 0 rather than skipped: a software rasteriser runs
    // the vertices side by side, so a per-vertex `continue` or `if` saves nothing and its masks cost
    // more than the arithmetic (adding 0 leaves the sums exactly as they were).
    vec3 roomLamps = vec3(0.0);
    vec3 streetLamps = vec3(0.0);
    float roomId = nearest >= 0 ? float(nearest) : kNoRoomId;
    for (int i = 0; i < kMaxLamps; ++i) {
        float lampRoom = uLampColor[i].a;
        vec3 d = uLampPosition[i].xyz - world.xyz;
        float dist = length(d);
        float fall = clamp(1.0 - dist / uLampPosition[i].w, 0.0, 1.0);
        float facing = clamp((dot(n, d / max(dist, 1e-4)) + kLampWrap) / (1.0 + kLampWrap), 0.0, 1.0);
        vec3 lamp = uLampColor[i].rgb * (fall * fall * facing);
        roomLamps += lamp * (lampRoom == roomId ? 1.0 : 0.0);
#if ROOM_SIDE != 1
        streetLamps += lamp * (lampRoom == -1.0 ? 1.0 : 0.0);
#endif
    }
#if ROOM_SIDE == 1
    vColor = vec4(Finish(roomLamps + uInteriorAmbient[max(nearest, 0)] * hemisphere), iColor.a);
    vRoomRgb = vColor.rgb;
#else
    vec3 outdoor = streetLamps + uAmbient * hemisphere + uSunColor * max(dot(n, uSunTowards), 0.0);
    vColor = vec4(Finish(outdoor), iColor.a);
#if ROOM_SIDE == 0
    vRoomRgb = vColor.rgb;
#else
    vRoomRgb = nearest >= 0 ? Finish(roomLamps + uInteriorAmbient[nearest] * hemisphere) : vColor.rgb;
#endif
#endif
}
)";

// FOG_MODE is defined in front of it: 0 none, 1 linear, 2 exponential, 3 exponential squared. A
// software rasteriser runs every side of a branch for every pixel, uniform or not, so the mode is
// chosen when the program is built rather than per pixel.
const char* const kFogFunction = R"(
uniform vec3 uCameraPosition;
uniform vec3 uFogParams;  // start, end (metres), density (per metre)
uniform vec3 uFogColor;

float FogVisibility(vec3 world) {
#if FOG_MODE == 1
    float d = distance(world, uCameraPosition);
    return clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
#elif FOG_MODE == 2
    float d = distance(world, uCameraPosition);
    return exp(-uFogParams.z * d);
#elif FOG_MODE == 3
    float k = uFogParams.z * distance(world, uCameraPosition);
    return exp(-k * k);
#else
    return 1.0;
#endif
}
)";

// ROOM_TEST (0 or 1) and ROOM_BOXES (>= 1 with the test) are defined in front of it with the fog
// mode. Without the test the vertex shader has already chosen the colour for the whole batch.
const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec4 vColor;
in vec3 vRoomRgb;
out vec4 outColor;

#if ROOM_TEST
// The rooms merged where they tile a larger box (world, the skin included): only whether a pixel
// stands in any of them matters here.
uniform vec3 uRoomBoxMin[ROOM_BOXES];
uniform vec3 uRoomBoxMax[ROOM_BOXES];

// Steps rather than branches: a loop of fixed length unrolls into straight arithmetic, where a
// short-circuit runs as masked code for every pixel of a software rasteriser.
bool InAnyRoom(vec3 p) {
    float inside = 0.0;
    for (int i = 0; i < ROOM_BOXES; ++i) {
        vec3 s = step(uRoomBoxMin[i], p) * step(p, uRoomBoxMax[i]);
        inside = max(inside, s.x * s.y * s.z);
    }
    return inside > 0.5;
}
#endif

void main() {
#if ROOM_TEST
    vec3 rgb = InAnyRoom(vWorld) ? vRoomRgb : vColor.rgb;
#else
    vec3 rgb = vColor.rgb;
#endif
#if FOG_MODE == 0
    outColor = vec4(rgb, vColor.a);
#else
    outColor = vec4(mix(uFogColor, rgb, FogVisibility(vWorld)), vColor.a);
#endif
}
)";

const char* const kMaskFragment = R"(
in vec4 vColor;
out vec4 outColor;

void main() {
    outColor = vec4(vColor.rgb, 1.0);
}
)";

const char* const kFullScreenVertex = R"(
out vec2 vNdc;

void main() {
    // Corners (-1,-1), (3,-1), (-1,3): one triangle over the whole screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vNdc = p * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 0.0, 1.0);
}
)";

const char* const kSkyVertex = R"(
// The screen corners where the sky may show (normalised device coordinates): one triangle over the
// whole screen, or rectangles over what the walls leave open.
layout(location = 0) in vec2 aNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
out vec3 vRay;

void main() {
    vec2 ndc = aNdc;
    // The far-plane point before the perspective divide: xyz - eye * w is a direction along the
    // pixel's view ray that stays linear across the screen, so it can be interpolated and only
    // normalised per pixel.
    vec4 far = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vRay = far.xyz - uCameraPosition * far.w;
    // At the far plane, so the depth test leaves out every pixel a mesh already covers.
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uTint;
uniform float uExposure;
uniform vec3 uSunTowards;
uniform vec3 uSunColor;  // black without a sun
out vec4 outColor;

// How fast the horizon haze gives way to the zenith colour going up (power of the elevation).
const float kZenithCurve = 0.6;
// The ground colour is reached this far below the horizon (sine of the angle).
const float kGroundReach = 0.15;
// The sun: a wide soft glow and a small bright disc (cosines of the disc's edge).
const float kGlowStrength = 0.35;
const float kGlowPower = 8.0;
const float kDiscStrength = 2.0;
const float kDiscInner = 0.9990;
const float kDiscOuter = 0.9996;
// The darkest the sky gets: a deep evening blue rather than black, so a low exposure reads as
// night falling, not as a hole in the world.
const vec3 kNightZenith = vec3(0.025, 0.04, 0.12);
const vec3 kNightHorizon = vec3(0.08, 0.10, 0.21);

void main() {
    vec3 dir = normalize(vRay);
    float up = dir.y;
    vec3 base = up >= 0.0 ? mix(uHorizon, uZenith, pow(up, kZenithCurve))
                          : mix(uHorizon, uGround, clamp(-up / kGroundReach, 0.0, 1.0));
    float s = max(dot(dir, uSunTowards), 0.0);
    vec3 sun = uSunColor * (kGlowStrength * pow(s, kGlowPower) + kDiscStrength * smoothstep(kDiscInner, kDiscOuter, s));
    sun = up < 0.0 ? vec3(0.0) : sun;  // the floor of the world hides a low sun
    // Exposure maps through 1 - exp(-x): bright mornings saturate softly instead of clipping.
    vec3 c = 1.0 - exp(-(base + sun) * uTint * uExposure);
    vec3 night = mix(kNightHorizon, kNightZenith, clamp(up, 0.0, 1.0)) * (up < 0.0 ? 0.5 : 1.0);
    outColor = vec4(max(c, night), 1.0);
}
)";

const char* const kOutlineFragment = R"(
uniform sampler2D uMask;
uniform int uRadius;     // pixels, the loop's reach
uniform float uRadius2;  // pixels squared: the ring is every pixel this close to the mask
out vec4 outColor;

void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 size = textureSize(uMask, 0);
    if (texelFetch(uMask, p, 0).a > 0.5) discard;  // never inside the silhouette
    float best = uRadius2 + 1.0;
    vec3 colour = vec3(0.0);
    for (int dy = -uRadius; dy <= uRadius; ++dy) {
        for (int dx = -uRadius; dx <= uRadius; ++dx) {
            float d2 = float(dx * dx + dy * dy);
            if (d2 > uRadius2 || d2 >= best) continue;
            ivec2 q = p + ivec2(dx, dy);
            if (q.x < 0 || q.y < 0 || q.x >= size.x || q.y >= size.y) continue;
            vec4 m = texelFetch(uMask, q, 0);
            if (m.a > 0.5) {
                best = d2;
                colour = m.rgb;
            }
        }
    }
    if (best > uRadius2) discard;
    outColor = vec4(colour, 1.0);
}
)";

const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;      // -0.5..0.5
layout(location = 1) in vec4 iCentreSize;  // world centre, size in metres
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;

void main() {
    vec3 world = iCentreSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * iCentreSize.w;
    vCorner = aCorner;
    vColor = iColor;
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
out vec4 outColor;

void main() {
    if (dot(vCorner, vCorner) > 0.25) discard;  // a crisp round disc
    outColor = vec4(mix(uFogColor, vColor.rgb, FogVisibility(vWorld)), vColor.a);
}
)";

const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;  // pixels, y down, to clip space
#if UI_TEXTURED
out vec2 vUv;
#endif
out vec4 vColor;

void main() {
#if UI_TEXTURED
    vUv = aUv;
#endif
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
#if UI_TEXTURED
uniform sampler2D uTexture;
in vec2 vUv;
#endif
in vec4 vColor;
out vec4 outColor;

void main() {
#if UI_TEXTURED
    outColor = vColor * texture(uTexture, vUv);
#else
    outColor = vColor;
#endif
}
)";

}  // namespace engine::render_backend
