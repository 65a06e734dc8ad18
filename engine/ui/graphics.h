// Graphics: what a UI object shows. Image (a plain, rounded, round or ring shape, or an icon on a
// badge, with a horizontal, vertical or radial fill) and Label (text in DejaVu Sans).
//
// Only graphics catch the pointer, and only while raycastTarget is set (see pointer_router.h).
// Colours multiply with the tint of the selectable that drives them (pressed, disabled) and with
// the alpha of every CanvasGroup above.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

class Graphic : public UIBehaviour {
  public:
    enum class Type : uint8_t { Image, Label };

    Color color = Color::White();
    bool raycastTarget = true;

    Type GraphicType() const { return type_; }
    // The multiplier its selectable set in the last layout pass (white when none drives it).
    Color Tint() const { return tint_; }
    // Whether a point of the rectangle's canvas coordinates is on the graphic (round shapes
    // leave their corners to whatever is below).
    virtual bool HitTest(Vector2 canvasPoint, const UIRect& rect) const { return rect.Contains(canvasPoint); }

  protected:
    Graphic(Type type, bool raycastTargetByDefault)
        : UIBehaviour(Kind::Graphic), raycastTarget(raycastTargetByDefault), type_(type) {}

  private:
    friend class Selectable;
    friend class UIRegistry;
    Type type_;
    Color tint_ = Color::White();
};

class Image : public Graphic {
  public:
    enum class Shape : uint8_t { Rectangle, RoundedRectangle, Circle, Ring };
    // Horizontal: from the Left or Right edge; Vertical: from the Bottom or Top edge; Radial360:
    // a sweep around the centre starting at the Top, Right, Bottom or Left.
    enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };
    enum class Origin : uint8_t { Left, Right, Top, Bottom };

    Image() : Graphic(Type::Image, true) {}

    Shape shape = Shape::Rectangle;
    float cornerRadius = 24.0f;   // canvas units, RoundedRectangle (limited to half the shorter side)
    float ringThickness = 14.0f;  // canvas units, Ring
    // An icon instead of the shape: a round badge of `color` with the pictogram in the sprite's tint.
    Sprite sprite;
    float fillAmount = 1.0f;  // 0..1 of the shape shown
    FillMethod fillMethod = FillMethod::Horizontal;
    Origin fillOrigin = Origin::Left;
    bool fillClockwise = true;  // Radial360 only
    // A border drawn over the shape; 0 = none.
    float outlineWidth = 0.0f;  // canvas units
    Color outlineColor = Color::Black();

    bool HitTest(Vector2 canvasPoint, const UIRect& rect) const override;
    // The shape actually drawn: a sprite with a badge draws a circle.
    Shape EffectiveShape() const { return sprite.IsSet() ? Shape::Circle : shape; }
};

class Label : public Graphic {
  public:
    enum class Align : uint8_t { Left, Center, Right };
    enum class VerticalAlign : uint8_t { Top, Middle, Bottom };

    // Text does not catch the pointer unless asked: a label over the scene must not eat touches.
    Label() : Graphic(Type::Label, false) {}

    std::string text;
    float fontSize = 32.0f;  // reference pixels (canvas units)
    Align alignment = Align::Center;
    VerticalAlign verticalAlignment = VerticalAlign::Middle;
    bool wrap = false;  // break lines at spaces to the rectangle's width
    bool bold = false;
    bool shrinkToFit = false;  // a smaller size (down to kMinShrink of fontSize) when it would overflow
    float lineSpacing = 1.0f;  // line height as a multiple of the font size
    static constexpr float kMinShrink = 0.35f;

    // Width and height of the text at fontSize, in canvas units (wrapped to the last laid-out width
    // when wrap is set). Measured with the real font when a UI draw system exists, else estimated.
    Vector2 MeasuredSize() const;
};

namespace ui {
// Size of `text` in canvas units at `fontSize`; lines break at '\n' and, when wrapWidth > 0, at
// spaces to fit it. Uses the current world's fonts; without them an estimate (0.55 em a glyph).
Vector2 MeasureText(std::string_view text, float fontSize, bool bold = false, float wrapWidth = 0.0f);
}  // namespace ui

}  // namespace engine
