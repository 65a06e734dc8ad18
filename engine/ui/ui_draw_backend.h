// The drawing backend's own types, shared by ui_draw_system.cpp and ui_draw_graphics.cpp only.
// ImGui types are named here, never included: the game never sees this file.
#pragma once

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

struct UIDrawSystem::Backend {
    ImGuiContext* context = nullptr;
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;  // the regular font when the bold one is missing
    bool fallback = false;
    ui::FillGeometry fill;        // scratch for shapes
    std::vector<TextLine> lines;  // scratch for text
    std::vector<Vector2> points;  // scratch for strokes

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

// Breaks `text` into lines (at '\n', and at spaces to fit wrapWidth when > 0) and measures them
// at `size` canvas units. Without a backend the widths are estimated. Returns the block's size.
Vector2 LayoutText(const UIDrawSystem::Backend* backend, std::string_view text, float size, bool bold,
                   float wrapWidth, float lineSpacing, std::vector<TextLine>& lines);

}  // namespace detail
}  // namespace engine
