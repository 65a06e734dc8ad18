// The renderer's frame (see renderer.h for the order of the passes).
//
// [SECTION] Tuning   [SECTION] State   [SECTION] Installation   [SECTION] Passes
// [SECTION] The frame   [SECTION] Capture
#include "engine/render/renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/render/backend/gl_api.h"
#include "engine/render/backend/gl_program.h"
#include "engine/render/backend/gl_resources.h"
#include "engine/render/backend/shaders.h"
#include "engine/render/backend/ui_backend.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/light.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_registry.h"

namespace engine {

using render_backend::GlProgram;
using render_backend::GpuMesh;

// ---------------------------------------------------------------- [SECTION] Tuning
namespace {
// Outline width in pixels at 720 lines; it scales with the screen height (4.5 px at 1080).
constexpr float kOutlineWidthAt720 = 3.0f;
constexpr float kReferenceLines = 720.0f;
// The outline loop samples a (2r + 1)^2 square per pixel: beyond this the cost is not worth it.
constexpr int kMaxOutlineRadius = 8;
// A wait for the frame in flight is asked in slices of this many nanoseconds (a driver may cap
// one wait); it goes on until the frame is done, which it always is.
constexpr uint64_t kPresentWaitSliceNs = 100'000'000;
// When frames wait for the rasteriser, the GL is handed each frame in chunks of this many batches
// and once more before the overlay: a software rasteriser works only on what has been flushed, so
// its threads start on the first batches while the rest are still being recorded (frames about a
// tenth shorter on 2 threads; 4 to 12 batches measured alike). Chunks cost the rasteriser's threads
// about a tenth more CPU, so a frame goes in one piece while the rasteriser keeps up (on 15
// threads, where the frame is the game thread's own work, chunks made frames a fifth longer).
constexpr int kBatchesPerHandOver = 8;
// Chunks are used while the frames' smoothed wait for the frame in flight is above this (ms); the
// smoothing weighs each new frame by kWaitSmoothing.
constexpr double kChunkedAboveWaitMs = 0.5;
constexpr double kWaitSmoothing = 0.1;
// Uploaded meshes whose Mesh is gone are freed every this many frames.
constexpr uint64_t kSweepEveryFrames = 120;
// Floats per particle instance: centre and size, colour.
constexpr size_t kParticleFloats = 8;
// Depth bits the window's framebuffer needs for the scene to be drawn straight into it.
constexpr int kMinWindowDepthBits = 16;
}  // namespace

// ---------------------------------------------------------------- [SECTION] State
struct FogUniforms {
    int cameraPosition = -1, params = -1, color = -1;
    void Find(const GlProgram& p) {
        cameraPosition = p.Uniform("uCameraPosition");
        params = p.Uniform("uFogParams");
        color = p.Uniform("uFogColor");
    }
};

struct Renderer::Impl {
    explicit Impl(World& world_, Options options_) : world(world_), options(options_) {}

    World& world;
    Options options;
    bool ready = false;

    // One mesh program for each class of batch: Plain outdoors, Plain in a room, Fogged outdoors,
    // Fogged in a room, PerPixel (a batch's Shading * 2 + inRoom).
    static constexpr int kShadings = 5;
    GlProgram meshPrograms[kShadings];
    GlProgram maskProgram, skyProgram, outlineProgram, particleProgram;
    struct MeshUniforms {
        int viewProjection = -1, sunTowards = -1, sunColor = -1, ambient = -1;
        int interiorMin = -1, interiorMax = -1, interiorAmbient = -1;
        int lampPosition = -1, lampColor = -1;
        int roomBoxMin = -1, roomBoxMax = -1;
        FogUniforms fog;
        void Find(const GlProgram& p);
    } meshU[kShadings], maskU;
    // The program whose uniforms were set this frame (frame number + 1; 0 never).
    uint64_t meshUniformsFrame[kShadings] = {};
    struct {
        int inverseViewProjection = -1, cameraPosition = -1, zenith = -1, horizon = -1, ground = -1,
            tint = -1, exposure = -1, sunTowards = -1, sunColor = -1;
    } skyU;
    struct {
        int mask = -1, radius = -1, radius2 = -1;
    } outlineU;
    struct {
        int viewProjection = -1, cameraRight = -1, cameraUp = -1;
        FogUniforms fog;
    } particleU;

    render_backend::MeshCache meshes;
    render_backend::RenderTarget scene;
    render_backend::RenderTarget mask;
    unsigned int instanceBuffer = 0;
    size_t instanceCapacity = 0;  // bytes
    unsigned int emptyVertexArray = 0;
    // The sky's corners: the whole-screen triangle, or rectangles over what the walls leave open.
    // More than this many (a sky seen through a lattice) and the whole screen is drawn instead.
    static constexpr int kMaxSkyRects = 1024;
    unsigned int skyVertexArray = 0;
    unsigned int skyBuffer = 0;
    size_t skyCapacity = 0;  // bytes
    float skyRects[kMaxSkyRects][4] = {};
    float skyCorners[kMaxSkyRects * 12] = {};  // two triangles of (x, y) a rectangle
    unsigned int particleVertexArray = 0;
    unsigned int quadBuffer = 0;
    unsigned int particleBuffer = 0;
    size_t particleCapacity = 0;  // bytes

    DrawList sceneList;
    OcclusionBuffer occlusion;  // the walls of this frame, drawn on the CPU before sceneList
    DrawList outlineList;
    std::vector<float> particleData;
    struct EmitterDepth {
        float depth;     // metres along the view direction
        uint32_t order;  // registry order: the tie-break
        const ParticleEmitter* emitter;
    };
    std::vector<EmitterDepth> emitterOrder;
    render_backend::UiBackend ui;

    FrameStats stats;
    bool countFragments = false;
    // The queries of the opaque pass's fragments (rasterised, passed) while they are counted.
    unsigned int fragmentQueries[2] = {0, 0};
    bool canCountRasterised = false;  // the GL offers the fragment shader's invocation count
    void BeginFragmentCount();
    // Waits for the pass counted and gives its fragments rasterised (-1 when the GL cannot tell)
    // and those that passed the depth test.
    void EndFragmentCount(long long& rasterised, long long& passed);
    uint64_t frames = 0;
    // The frames' smoothed wait for the rasteriser (ms), and whether this frame goes in chunks.
    double smoothedWaitMs = 0.0;
    bool inChunks = false;
    int batchesNotHandedOver = 0;  // since the last hand-over; a chunked frame always ends on one
    // Hands what is recorded so far to the GL (a flush): drawing the frame goes on meanwhile.
    void HandOver();
    // With a presenter: the last frame, handed to the GL and not yet presented (its end's fence).
    std::function<void()> presenter;
    GLsync inFlight = nullptr;
    // Waits for the frame in flight, presents it and forgets it; the milliseconds waited.
    double PresentInFlight();
    bool haveFrame = false;
    // The window's own framebuffer has a depth buffer: frames are drawn straight into it, and the
    // offscreen target is only drawn for a capture. Without one (a bare offscreen context) every
    // frame goes through the target and is copied to the window.
    bool drawIntoWindow = false;
    unsigned int target = 0;              // the framebuffer this frame's passes draw into
    int frameWidth = 0, frameHeight = 0;  // pixels of the last frame drawn

    // Per-frame light and view.
    RenderView view;
    Vector3 sunTowards = Vector3::Up();
    Color sunColor = Color::Black();
    // The rooms (min, max with the skin, ambient) and the lamps that light this frame, as the
    // shader reads them: fixed arrays, filled each frame without allocating.
    float interiorMin[RenderSettings::kMaxInteriors * 3] = {};
    float interiorMax[RenderSettings::kMaxInteriors * 3] = {};
    float interiorAmbient[RenderSettings::kMaxInteriors * 3] = {};
    int interiorCount = 0;
    float lampPosition[Light::kMaxPointLights * 4] = {};
    float lampColor[Light::kMaxPointLights * 4] = {};
    int lampCount = 0;

    bool Start();
    // The fogged programs (meshes, particles) are built for one fog mode (0 none, 1 linear,
    // 2 exponential, 3 exponential squared) and built again when the scene's mode changes.
    // The per-pixel mesh program is built for the number of merged room boxes (rooms) too.
    int fogMode = -1;
    int roomBoxes = -1;
    ShadingRooms rooms;
    bool BuildFoggedPrograms(int mode, int boxes);
    void UseMeshProgram(int program);
    void Release();
    void Upload(unsigned int buffer, size_t& capacity, const void* data, size_t bytes);
    void SetFog(const FogUniforms& u) const;
    void GatherLights(const RenderRegistry& registry);
    void SetLight(const MeshUniforms& u) const;
    // `switchPrograms`: each batch is drawn by its Shading's mesh program (else the bound one).
    void DrawBatches(const std::vector<DrawBatch>& batches, bool switchPrograms);
    void DrawSky(const Material& sky);
    void DrawOpaque();
    void DrawTransparent();
    void DrawOutlines(const RenderRegistry& registry, int width, int height);
    void DrawParticles(const RenderRegistry& registry);
    // The frame's CPU side (the eye, the lights, what is drawn; no GL call), so that it runs
    // while the previous frame still rasterises; then its GL side, drawing what was prepared.
    void Prepare(int width, int height);
    const Camera* frameCamera = nullptr;  // the camera Prepare found (null: no camera)
    void DrawPasses(int width, int height);
    void Frame();
};

// Order 800: gets the UI's GL backend ready before the UI module begins its ImGui frame.
class RendererUiPrepare : public System {
  public:
    explicit RendererUiPrepare(Renderer& renderer_) : renderer(renderer_) {}
    int Order() const override { return Renderer::kUiPrepareOrder; }
    void OnPhase(FramePhase phase) override {
        if (phase == FramePhase::Render && renderer.impl->ready) renderer.impl->ui.BeginFrame();
    }

  private:
    Renderer& renderer;
};

// ---------------------------------------------------------------- [SECTION] Installation
namespace {
// Whether the current context's window framebuffer can take the whole frame (colour and depth).
bool WindowFramebufferHasDepth() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    GLint depthBits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                          &depthBits);
    // A framebuffer without a depth attachment answers GL_INVALID_OPERATION here: not an error.
    while (glGetError() != GL_NO_ERROR) {
    }
    return depthBits >= kMinWindowDepthBits;
}

bool HasUsableContext() {
    // Without a current context Mesa's dispatch answers null.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version == nullptr) return false;
    GLint major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    return major >= 3;
}

void VectorUniform(int location, Vector3 v) {
    glUniform3f(location, v.x, v.y, v.z);
}
void ColorUniform(int location, Color c) {
    glUniform3f(location, c.r, c.g, c.b);
}
void MatrixUniform(int location, const Matrix4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, &m.m[0][0]);
}
}  // namespace

Renderer* Renderer::Install(World& world, Options options) {
    if (Renderer* existing = Of(world)) return existing;
    if (!HasUsableContext()) {
        Log::Error("Renderer: no OpenGL 3.3 context is current; nothing will be drawn.");
        return nullptr;
    }
    std::unique_ptr<Renderer> renderer(new Renderer(world, options));
    if (!renderer->impl->ready) return nullptr;
    RenderRegistry::Of(world);
    Renderer& added = world.AddSystem(std::move(renderer));
    world.AddSystem(std::make_unique<RendererUiPrepare>(added));
    return &added;
}

Renderer::Renderer(World& world, Options options) : impl(std::make_unique<Impl>(world, options)) {
    impl->ready = impl->Start();
    if (!impl->ready) impl->Release();
}

Renderer::~Renderer() {
    impl->ui.Shutdown();
    impl->Release();
}

namespace {
int SceneFogMode() {
    return RenderSettings::fog ? static_cast<int>(RenderSettings::fogMode) + 1 : 0;
}
}  // namespace

void Renderer::Impl::MeshUniforms::Find(const GlProgram& p) {
    viewProjection = p.Uniform("uViewProjection");
    sunTowards = p.Uniform("uSunTowards");
    sunColor = p.Uniform("uSunColor");
    ambient = p.Uniform("uAmbient");
    interiorMin = p.Uniform("uInteriorMin");
    interiorMax = p.Uniform("uInteriorMax");
    interiorAmbient = p.Uniform("uInteriorAmbient");
    lampPosition = p.Uniform("uLampPosition");
    lampColor = p.Uniform("uLampColor");
    roomBoxMin = p.Uniform("uRoomBoxMin");
    roomBoxMax = p.Uniform("uRoomBoxMax");
    fog.Find(p);
}

bool Renderer::Impl::BuildFoggedPrograms(int mode, int boxes) {
    using namespace render_backend;
    auto prelude = [](int fog, bool roomTest, int boxCount) {
        return "#define FOG_MODE " + std::to_string(fog) + "\n#define ROOM_TEST " + (roomTest ? "1" : "0") +
               "\n#define ROOM_BOXES " + std::to_string(std::max(boxCount, 1)) + "\n" + kFogFunction;
    };
    const char* const sides[] = {"#define ROOM_SIDE 0\n", "#define ROOM_SIDE 1\n", "#define ROOM_SIDE 2\n"};
    fogMode = mode;
    roomBoxes = boxes;
    // Plain never fogs; Fogged fogs without the room test; PerPixel does both (the room test only
    // when there are rooms). Each program keeps its last build when a new one fails, with the
    // uniforms found for it.
    const std::string preludes[kShadings] = {prelude(0, false, boxes), prelude(0, false, boxes),
                                             prelude(mode, false, boxes), prelude(mode, false, boxes),
                                             prelude(mode, boxes > 0, boxes)};
    const char* const vertexPreludes[kShadings] = {sides[0], sides[1], sides[0], sides[1], sides[2]};
    const char* const names[kShadings] = {"plain street mesh", "plain room mesh", "fogged street mesh",
                                          "fogged room mesh", "mesh"};
    bool mesh = true;
    for (int i = 0; i < kShadings; ++i) {
        if (meshPrograms[i].Build(names[i], kMeshVertex, kMeshFragment, preludes[i].c_str(),
                                  vertexPreludes[i])) {
            meshU[i].Find(meshPrograms[i]);
        } else {
            mesh = false;
        }
        meshUniformsFrame[i] = 0;
    }
    const std::string particlePrelude = "#define FOG_MODE " + std::to_string(mode) + "\n" + kFogFunction;
    const bool particles =
        particleProgram.Build("particle", kParticleVertex, kParticleFragment, particlePrelude.c_str());
    if (particles) {
        particleU.viewProjection = particleProgram.Uniform("uViewProjection");
        particleU.cameraRight = particleProgram.Uniform("uCameraRight");
        particleU.cameraUp = particleProgram.Uniform("uCameraUp");
        particleU.fog.Find(particleProgram);
    }
    return mesh && particles;
}

bool Renderer::Impl::Start() {
    using namespace render_backend;
    if (!BuildFoggedPrograms(SceneFogMode(), 0) ||
        !maskProgram.Build("outline mask", kMeshVertex, kMaskFragment) ||
        !skyProgram.Build("sky", kSkyVertex, kSkyFragment) ||
        !outlineProgram.Build("outline", kFullScreenVertex, kOutlineFragment)) {
        return false;
    }
    maskU.viewProjection = maskProgram.Uniform("uViewProjection");
    skyU.inverseViewProjection = skyProgram.Uniform("uInverseViewProjection");
    skyU.cameraPosition = skyProgram.Uniform("uCameraPosition");
    skyU.zenith = skyProgram.Uniform("uZenith");
    skyU.horizon = skyProgram.Uniform("uHorizon");
    skyU.ground = skyProgram.Uniform("uGround");
    skyU.tint = skyProgram.Uniform("uTint");
    skyU.exposure = skyProgram.Uniform("uExposure");
    skyU.sunTowards = skyProgram.Uniform("uSunTowards");
    skyU.sunColor = skyProgram.Uniform("uSunColor");
    outlineU.mask = outlineProgram.Uniform("uMask");
    outlineU.radius = outlineProgram.Uniform("uRadius");
    outlineU.radius2 = outlineProgram.Uniform("uRadius2");

    drawIntoWindow = WindowFramebufferHasDepth();
    glGenBuffers(1, &instanceBuffer);
    glGenVertexArrays(1, &emptyVertexArray);
    glGenVertexArrays(1, &skyVertexArray);
    glGenBuffers(1, &skyBuffer);
    glBindVertexArray(skyVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, skyBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);

    // Particles: a unit quad as a strip, and one instance record per particle.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &particleVertexArray);
    glGenBuffers(1, &quadBuffer);
    glGenBuffers(1, &particleBuffer);
    glBindVertexArray(particleVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(kAttribCorner);
    glVertexAttribPointer(kAttribCorner, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
    constexpr GLsizei kStride = kParticleFloats * sizeof(float);
    glEnableVertexAttribArray(kAttribCentreSize);
    glVertexAttribPointer(kAttribCentreSize, 4, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glVertexAttribDivisor(kAttribCentreSize, 1);
    glEnableVertexAttribArray(kAttribParticleColor);
    glVertexAttribPointer(kAttribParticleColor, 4, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    glVertexAttribDivisor(kAttribParticleColor, 1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void Renderer::Impl::Release() {
    // Leave nothing of ours bound: a program deleted while current lives on as the current one,
    // and the next renderer on this context (a relaunch) would find it there. A frame in flight
    // is dropped unshown: the window is going with the renderer.
    if (inFlight != nullptr) glDeleteSync(inFlight);
    inFlight = nullptr;
    glUseProgram(0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteBuffers(1, &quadBuffer);
    glDeleteBuffers(1, &particleBuffer);
    glDeleteVertexArrays(1, &emptyVertexArray);
    glDeleteVertexArrays(1, &particleVertexArray);
    glDeleteVertexArrays(1, &skyVertexArray);
    glDeleteBuffers(1, &skyBuffer);
    if (fragmentQueries[0] != 0) glDeleteQueries(2, fragmentQueries);
    fragmentQueries[0] = fragmentQueries[1] = 0;
    instanceBuffer = quadBuffer = particleBuffer = emptyVertexArray = particleVertexArray = 0;
    skyVertexArray = skyBuffer = 0;
    skyCapacity = 0;
    ready = false;
}

// ---------------------------------------------------------------- [SECTION] Passes
void Renderer::Impl::Upload(unsigned int buffer, size_t& capacity, const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
    // A fresh store each frame lets the driver hand out new memory instead of waiting
    // for last frame's draws to finish reading the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

void Renderer::Impl::SetFog(const FogUniforms& u) const {
    VectorUniform(u.cameraPosition, view.position);
    glUniform3f(u.params, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                RenderSettings::fogDensity);
    ColorUniform(u.color, RenderSettings::fogColor);
}

void Renderer::Impl::GatherLights(const RenderRegistry& registry) {
    // Rooms, widened by the skin that keeps a wall's room face inside its room.
    constexpr float kSkin = 0.02f;  // metres, as RenderSettings::InteriorAt
    constexpr float kNoRoom = 1e30f;
    interiorCount = std::clamp(RenderSettings::interiorCount, 0, RenderSettings::kMaxInteriors);
    for (int i = 0; i < interiorCount; ++i) {
        const RenderSettings::Interior& r = RenderSettings::interiors[static_cast<size_t>(i)];
        const float lo[3] = {r.min.x - kSkin, r.min.y - kSkin, r.min.z - kSkin};
        const float hi[3] = {r.max.x + kSkin, r.max.y + kSkin, r.max.z + kSkin};
        const float ambient[3] = {r.ambient.r, r.ambient.g, r.ambient.b};
        std::memcpy(interiorMin + i * 3, lo, sizeof(lo));
        std::memcpy(interiorMax + i * 3, hi, sizeof(hi));
        std::memcpy(interiorAmbient + i * 3, ambient, sizeof(ambient));
    }
    // Unused slots hold no point: the vertex shader reads every slot, and an inverted box far away is
    // never a vertex's nearest room.
    for (int i = interiorCount; i < RenderSettings::kMaxInteriors; ++i) {
        const float lo[3] = {kNoRoom, kNoRoom, kNoRoom};
        const float hi[3] = {-kNoRoom, -kNoRoom, -kNoRoom};
        std::memcpy(interiorMin + i * 3, lo, sizeof(lo));
        std::memcpy(interiorMax + i * 3, hi, sizeof(hi));
    }
    // What the draw list classes objects by, and the boxes of the pixel test.
    rooms.boxCount = std::min(interiorCount, ShadingRooms::kMaxBoxes);
    for (int i = 0; i < rooms.boxCount; ++i) {
        rooms.boxMin[i] = {interiorMin[i * 3], interiorMin[i * 3 + 1], interiorMin[i * 3 + 2]};
        rooms.boxMax[i] = {interiorMax[i * 3], interiorMax[i * 3 + 1], interiorMax[i * 3 + 2]};
    }
    rooms.MergeRoomBoxes();
    rooms.fog = RenderSettings::fog;
    rooms.linearFog = RenderSettings::fogMode == RenderSettings::FogMode::Linear;
    rooms.fogStart = RenderSettings::fogStartDistance;
    // Lamps: the first enabled point lights that give any light, each with the room it stands in.
    lampCount = 0;
    for (const Light* light : registry.Lights()) {
        if (lampCount >= Light::kMaxPointLights) break;
        if (light->type != Light::Type::Point || !light->IsActiveAndEnabled()) continue;
        if (light->intensity <= 0.0f || light->range <= 0.0f) continue;
        const Vector3 p = light->GetTransform().Position();
        const Color c = light->color * light->intensity;
        const float position[4] = {p.x, p.y, p.z, light->range};
        const float colour[4] = {c.r, c.g, c.b, static_cast<float>(RenderSettings::InteriorAt(p))};
        std::memcpy(lampPosition + lampCount * 4, position, sizeof(position));
        std::memcpy(lampColor + lampCount * 4, colour, sizeof(colour));
        ++lampCount;
    }
    // Unused slots light nothing: no colour, out of reach, and in a room no vertex is in (-1 is
    // outdoors). Far, but not so far that the shader's distance overflows.
    constexpr float kFarAway = 1e6f;  // metres
    constexpr float kNoLampRoom = -3.0f;
    for (int i = lampCount; i < Light::kMaxPointLights; ++i) {
        const float position[4] = {kFarAway, kFarAway, kFarAway, 1.0f};
        const float colour[4] = {0.0f, 0.0f, 0.0f, kNoLampRoom};
        std::memcpy(lampPosition + i * 4, position, sizeof(position));
        std::memcpy(lampColor + i * 4, colour, sizeof(colour));
    }
}

void Renderer::Impl::SetLight(const MeshUniforms& u) const {
    VectorUniform(u.sunTowards, sunTowards);
    ColorUniform(u.sunColor, sunColor);
    ColorUniform(u.ambient, RenderSettings::ambientColor * RenderSettings::ambientIntensity);
    glUniform3fv(u.interiorMin, RenderSettings::kMaxInteriors, interiorMin);
    glUniform3fv(u.interiorMax, RenderSettings::kMaxInteriors, interiorMax);
    glUniform3fv(u.interiorAmbient, RenderSettings::kMaxInteriors, interiorAmbient);
    glUniform4fv(u.lampPosition, Light::kMaxPointLights, lampPosition);
    glUniform4fv(u.lampColor, Light::kMaxPointLights, lampColor);
    if (rooms.boxCount > 0) {
        glUniform3fv(u.roomBoxMin, rooms.boxCount, &rooms.boxMin[0].x);
        glUniform3fv(u.roomBoxMax, rooms.boxCount, &rooms.boxMax[0].x);
    }
}

void Renderer::Impl::UseMeshProgram(int program) {
    const auto i = static_cast<size_t>(program);
    meshPrograms[i].Use();
    // Each program's uniforms are set once a frame, the first time it draws.
    if (meshUniformsFrame[i] == frames + 1) return;
    meshUniformsFrame[i] = frames + 1;
    MatrixUniform(meshU[i].viewProjection, view.viewProjection);
    SetLight(meshU[i]);
    SetFog(meshU[i].fog);
}

void Renderer::Impl::DrawBatches(const std::vector<DrawBatch>& batches, bool switchPrograms) {
    using namespace render_backend;
    constexpr GLsizei kStride = sizeof(InstanceData);
    int bound = -1;
    for (const DrawBatch& batch : batches) {
        const GpuMesh* gpu = meshes.Get(*batch.mesh);
        if (gpu == nullptr) continue;
        if (const int program = static_cast<int>(batch.shading) * 2 + (batch.inRoom ? 1 : 0);
            switchPrograms && program != bound) {
            UseMeshProgram(std::min(program, kShadings - 1));
            bound = program;
        }
        // A range past the uploaded indices (a mesh changed since it was classed) draws it whole.
        const bool range = batch.indexCount > 0 &&
                           static_cast<int64_t>(batch.firstIndex) + batch.indexCount <= gpu->indexCount;
        const auto count = static_cast<GLsizei>(range ? batch.indexCount : gpu->indexCount);
        const auto* first = reinterpret_cast<const void*>(range ? batch.firstIndex * sizeof(uint32_t) : 0);
        glBindVertexArray(gpu->vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        const size_t base = batch.firstInstance * sizeof(InstanceData);
        auto at = [base](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
        for (unsigned int c = 0; c < 4; ++c) {
            glVertexAttribPointer(kAttribModel + c, 4, GL_FLOAT, GL_FALSE, kStride,
                                  at(offsetof(InstanceData, model) + c * 4 * sizeof(float)));
        }
        for (unsigned int c = 0; c < 3; ++c) {
            glVertexAttribPointer(kAttribNormalMatrix + c, 3, GL_FLOAT, GL_FALSE, kStride,
                                  at(offsetof(InstanceData, normalMatrix) + c * 4 * sizeof(float)));
        }
        glVertexAttribPointer(kAttribColor, 4, GL_FLOAT, GL_FALSE, kStride,
                              at(offsetof(InstanceData, color)));
        glVertexAttribPointer(kAttribEmission, 4, GL_FLOAT, GL_FALSE, kStride,
                              at(offsetof(InstanceData, emission)));
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, first,
                                static_cast<GLsizei>(batch.instanceCount));
        ++stats.drawCalls;
        ++stats.batches;
        stats.triangles += static_cast<long long>(count / 3) * batch.instanceCount;
        if (inChunks && ++batchesNotHandedOver >= kBatchesPerHandOver) HandOver();
    }
}

void Renderer::Impl::DrawSky(const Material& sky) {
    // After the opaque meshes, at the far plane: only the pixels they left uncovered run the sky.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    skyProgram.Use();
    MatrixUniform(skyU.inverseViewProjection, view.viewProjection.Inverse());
    VectorUniform(skyU.cameraPosition, view.position);
    ColorUniform(skyU.zenith, sky.GetColor("_ZenithColor", Material::kSkyZenith));
    ColorUniform(skyU.horizon, sky.GetColor("_HorizonColor", Material::kSkyHorizon));
    ColorUniform(skyU.ground, sky.GetColor("_GroundColor", Material::kSkyGround));
    ColorUniform(skyU.tint, sky.GetColor("_SkyTint", Color::White()));
    glUniform1f(skyU.exposure, std::max(0.0f, sky.GetFloat("_Exposure", 1.0f)));
    VectorUniform(skyU.sunTowards, sunTowards);
    ColorUniform(skyU.sunColor, sunColor);
    // A software rasteriser depth-tests every pixel a triangle covers, hidden or not: from inside
    // a room a whole-screen sky costs a test per pixel to draw nothing. The occlusion picture knows
    // which cells the walls cover whole; the sky is drawn over the others only.
    int rects = options.occlusion ? occlusion.OpenRects(skyRects, kMaxSkyRects) : -1;
    int corners = 0;
    if (rects < 0) {
        const float screen[6] = {-1.0f, -1.0f, 3.0f, -1.0f, -1.0f, 3.0f};
        std::copy(std::begin(screen), std::end(screen), skyCorners);
        corners = 3;
    } else {
        for (int r = 0; r < rects; ++r) {
            const float x0 = skyRects[r][0], y0 = skyRects[r][1], x1 = skyRects[r][2], y1 = skyRects[r][3];
            const float quad[12] = {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1};
            std::copy(std::begin(quad), std::end(quad), skyCorners + r * 12);
        }
        corners = rects * 6;
    }
    stats.skyRects = rects;
    if (corners > 0) {
        Upload(skyBuffer, skyCapacity, skyCorners, static_cast<size_t>(corners) * 2 * sizeof(float));
        glBindVertexArray(skyVertexArray);
        glDrawArrays(GL_TRIANGLES, 0, corners);
        ++stats.drawCalls;
        stats.triangles += corners / 3;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void Renderer::Impl::DrawOpaque() {
    const auto& instances = sceneList.Instances();
    Upload(instanceBuffer, instanceCapacity, instances.data(), instances.size() * sizeof(InstanceData));
    stats.instances = static_cast<int>(instances.size());

    // The view matrix mirrors z into GL's right-handed space, but screen x and y are unchanged, so
    // a face wound clockwise in the world still appears clockwise: clockwise is the front.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    DrawBatches(sceneList.Opaque(), true);
}

void Renderer::Impl::DrawTransparent() {
    if (sceneList.Transparent().empty()) return;
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawBatches(sceneList.Transparent(), true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::Impl::DrawOutlines(const RenderRegistry& registry, int width, int height) {
    if (registry.Outlines().empty()) return;
    outlineList.BuildOutlines(registry.Outlines(), view);
    if (outlineList.Opaque().empty() || outlineList.Bounds().IsEmpty()) return;
    if (!mask.Ensure(width, height, false)) return;

    const float widthPx = kOutlineWidthAt720 * static_cast<float>(height) / kReferenceLines;
    const int radius = std::clamp(static_cast<int>(std::ceil(widthPx)), 1, kMaxOutlineRadius);
    // Only the silhouettes' screen area, widened by the ring, needs the mask and the ring pass.
    const ScreenBounds& b = outlineList.Bounds();
    const int x0 = std::max(0, static_cast<int>(std::floor((b.minX * 0.5f + 0.5f) * width)) - radius - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor((b.minY * 0.5f + 0.5f) * height)) - radius - 1);
    const int x1 = std::min(width, static_cast<int>(std::ceil((b.maxX * 0.5f + 0.5f) * width)) + radius + 1);
    const int y1 =
        std::min(height, static_cast<int>(std::ceil((b.maxY * 0.5f + 0.5f) * height)) + radius + 1);
    if (x1 <= x0 || y1 <= y0) return;

    // The mask: every outlined silhouette in its outline's colour, whatever stands in front.
    const auto& instances = outlineList.Instances();
    Upload(instanceBuffer, instanceCapacity, instances.data(), instances.size() * sizeof(InstanceData));
    glBindFramebuffer(GL_FRAMEBUFFER, mask.Framebuffer());
    glViewport(0, 0, width, height);
    glEnable(GL_SCISSOR_TEST);
    // The ring reads the mask up to `radius` pixels beyond the area it draws: clear that margin
    // too, or last frame's silhouettes left there show as stray strokes along the area's edges.
    const int cx0 = std::max(0, x0 - radius), cy0 = std::max(0, y0 - radius);
    const int cx1 = std::min(width, x1 + radius), cy1 = std::min(height, y1 + radius);
    glScissor(cx0, cy0, cx1 - cx0, cy1 - cy0);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    maskProgram.Use();
    MatrixUniform(maskU.viewProjection, view.viewProjection);
    DrawBatches(outlineList.Opaque(), false);

    // The ring: pixels outside the mask within the outline width of it, over the scene.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glDisable(GL_CULL_FACE);
    outlineProgram.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, mask.ColorTexture());
    glUniform1i(outlineU.mask, 0);
    glUniform1i(outlineU.radius, radius);
    glUniform1f(outlineU.radius2, widthPx * widthPx);
    glBindVertexArray(emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.triangles;
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::Impl::DrawParticles(const RenderRegistry& registry) {
    emitterOrder.clear();
    const auto& emitters = registry.Emitters();
    for (size_t i = 0; i < emitters.size(); ++i) {
        const ParticleEmitter* e = emitters[i];
        if (!e->IsActiveAndEnabled() || e->Particles().empty()) continue;
        if (((view.cullingMask >> e->GetGameObject().Layer()) & 1u) == 0) continue;
        emitterOrder.push_back(
            {Dot(e->GetTransform().Position() - view.position, view.forward), static_cast<uint32_t>(i), e});
    }
    if (emitterOrder.empty()) return;
    // Farthest effect first, so nearer ones blend over it (particles of one effect keep their order).
    std::sort(emitterOrder.begin(), emitterOrder.end(), [](const EmitterDepth& a, const EmitterDepth& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    particleData.clear();
    for (const EmitterDepth& entry : emitterOrder) {
        const ParticleEmitter& e = *entry.emitter;
        for (const ParticleEmitter::Particle& p : e.Particles()) {
            const Color c = e.ColorAt(p);
            particleData.insert(particleData.end(),
                                {p.position.x, p.position.y, p.position.z, e.SizeAt(p), c.r, c.g, c.b, c.a});
        }
    }
    Upload(particleBuffer, particleCapacity, particleData.data(), particleData.size() * sizeof(float));
    particleProgram.Use();
    MatrixUniform(particleU.viewProjection, view.viewProjection);
    VectorUniform(particleU.cameraRight, view.right);
    VectorUniform(particleU.cameraUp, view.up);
    SetFog(particleU.fog);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(particleVertexArray);
    const auto count = static_cast<GLsizei>(particleData.size() / kParticleFloats);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
    ++stats.drawCalls;
    stats.triangles += 2LL * count;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// ---------------------------------------------------------------- [SECTION] The frame
void Renderer::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Render) RenderFrame();
}

void Renderer::RenderFrame() {
    if (impl->ready) impl->Frame();
}

double Renderer::Impl::PresentInFlight() {
    if (inFlight == nullptr) return 0.0;
    const auto start = std::chrono::steady_clock::now();
    GLenum waited = GL_TIMEOUT_EXPIRED;
    while (waited == GL_TIMEOUT_EXPIRED)
        waited = glClientWaitSync(inFlight, GL_SYNC_FLUSH_COMMANDS_BIT, kPresentWaitSliceNs);
    glDeleteSync(inFlight);
    inFlight = nullptr;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (presenter) presenter();
    return ms;
}

void Renderer::SetPresenter(std::function<void()> present) {
    impl->presenter = std::move(present);
}

void Renderer::PresentPending() {
    if (impl->ready) impl->PresentInFlight();
}

void Renderer::Impl::Prepare(int width, int height) {
    stats = FrameStats{};
    frameCamera = Camera::Main();
    if (!frameCamera) return;
    RenderRegistry& registry = RenderRegistry::Of(world);
    view = RenderView::FromCamera(*frameCamera);
    const Light* sun = RenderSettings::ActiveSun(world);
    sunTowards = sun ? -sun->Direction() : Vector3::Up();
    sunColor = sun ? sun->color * std::max(0.0f, sun->intensity) : Color::Black();
    GatherLights(registry);
    occlusion.SetViewport(width, height);
    sceneList.Build(registry.Renderers(), view, options.instancing, options.shadingClasses ? &rooms : nullptr,
                    options.occlusion ? &occlusion : nullptr);
    stats.occluders = options.occlusion ? occlusion.Occluders() : 0;
    stats.occluded = sceneList.Occluded();
}

void Renderer::Impl::DrawPasses(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);

    // 2. clear
    const Camera* camera = frameCamera;
    const Material* sky = RenderSettings::skybox.get();
    const bool drawSky = camera && camera->drawSky && sky;
    const Color clear = camera ? camera->backgroundColor : Color::Black();
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    // With the sky every pixel is written (it fills what the meshes leave), so the colour needs no
    // clearing: a pass over every pixel saved. Depth and stencil share one buffer and clear as one.
    const GLbitfield depthBits = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    glClear(drawSky ? depthBits : depthBits | GL_COLOR_BUFFER_BIT);

    RenderRegistry& registry = RenderRegistry::Of(world);
    // A program that fails to build keeps the last mode's (logged once): a frame with the old fog
    // beats no frame.
    if (camera) {
        const int mode = SceneFogMode();
        if (mode != fogMode || rooms.boxCount != roomBoxes) BuildFoggedPrograms(mode, rooms.boxCount);
        // 3. opaque meshes (sceneList, prepared), then the sky where they left the background
        BeginFragmentCount();
        DrawOpaque();
        EndFragmentCount(stats.opaqueFragments, stats.opaqueFragmentsPassed);
        if (drawSky) DrawSky(*sky);
        // 4. transparent meshes
        DrawTransparent();
        // 5. outlines
        DrawOutlines(registry, width, height);
        // 6. particles
        DrawParticles(registry);
    }

    // 7. UI (it sets its own GL state and leaves blending and the scissor off); in chunks, the scene
    // goes to the rasteriser before the overlay's upload and draws are recorded.
    if (inChunks) HandOver();
    glBindVertexArray(0);
    BeginFragmentCount();
    ui.Render(stats.drawCalls, stats.triangles);
    long long uiPassed = 0;
    EndFragmentCount(stats.uiFragments, uiPassed);
}

void Renderer::Impl::HandOver() {
    glFlush();
    batchesNotHandedOver = 0;
    ++stats.handOvers;
}

void Renderer::Impl::Frame() {
    const int width = Screen::Width(), height = Screen::Height();
    Prepare(width, height);
    // The previous frame has rasterised while this one's logic ran: show it before drawing over it.
    const double waitedMs = PresentInFlight();
    smoothedWaitMs += (waitedMs - smoothedWaitMs) * kWaitSmoothing;
    inChunks = presenter && smoothedWaitMs > kChunkedAboveWaitMs;
    // 1. target: the window itself, or the offscreen target copied to it afterwards
    if (drawIntoWindow) {
        target = 0;
    } else {
        if (!scene.Ensure(width, height, true)) return;
        target = scene.Framebuffer();
    }
    DrawPasses(width, height);

    // 8. present (Window::Present swaps)
    if (!drawIntoWindow) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.Framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    haveFrame = true;
    frameWidth = width;
    frameHeight = height;
    stats.presentWaitMs = waitedMs;
    if (presenter) {
        // Handed over now, so the rasteriser starts while the next frame's logic runs.
        inFlight = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        glFlush();
    }

    // Once: a GL error here means a call outside what this driver (or a later ES port) accepts.
    if (frames == 0) {
        if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
            Log::Warning(Format("Renderer: the first frame raised GL error {0}.", {std::to_string(error)}));
        }
    }
    if (++frames % kSweepEveryFrames == 0) meshes.Sweep();
}

const Renderer::FrameStats& Renderer::LastFrame() const {
    return impl->stats;
}

void Renderer::SetInstancing(bool enabled) {
    impl->options.instancing = enabled;
}

void Renderer::SetShadingClasses(bool enabled) {
    impl->options.shadingClasses = enabled;
}

void Renderer::SetOcclusion(bool enabled) {
    impl->options.occlusion = enabled;
}

void Renderer::SetUntexturedUiShapes(bool enabled) {
    impl->ui.untexturedShapes = enabled;
}

void Renderer::SetCountFragments(bool enabled) {
    impl->countFragments = enabled;
}

void Renderer::Impl::BeginFragmentCount() {
    if (!countFragments) return;
    if (fragmentQueries[0] == 0) {
        glGenQueries(2, fragmentQueries);
        GLint extensions = 0;
        glGetIntegerv(GL_NUM_EXTENSIONS, &extensions);
        for (GLint i = 0; i < extensions && !canCountRasterised; ++i) {
            const auto* name =
                reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
            canCountRasterised =
                name != nullptr && std::strcmp(name, "GL_ARB_pipeline_statistics_query") == 0;
        }
    }
    glBeginQuery(GL_SAMPLES_PASSED, fragmentQueries[1]);
    if (canCountRasterised) glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, fragmentQueries[0]);
}

void Renderer::Impl::EndFragmentCount(long long& rasterisedOut, long long& passedOut) {
    if (!countFragments || fragmentQueries[0] == 0) return;
    glEndQuery(GL_SAMPLES_PASSED);
    if (canCountRasterised) glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
    // Read at once: the pass is waited for, which only a benchmark or a test asks for.
    GLuint64 passed = 0, rasterised = 0;
    glGetQueryObjectui64v(fragmentQueries[1], GL_QUERY_RESULT, &passed);
    if (canCountRasterised) glGetQueryObjectui64v(fragmentQueries[0], GL_QUERY_RESULT, &rasterised);
    passedOut = static_cast<long long>(passed);
    rasterisedOut = canCountRasterised ? static_cast<long long>(rasterised) : -1;
}

void Renderer::WaitForGpu() {
    glFinish();
}

// ---------------------------------------------------------------- [SECTION] Capture
bool Renderer::CaptureFrame(int& width, int& height, std::vector<uint8_t>& pixels) {
    if (!impl->ready || !impl->haveFrame) return false;
    if (impl->drawIntoWindow) {
        // The window's back buffer is gone once it was swapped. The frame is drawn from game state
        // alone (and the UI's draw data lasts until the next UI frame), so drawing it again into
        // the offscreen target gives the same pixels.
        if (!impl->scene.Ensure(impl->frameWidth, impl->frameHeight, true)) return false;
        impl->target = impl->scene.Framebuffer();
        impl->Prepare(impl->frameWidth, impl->frameHeight);
        impl->DrawPasses(impl->frameWidth, impl->frameHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    width = impl->scene.Width();
    height = impl->scene.Height();
    const size_t row = static_cast<size_t>(width) * 4;
    pixels.resize(row * static_cast<size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl->scene.Framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run bottom up; files and tests read them top down.
    std::vector<uint8_t> swap(row);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = pixels.data() + static_cast<size_t>(y) * row;
        uint8_t* b = pixels.data() + static_cast<size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return true;
}

}  // namespace engine
