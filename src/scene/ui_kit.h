// The widget builders the scenes' screens are made of: canvases, rectangles, images, labels,
// buttons, bars and two-position switches, on the 1920x1080 reference canvas (origin bottom left,
// y up). Widgets that a component field refers to are named "Type.field" by the callers, so
// scripted play reaches them by their field names.
//
// Decorative graphics do not catch the pointer (raycast off): a finger that lands on the top bar
// or a label still reaches the touch panels and the world below. Only buttons and panel
// backdrops block it.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/scene_graph.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"

namespace game::scene::ui {

using engine::Color;
using engine::Vector2;

// Anchor points of a parent rectangle (fractions).
inline constexpr Vector2 kTopLeft{0.0f, 1.0f};
inline constexpr Vector2 kTop{0.5f, 1.0f};
inline constexpr Vector2 kTopRight{1.0f, 1.0f};
inline constexpr Vector2 kLeft{0.0f, 0.5f};
inline constexpr Vector2 kCenter{0.5f, 0.5f};
inline constexpr Vector2 kRight{1.0f, 0.5f};
inline constexpr Vector2 kBottomLeft{0.0f, 0.0f};
inline constexpr Vector2 kBottom{0.5f, 0.0f};
inline constexpr Vector2 kBottomRight{1.0f, 0.0f};

// LOOK: panel text at least 24 reference pixels.
inline constexpr float kBodyText = 36.0f;
inline constexpr float kTitleText = 56.0f;
inline constexpr float kCardRadius = 36.0f;

// A screen canvas on its own object under `parent` (a plain object or none).
engine::RectTransform* ScreenCanvas(std::string name, engine::Transform* parent, int sortOrder);
// A world canvas `size` canvas units across (100 units = 1 metre), placed by its transform.
// It shows only while seen from its front, within `visibleWithin` metres and with no wall between
// (WorldLabelVisibility).
engine::RectTransform* WorldCanvas(std::string name, engine::Transform* parent, engine::Vector3 localPosition,
                                   engine::Vector3 localEuler, Vector2 size, float visibleWithin = 12.0f);

// A rectangle anchored at one point of its parent, its pivot on that point.
engine::RectTransform* Node(std::string name, engine::RectTransform* parent, Vector2 anchor, Vector2 position,
                            Vector2 size);
// A rectangle filling its parent, `inset` units in from each edge.
engine::RectTransform* Fill(std::string name, engine::RectTransform* parent, float inset = 0.0f);

engine::Image* AddImage(engine::RectTransform& rect, Color color,
                        engine::Image::Shape shape = engine::Image::Shape::Rectangle,
                        bool catchesPointer = false);
engine::Image* AddRounded(engine::RectTransform& rect, Color color, float radius,
                          bool catchesPointer = false);
// A code-drawn icon on a round badge of `badge` colour (Color::Clear() for the pictogram alone).
engine::Image* AddIcon(engine::RectTransform& rect, const std::string& icon, Color ink, Color badge);
engine::Label* AddLabel(engine::RectTransform& rect, std::string text, float fontSize, Color color,
                        engine::Label::Align align = engine::Label::Align::Center, bool bold = false);
// A label on its own child filling `parent`.
engine::Label* TextChild(std::string name, engine::RectTransform* parent, std::string text, float fontSize,
                         Color color, engine::Label::Align align = engine::Label::Align::Center,
                         bool bold = false);

// A rounded button with a centred caption (empty: none) and an optional icon at its left.
engine::Button* MakeButton(std::string name, engine::RectTransform* parent, Vector2 anchor, Vector2 position,
                           Vector2 size, Color color, const std::string& caption,
                           const std::string& icon = {});
// A round icon button.
engine::Button* IconButton(std::string name, engine::RectTransform* parent, Vector2 anchor, Vector2 position,
                           float diameter, const std::string& icon, Color ink, Color badge);

// A horizontal bar: a rounded track with a fill image child whose fill amount shows the value.
struct Bar {
    engine::RectTransform* track = nullptr;
    engine::Image* fill = nullptr;
};
Bar MakeBar(std::string trackName, std::string fillName, engine::RectTransform* parent, Vector2 anchor,
            Vector2 position, Vector2 size, Color trackColor, Color fillColor, float fillAmount);

// A two-position switch drawn as a slider (0 off, 1 on): a track, a fill and a round handle. The
// slider's graphics let the pointer through, so a tap lands on the row button around it.
engine::Slider* MakeSwitch(std::string name, engine::RectTransform* parent, Vector2 anchor, Vector2 position,
                           Vector2 size);

// A full-screen dimmed backdrop that blocks the pointer (panels sit on it).
engine::Image* Backdrop(engine::RectTransform& rect);
// A rounded card centred in `parent`.
engine::RectTransform* Card(std::string name, engine::RectTransform* parent, Vector2 size);

}  // namespace game::scene::ui
