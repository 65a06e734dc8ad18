// The drawing backend's own types, shared by ui_draw_system.cpp and ui_draw_graphics.cpp only.
// ImGui types are named here, never included: the game never sees this file.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/fill_geometry.h"
#include "engine/ui/ui_draw_system.h"
#include "engine/ui/ui_registry.h"

struct ImGuiContext;
struct ImFont;
struct ImDrawList;

namespace engine {

struct TextLine {
    const char* begin = nullptr;
    const char* end = nullptr;
    float width = 0.0f;  // canvas units
};

// Rationale for kept geometry: most canvases show the same thing frame after frame, and building
// their shapes and text again (arcs, anti-aliased fringes, glyph quads, the projection of every
// vertex) is most of the UI's cost on the CPU. Each layer draws into a draw list of its own, kept
// between frames with a fingerprint of everything its drawing reads (the projection, and per node
// the rectangle, the maps, the clip, the alpha and the graphic's fields). A layer whose fingerprint
// did not change hands the renderer last frame's list as it stands; any change, however small
// (a fill amount, one letter, a tint), draws the whole layer again. A slot is found by its canvas
// only as a hint: reuse is decided by the fingerprint alone, so a new canvas at a freed canvas's
// address cannot show the old one's picture.
struct KeptLayer {
    const void* canvas = nullptr;
    uint64_t fingerprint = 0;
    bool valid = false;
    uint64_t lastFrame = 0;  // the backend's frame count when the layer was last shown
    ImDrawList* list = nullptr;
    // Some of the geometry lies on the screen: a panel slid wholly off it (a banner waiting above
    // the top edge) is not handed to the GL, which would transform and clip every triangle of it.
    bool onScreen = true;
};

// 64-bit fingerprint of the values a drawing reads (floats by their bits).
class Fingerprint {
  public:
    void Add(uint64_t v) {
        hash ^= v + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
        hash *= 0xFF51AFD7ED558CCDull;
    }
    void Add(float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        Add(static_cast<uint64_t>(bits));
    }
    void Add(bool v) { Add(static_cast<uint64_t>(v ? 1 : 2)); }
    void Add(std::string_view text) {
        Add(static_cast<uint64_t>(text.size()));
        for (const char c : text) Add(static_cast<uint64_t>(static_cast<unsigned char>(c)));
    }
    void Add(Vector2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(Color c) {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    void Add(const UIRect& r) {
        Add(r.x);
        Add(r.y);
        Add(r.width);
        Add(r.height);
    }
    void Add(const Affine2& m) {
        for (const float v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) Add(v);
    }
    uint64_t Value() const { return hash; }

  private:
    uint64_t hash = 0xCBF29CE484222325ull;
};

struct UIDrawSystem::Backend {
    ImGuiContext* context = nullptr;
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;  // the regular font when the bold one is missing
    bool fallback = false;
    ui::FillGeometry fill;        // scratch for shapes
    std::vector<TextLine> lines;  // scratch for text
    std::vector<Vector2> points;  // scratch for strokes
    // Screen pixels a canvas unit of the node being drawn covers: curves take the segments that
    // size needs.
    float pixelsPerUnit = 1.0f;
    std::vector<KeptLayer> kept;          // one per canvas layer seen lately
    std::vector<ImDrawList*> frameLists;  // this frame's lists in drawing order (ImGui's own first)
    uint64_t frame = 0;

    // The kept slot for a layer of `canvas` this frame (a fresh or freed one, invalid, if none).
    KeptLayer& SlotFor(const void* canvas);

    // The backend of the current world's draw system, or null.
    static Backend* OfCurrentWorld();
};

namespace detail {

// How one layer's canvas plane maps to window pixels.
struct PlaneProjection {
    bool world = false;
    float pixelsPerUnit = 1.0f;  // exact on screen canvases; near the pivot on world canvases
    float screenWidth = 0.0f, screenHeight = 0.0f;
    Matrix4 cameraFromPlane;  // world canvases: camera space (left-handed, +z ahead) of a plane point
    float tanHalfFov = 1.0f, aspect = 1.0f, nearClip = 0.05f;
    // False when the point is behind the camera's near plane.
    bool Project(Vector2 plane, Vector2& pixels) const;
};

// Sets up the projection of a layer; false when it cannot be drawn.
bool MakeProjection(const UIRegistry::Layer& layer, PlaneProjection& out);

void DrawNode(UIDrawSystem::Backend& backend, ImDrawList& list, const UIRegistry::Node& node,
              const PlaneProjection& projection);
// Adds to `f` everything DrawNode reads of the node; a new input to DrawNode belongs here too.
void FingerprintNode(const UIRegistry::Node& node, Fingerprint& f);
// Adds the projection's inputs.
void FingerprintProjection(const PlaneProjection& projection, Fingerprint& f);
// Whether some of the list's geometry overlaps the display (pixels, from the top left).
bool AnyOnScreen(const ImDrawList& list, ImVec2 display);

// Breaks `text` into lines (at '\n', and at spaces to fit wrapWidth when > 0) and measures them
// at `size` canvas units. Without a backend the widths are estimated. Returns the block's size.
Vector2 LayoutText(const UIDrawSystem::Backend* backend, std::string_view text, float size, bool bold,
                   float wrapWidth, float lineSpacing, std::vector<TextLine>& lines);

}  // namespace detail
}  // namespace engine
