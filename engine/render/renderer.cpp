// The renderer's frame (see renderer.h for the order of the passes).
//
// [SECTION] Tuning   [SECTION] State   [SECTION] Installation   [SECTION] Passes
// [SECTION] The frame   [SECTION] Capture
#include "engine/render/renderer.h"

#include <algorithm>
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

    GlProgram meshProgram, maskProgram, skyProgram, outlineProgram, particleProgram;
    struct {
        int viewProjection = -1, sunTowards = -1, sunColor = -1, ambient = -1;
        int interiorCount = -1, interiorMin = -1, interiorMax = -1, interiorAmbient = -1;
        int lampCount = -1, lampPosition = -1, lampColor = -1;
        FogUniforms fog;
    } meshU, maskU;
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
    unsigned int particleVertexArray = 0;
    unsigned int quadBuffer = 0;
    unsigned int particleBuffer = 0;
    size_t particleCapacity = 0;  // bytes

    DrawList sceneList;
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
    uint64_t frames = 0;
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
    int fogMode = -1;
    bool BuildFoggedPrograms(int mode);
    void Release();
    void Upload(unsigned int buffer, size_t& capacity, const void* data, size_t bytes);
    void SetFog(const FogUniforms& u) const;
    void GatherLights(const RenderRegistry& registry);
    void SetLight() const;
    void DrawBatches(const std::vector<DrawBatch>& batches);
    void DrawSky(const Material& sky);
    void DrawOpaque();
    void DrawTransparent();
    void DrawOutlines(const RenderRegistry& registry, int width, int height);
    void DrawParticles(const RenderRegistry& registry);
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

bool Renderer::Impl::BuildFoggedPrograms(int mode) {
    using namespace render_backend;
    const std::string prelude = "#define FOG_MODE " + std::to_string(mode) + "\n" + kFogFunction;
    fogMode = mode;
    // Each program keeps its last build when a new one fails, with the uniforms found for it.
    const bool mesh = meshProgram.Build("mesh", kMeshVertex, kMeshFragment, prelude.c_str());
    if (mesh) {
        meshU.viewProjection = meshProgram.Uniform("uViewProjection");
        meshU.sunTowards = meshProgram.Uniform("uSunTowards");
        meshU.sunColor = meshProgram.Uniform("uSunColor");
        meshU.ambient = meshProgram.Uniform("uAmbient");
        meshU.interiorCount = meshProgram.Uniform("uInteriorCount");
        meshU.interiorMin = meshProgram.Uniform("uInteriorMin");
        meshU.interiorMax = meshProgram.Uniform("uInteriorMax");
        meshU.interiorAmbient = meshProgram.Uniform("uInteriorAmbient");
        meshU.lampCount = meshProgram.Uniform("uLampCount");
        meshU.lampPosition = meshProgram.Uniform("uLampPosition");
        meshU.lampColor = meshProgram.Uniform("uLampColor");
        meshU.fog.Find(meshProgram);
    }
    const bool particles =
        particleProgram.Build("particle", kParticleVertex, kParticleFragment, prelude.c_str());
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
    if (!BuildFoggedPrograms(SceneFogMode()) ||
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
    // and the next renderer on this context (a relaunch) would have the UI pass save and restore
    // it, raising GL_INVALID_VALUE on its first frame.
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
    instanceBuffer = quadBuffer = particleBuffer = emptyVertexArray = particleVertexArray = 0;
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
    // The pixel test reads every slot: an unused one is a box that holds no point.
    for (int i = interiorCount; i < RenderSettings::kMaxInteriors; ++i) {
        const float lo[3] = {kNoRoom, kNoRoom, kNoRoom};
        const float hi[3] = {-kNoRoom, -kNoRoom, -kNoRoom};
        std::memcpy(interiorMin + i * 3, lo, sizeof(lo));
        std::memcpy(interiorMax + i * 3, hi, sizeof(hi));
    }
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
}

void Renderer::Impl::SetLight() const {
    VectorUniform(meshU.sunTowards, sunTowards);
    ColorUniform(meshU.sunColor, sunColor);
    ColorUniform(meshU.ambient, RenderSettings::ambientColor * RenderSettings::ambientIntensity);
    glUniform1i(meshU.interiorCount, interiorCount);
    glUniform3fv(meshU.interiorMin, RenderSettings::kMaxInteriors, interiorMin);
    glUniform3fv(meshU.interiorMax, RenderSettings::kMaxInteriors, interiorMax);
    if (interiorCount > 0) glUniform3fv(meshU.interiorAmbient, interiorCount, interiorAmbient);
    glUniform1i(meshU.lampCount, lampCount);
    if (lampCount > 0) {
        glUniform4fv(meshU.lampPosition, lampCount, lampPosition);
        glUniform4fv(meshU.lampColor, lampCount, lampColor);
    }
}

void Renderer::Impl::DrawBatches(const std::vector<DrawBatch>& batches) {
    using namespace render_backend;
    constexpr GLsizei kStride = sizeof(InstanceData);
    for (const DrawBatch& batch : batches) {
        const GpuMesh* gpu = meshes.Get(*batch.mesh);
        if (gpu == nullptr) continue;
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
        glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instanceCount));
        ++stats.drawCalls;
        ++stats.batches;
        stats.triangles += static_cast<long long>(gpu->indexCount / 3) * batch.instanceCount;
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
    glBindVertexArray(emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.triangles;
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void Renderer::Impl::DrawOpaque() {
    const auto& instances = sceneList.Instances();
    Upload(instanceBuffer, instanceCapacity, instances.data(), instances.size() * sizeof(InstanceData));
    stats.instances = static_cast<int>(instances.size());

    meshProgram.Use();
    MatrixUniform(meshU.viewProjection, view.viewProjection);
    SetLight();
    SetFog(meshU.fog);
    // The view matrix mirrors z into GL's right-handed space, but screen x and y are unchanged, so
    // a face wound clockwise in the world still appears clockwise: clockwise is the front.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    DrawBatches(sceneList.Opaque());
}

void Renderer::Impl::DrawTransparent() {
    if (sceneList.Transparent().empty()) return;
    meshProgram.Use();  // its uniforms were set for the opaque pass this frame
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawBatches(sceneList.Transparent());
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
    DrawBatches(outlineList.Opaque());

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

void Renderer::Impl::DrawPasses(int width, int height) {
    stats = FrameStats{};
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);

    // 2. clear
    const Camera* camera = Camera::Main();
    const Material* sky = RenderSettings::skybox.get();
    const bool drawSky = camera && camera->drawSky && sky;
    const Color clear = camera ? camera->backgroundColor : Color::Black();
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    RenderRegistry& registry = RenderRegistry::Of(world);
    // A program that fails to build keeps the last mode's (logged once): a frame with the old fog
    // beats no frame.
    if (const int mode = SceneFogMode(); mode != fogMode) BuildFoggedPrograms(mode);
    if (camera) {
        view = RenderView::FromCamera(*camera);
        const Light* sun = RenderSettings::ActiveSun(world);
        sunTowards = sun ? -sun->Direction() : Vector3::Up();
        sunColor = sun ? sun->color * std::max(0.0f, sun->intensity) : Color::Black();
        GatherLights(registry);
        // 3. opaque meshes, then the sky where they left the background
        sceneList.Build(registry.Renderers(), view, options.instancing);
        DrawOpaque();
        if (drawSky) DrawSky(*sky);
        // 4. transparent meshes
        DrawTransparent();
        // 5. outlines
        DrawOutlines(registry, width, height);
        // 6. particles
        DrawParticles(registry);
    }

    // 7. UI (ImGui keeps and restores its own GL state)
    glBindVertexArray(0);
    ui.Render(stats.drawCalls, stats.triangles);
}

void Renderer::Impl::Frame() {
    const int width = Screen::Width(), height = Screen::Height();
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
