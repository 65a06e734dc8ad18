// Layout groups: arrange the active children of an object (those without ignoreLayout), every
// layout pass, in the order of the children.
//
// HorizontalLayoutGroup places children left to right with `spacing` between them inside the
// padding. With controlChildWidth the group sets each child's width from its preferred size (see
// RectTransform::preferredWidth); childForceExpandWidth hands the space left over to the children
// in equal shares (their widths grow when the group controls them, their slots otherwise). The
// same pairs exist for the height, where the child fills or keeps its height. What is left over is
// placed by childAlignment.
// GridLayoutGroup places children in cells of cellSize, columnCount to a row, left to right then
// top to bottom; the block of cells is placed by childAlignment.
// fitWidthToContent / fitHeightToContent resize the group's own object to what its children need
// (a scroll view's content), which needs it anchored to a point on that axis.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

struct Padding {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;  // canvas units
};

class LayoutGroup : public UIBehaviour {
  public:
    enum class Alignment : uint8_t {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    Padding padding;
    Alignment childAlignment = Alignment::UpperLeft;
    bool fitWidthToContent = false;
    bool fitHeightToContent = false;

  protected:
    LayoutGroup() : UIBehaviour(Kind::Layout) {}

    // The size the arrangement needs, padding included (canvas units).
    virtual Vector2 ContentSize() = 0;
    // Sets the fields of the children from this object's laid-out rectangle.
    virtual void Arrange(const UIRect& rect) = 0;

    // The children a group arranges (kept in a member so a frame does not allocate).
    const std::vector<RectTransform*>& GatherChildren();
    // Horizontal / vertical share of leftover space for the alignment: 0 left/top .. 1 right/bottom.
    float AlignX() const;
    float AlignY() const;
    // Anchors the child to the parent's top left and puts its rectangle at (left, top) from the
    // parent's top left corner (y down), of size `size`.
    static void PlaceChild(RectTransform& child, const UIRect& parent, float left, float top, Vector2 size);
    static Vector2 PreferredSize(RectTransform& child) { return child.LayoutSize(); }

  private:
    friend class UIRegistry;
    void FitToContent(RectTransform& self, const UIRect& parentRect);
    std::vector<RectTransform*> children;
};

class HorizontalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0.0f;
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

  protected:
    Vector2 ContentSize() override;
    void Arrange(const UIRect& rect) override;
};

class GridLayoutGroup : public LayoutGroup {
  public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    int columnCount = 2;  // >= 1

  protected:
    Vector2 ContentSize() override;
    void Arrange(const UIRect& rect) override;
};

}  // namespace engine
