// Drawing backend, frame side: the ImGui context, fonts, the frame, text layout and projections.
//
// [SECTION] Fonts   [SECTION] System   [SECTION] Text   [SECTION] Projection
#include "engine/ui/ui_draw_system.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/ui_draw_backend.h"

namespace engine {
namespace {

// ImGui wants a positive frame time even for a frame of zero (a paused or first frame).
constexpr float kMinDeltaTime = 1e-4f;
// Without a font, a glyph is taken to be this wide (em); good enough for layout before a window.
constexpr float kEstimatedGlyphWidth = 0.55f;
// Largest font file we accept (DejaVu Sans is ~0.7 MB).
constexpr std::streamsize kMaxFontBytes = 16 * 1024 * 1024;

// Latin with its supplement, dashes, bullet, ellipsis, the euro sign, arrows and stars.
const ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x2013, 0x2014, 0x2022, 0x2022, 0x2026, 0x2026,
                                0x20AC, 0x20AC, 0x2190, 0x2193, 0x2605, 0x2606, 0};

// ---------------------------------------------------------------- [SECTION] Fonts
// Reads a TrueType file and proves that it parses before the atlas trusts it (the atlas asserts on
// a damaged file). Returns ImGui-allocated bytes the atlas takes over, or null with a warning.
void* ReadFont(const char* path, int& size) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warning(std::string("UI font missing: ") + path);
        return nullptr;
    }
    in.seekg(0, std::ios::end);
    const std::streamsize length = in.tellg();
    in.seekg(0, std::ios::beg);
    if (length <= 0 || length > kMaxFontBytes) {
        Log::Warning(std::string("UI font has an unlikely size: ") + path);
        return nullptr;
    }
    auto* data = static_cast<unsigned char*>(ImGui::MemAlloc(static_cast<size_t>(length)));
    if (!in.read(reinterpret_cast<char*>(data), length)) {
        ImGui::MemFree(data);
        Log::Warning(std::string("UI font could not be read: ") + path);
        return nullptr;
    }
    stbtt_fontinfo info;
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&info, data, offset) || stbtt_FindGlyphIndex(&info, 'A') == 0) {
        ImGui::MemFree(data);
        Log::Warning(std::string("UI font is damaged: ") + path);
        return nullptr;
    }
    size = static_cast<int>(length);
    return data;
}

ImFont* LoadFont(ImFontAtlas& atlas, const char* path) {
    int size = 0;
    void* data = ReadFont(path, size);
    if (!data) return nullptr;
    ImFontConfig config;
    config.FontDataOwnedByAtlas = true;
    // The atlas size is already large; oversampling would only grow the texture.
    config.OversampleH = 1;
    config.OversampleV = 1;
    config.GlyphRanges = kGlyphRanges;
    return atlas.AddFontFromMemoryTTF(data, size, UIDrawSystem::kFontBaseSize, &config);
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] System
UIDrawSystem::UIDrawSystem() : backend(std::make_unique<Backend>()) {
    backend->context = ImGui::CreateContext();
    ImGui::SetCurrentContext(backend->context);
    ImGuiIO& io = ImGui::GetIO();
    // No ImGui settings or log files: every file the game writes goes through its atomic writer.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // Large canvases can pass 64k vertices; the OpenGL 3.3 renderer draws with vertex offsets.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    io.DisplaySize = ImVec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    backend->regular = LoadFont(*io.Fonts, kFontPath);
    backend->bold = LoadFont(*io.Fonts, kBoldFontPath);
    if (!backend->regular) {
        backend->fallback = true;
        backend->regular = io.Fonts->AddFontDefault();
    }
    if (!backend->bold) backend->bold = backend->regular;
    io.FontDefault = backend->regular;
    // Built now so that frames can start headless; the renderer uploads the texture later.
    io.Fonts->Build();
}

UIDrawSystem::~UIDrawSystem() {
    for (KeptLayer& slot : backend->kept) IM_DELETE(slot.list);
    backend->kept.clear();
    if (backend->context) ImGui::DestroyContext(backend->context);
}

UIDrawSystem& UIDrawSystem::Of(World& world) {
    UIDrawSystem& system = world.GetOrAddSystem<UIDrawSystem>();
    system.world = &world;
    return system;
}

bool UIDrawSystem::UsingFallbackFont() const {
    return backend->fallback;
}

void* UIDrawSystem::Context() const {
    return backend->context;
}

void UIDrawSystem::MakeCurrent() const {
    ImGui::SetCurrentContext(backend->context);
}

UIDrawSystem::Backend* UIDrawSystem::Backend::OfCurrentWorld() {
    World* world = World::CurrentOrNull();
    UIDrawSystem* system = world ? world->GetSystem<UIDrawSystem>() : nullptr;
    return system ? system->backend.get() : nullptr;
}

void UIDrawSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Render) return;
    if (!drawing) {
        // Nothing shows a frame (headless): the layout pass still runs, for the widgets' tints and
        // the game's reads of their rectangles, but no ImGui frame and no geometry. Text is
        // measured on the font alone, so no frame is needed for it either.
        UIRegistry::Of(world ? *world : World::Current()).Refresh();
        stats = FrameStats{};
        backend->frameLists.clear();
        // A renderer that still asks sees no lists rather than the last drawn frame's.
        ImGui::SetCurrentContext(backend->context);
        static_cast<ImGuiViewportP*>(ImGui::GetMainViewport())->DrawDataP.Clear();
        return;
    }
    ImGui::SetCurrentContext(backend->context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    io.DeltaTime = std::max(Time::UnscaledDeltaTime(), kMinDeltaTime);
    // The game routes its own pointer: ImGui must never think it is hovered.
    io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
    ImGui::NewFrame();

    UIRegistry& registry = UIRegistry::Of(world ? *world : World::Current());
    registry.Refresh();
    stats = FrameStats{};
    Backend& b = *backend;
    ++b.frame;
    b.frameLists.clear();
    for (const UIRegistry::Layer& layer : registry.Layers()) {
        detail::PlaneProjection projection;
        if (!layer.visible || !detail::MakeProjection(layer, projection)) {
            ++stats.layersHidden;
            continue;
        }
        ++stats.layersDrawn;
        DrawLayer(layer, registry.Nodes(), projection);
    }
    ImGui::Render();
    PublishLists();
}

bool UIDrawSystem::Shows(const UIRegistry::Node& node) {
    return node.alpha > 0.0f && (node.graphic || node.particles);
}

KeptLayer& UIDrawSystem::Backend::SlotFor(const void* canvas) {
    // The canvas's own slot if it has one; else one no layer used last frame; else a new one.
    KeptLayer* spare = nullptr;
    for (KeptLayer& slot : kept) {
        if (slot.canvas == canvas && slot.lastFrame != frame) return slot;
        if (!spare && slot.lastFrame + 1 < frame) spare = &slot;
    }
    if (!spare) {
        kept.emplace_back();
        spare = &kept.back();
        spare->list = IM_NEW(ImDrawList)(ImGui::GetDrawListSharedData());
    }
    spare->canvas = canvas;
    spare->valid = false;
    return *spare;
}

void UIDrawSystem::DrawLayer(const UIRegistry::Layer& layer, const std::vector<UIRegistry::Node>& nodes,
                             const detail::PlaneProjection& projection) {
    Backend& b = *backend;
    const ImTextureID texture = ImGui::GetIO().Fonts->TexID;
    Fingerprint f;
    detail::FingerprintProjection(projection, f);
    f.Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(texture)));
    int shown = 0;
    for (uint32_t i = layer.firstNode; i < layer.firstNode + layer.nodeCount; ++i) {
        if (!Shows(nodes[i])) continue;
        f.Add(static_cast<uint64_t>(i - layer.firstNode));
        detail::FingerprintNode(nodes[i], f);
        ++shown;
    }
    stats.nodesDrawn += shown;
    if (shown == 0) return;

    KeptLayer& slot = b.SlotFor(layer.canvas);
    slot.lastFrame = b.frame;
    ImDrawList& list = *slot.list;
    if (slot.valid && slot.fingerprint == f.Value()) {
        ++stats.canvasesReused;
    } else {
        list._ResetForNewFrame();
        list.PushTextureID(texture);
        list.PushClipRect(ImVec2(0.0f, 0.0f), ImGui::GetIO().DisplaySize, false);
        list._FringeScale = 1.0f / std::max(projection.pixelsPerUnit, 1e-3f);
        for (uint32_t i = layer.firstNode; i < layer.firstNode + layer.nodeCount; ++i) {
            if (Shows(nodes[i])) detail::DrawNode(b, list, nodes[i], projection);
        }
        list._FringeScale = 1.0f;
        slot.fingerprint = f.Value();
        slot.valid = true;
        slot.onScreen = detail::AnyOnScreen(list, ImGui::GetIO().DisplaySize);
        ++stats.canvasesRebuilt;
    }
    if (!slot.onScreen) return;
    b.frameLists.push_back(&list);
    stats.vertices += list.VtxBuffer.Size;
    stats.indices += list.IdxBuffer.Size;
}

void UIDrawSystem::PublishLists() {
    // The renderer draws ImGui's draw data: the canvases' lists join whatever ImGui drew itself,
    // before them. The array lives in the backend until the next frame replaces it.
    Backend& b = *backend;
    auto* viewport = static_cast<ImGuiViewportP*>(ImGui::GetMainViewport());
    ImDrawData& data = viewport->DrawDataP;
    if (!data.Valid) return;
    b.frameLists.insert(b.frameLists.begin(), data.CmdLists, data.CmdLists + data.CmdListsCount);
    data.CmdLists = b.frameLists.data();
    data.CmdListsCount = static_cast<int>(b.frameLists.size());
    data.TotalVtxCount = 0;
    data.TotalIdxCount = 0;
    for (const ImDrawList* list : b.frameLists) {
        data.TotalVtxCount += list->VtxBuffer.Size;
        data.TotalIdxCount += list->IdxBuffer.Size;
    }
}

// ---------------------------------------------------------------- [SECTION] Text
namespace detail {

bool AnyOnScreen(const ImDrawList& list, ImVec2 display) {
    float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
    for (const ImDrawVert& v : list.VtxBuffer) {
        x0 = std::min(x0, v.pos.x);
        y0 = std::min(y0, v.pos.y);
        x1 = std::max(x1, v.pos.x);
        y1 = std::max(y1, v.pos.y);
    }
    return x1 > 0.0f && y1 > 0.0f && x0 < display.x && y0 < display.y;
}

Vector2 LayoutText(const UIDrawSystem::Backend* backend, std::string_view text, float size, bool bold,
                   float wrapWidth, float lineSpacing, std::vector<TextLine>& lines) {
    lines.clear();
    if (text.empty() || size <= 0.0f) return {};
    const ImFont* font = backend ? (bold ? backend->bold : backend->regular) : nullptr;
    const float scale = font ? size / font->FontSize : 1.0f;
    auto measure = [&](const char* b, const char* e) {
        while (e > b && e[-1] == ' ') --e;  // trailing spaces do not count against the width
        if (font) return font->CalcTextSizeA(size, FLT_MAX, 0.0f, b, e).x;
        float glyphs = 0.0f;
        for (const char* p = b; p < e; ++p)
            glyphs += (static_cast<unsigned char>(*p) & 0xC0) != 0x80 ? 1.0f : 0.0f;
        return glyphs * size * kEstimatedGlyphWidth;
    };
    auto breakAt = [&](const char* b, const char* e) -> const char* {
        if (wrapWidth <= 0.0f) return e;
        if (font) return font->CalcWordWrapPositionA(scale, b, e, wrapWidth);
        const char* last = b;
        for (const char* p = b; p < e; ++p) {
            if (*p == ' ') {
                if (measure(b, p) > wrapWidth) return last == b ? p : last;
                last = p + 1;
            }
        }
        return measure(b, e) > wrapWidth && last != b ? last : e;
    };

    const char* s = text.data();
    const char* end = s + text.size();
    float width = 0.0f;
    while (true) {
        const char* paragraphEnd =
            static_cast<const char*>(std::memchr(s, '\n', static_cast<size_t>(end - s)));
        if (!paragraphEnd) paragraphEnd = end;
        const char* p = s;
        do {
            const char* cut = breakAt(p, paragraphEnd);
            if (cut <= p && p < paragraphEnd) {
                // A single word wider than the line: cut after its first character.
                cut = p + 1;
                while (cut < paragraphEnd && (static_cast<unsigned char>(*cut) & 0xC0) == 0x80) ++cut;
            }
            const float w = measure(p, cut);
            lines.push_back({p, cut, w});
            width = std::max(width, w);
            p = cut;
            while (wrapWidth > 0.0f && p < paragraphEnd && *p == ' ') ++p;
        } while (p < paragraphEnd);
        if (paragraphEnd == end) break;
        s = paragraphEnd + 1;
    }
    const float height = size * lineSpacing * static_cast<float>(lines.size() - 1) + size;
    return {width, height};
}

}  // namespace detail

Vector2 ui::MeasureText(std::string_view text, float fontSize, bool bold, float wrapWidth) {
    thread_local std::vector<TextLine> lines;
    return detail::LayoutText(UIDrawSystem::Backend::OfCurrentWorld(), text, fontSize, bold, wrapWidth, 1.0f,
                              lines);
}

// ---------------------------------------------------------------- [SECTION] Projection
namespace detail {

bool PlaneProjection::Project(Vector2 plane, Vector2& pixels) const {
    if (!world) {
        pixels = {plane.x * pixelsPerUnit, screenHeight - plane.y * pixelsPerUnit};
        return true;
    }
    const Vector3 d = cameraFromPlane.MultiplyPoint({plane.x, plane.y, 0.0f});
    const float z = std::max(d.z, nearClip);
    pixels = {(d.x / (z * tanHalfFov * aspect) + 1.0f) * 0.5f * screenWidth,
              (1.0f - d.y / (z * tanHalfFov)) * 0.5f * screenHeight};
    return d.z >= nearClip;
}

bool MakeProjection(const UIRegistry::Layer& layer, PlaneProjection& out) {
    out.screenWidth = static_cast<float>(Screen::Width());
    out.screenHeight = static_cast<float>(Screen::Height());
    out.world = layer.world;
    if (!layer.world) {
        out.pixelsPerUnit = Canvas::ScreenScaleFactor();
        return true;
    }
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    const Transform& eye = camera->GetTransform();
    const Matrix4 cameraFromWorld = Matrix4::TRS(eye.Position(), eye.Rotation(), Vector3::One()).Inverse();
    out.cameraFromPlane = cameraFromWorld * layer.root->GetTransform().LocalToWorldMatrix();
    out.tanHalfFov = std::tan(camera->VerticalFieldOfView() * math::kDeg2Rad * 0.5f);
    out.aspect = Screen::Aspect();
    out.nearClip = camera->nearClip;
    Vector2 a, b;
    if (!out.Project({0.0f, 0.0f}, a) || !out.Project({1.0f, 0.0f}, b)) return false;
    out.pixelsPerUnit = Distance(a, b);
    return true;
}

}  // namespace detail
}  // namespace engine
