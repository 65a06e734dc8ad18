/*
 * Turns a group's child list into anchor, size and position fields. ContentSize adds up what the
 * children need, and FitToContent writes that to the group's own sizeDelta; Arrange divides a
 * given rectangle and writes each child through PlaceChild. Both gather the children again into
 * the same member vector, so a list from an earlier call changes with the next one. Offsets run
 * right and down from the parent's top left corner until PlaceChild flips y.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

namespace engine {

// ---------------------------------------------------------------- LayoutGroup
const std::vector<RectTransform*>& LayoutGroup::GatherChildren() {
    children.clear();
    for (Transform* t : GetTransform().Children()) {
        GameObject& object = t->GetGameObject();
        // Skipped children take no slot and no spacing, so their siblings close up.
        if (!object.ActiveSelf() || object.IsDestroyRequested()) continue;
        RectTransform* rect = object.GetComponent<RectTransform>();
        if (rect && !rect->ignoreLayout) children.push_back(rect);
    }
    return children;
}

float LayoutGroup::AlignX() const {
    // Relies on the order of Alignment, three to a row: MiddleRight is 5, so 5 % 3 = 2 gives 1.0
    // here and 5 / 3 = 1 gives 0.5 in AlignY.
    return static_cast<float>(static_cast<int>(childAlignment) % 3) * 0.5f;
}

float LayoutGroup::AlignY() const {
    return static_cast<float>(static_cast<int>(childAlignment) / 3) * 0.5f;
}

void LayoutGroup::PlaceChild(RectTransform& child, const UIRect& parent, float left, float top,
                             Vector2 size) {
    (void)parent;  // the anchors make the position relative to the parent's top left corner
    // With both anchors on one point, sizeDelta is the child's whole size, whatever the parent
    // measures.
    child.anchorMin = child.anchorMax = {0.0f, 1.0f};
    child.sizeDelta = size;
    // This is where the pivot goes, y up: a 100 by 40 child with a centred pivot at left 10, top
    // 20 gets (60, -40).
    child.anchoredPosition = {left + size.x * child.pivot.x, -(top + size.y * (1.0f - child.pivot.y))};
}

void LayoutGroup::FitToContent(RectTransform& self, const UIRect& parentRect) {
    const Vector2 need = ContentSize();
    // With stretched anchors the anchors' span is part of the size: take it off.
    if (fitWidthToContent) {
        // For example, anchors 0 to 1 in a parent 300 wide with a need of 500 store 200; point
        // anchors store 500.
        self.sizeDelta.x = need.x - parentRect.width * (self.anchorMax.x - self.anchorMin.x);
    }
    if (fitHeightToContent) {
        self.sizeDelta.y = need.y - parentRect.height * (self.anchorMax.y - self.anchorMin.y);
    }
}

// ---------------------------------------------------------------- HorizontalLayoutGroup
namespace {
float ChildWidth(RectTransform& child, bool controlled, Vector2 preferred) {
    return controlled ? preferred.x : child.sizeDelta.x;
}
}  // namespace

Vector2 HorizontalLayoutGroup::ContentSize() {
    const auto& kids = GatherChildren();
    float width = 0.0f, height = 0.0f;
    for (RectTransform* child : kids) {
        const Vector2 preferred =
            (controlChildWidth || controlChildHeight) ? PreferredSize(*child) : child->sizeDelta;
        width += ChildWidth(*child, controlChildWidth, preferred);
        height = std::max(height, controlChildHeight ? preferred.y : child->sizeDelta.y);
    }
    // The guard matters: size() is unsigned, so an empty list would wrap around to a huge gap
    // count.
    if (!kids.empty()) width += spacing * static_cast<float>(kids.size() - 1);
    return {width + padding.left + padding.right, height + padding.top + padding.bottom};
}

void HorizontalLayoutGroup::Arrange(const UIRect& rect) {
    const auto& kids = GatherChildren();
    if (kids.empty()) return;
    const bool needPreferred = controlChildWidth || controlChildHeight;
    const float innerWidth = rect.width - padding.left - padding.right;
    const float innerHeight = rect.height - padding.top - padding.bottom;
    float total = spacing * static_cast<float>(kids.size() - 1);
    for (RectTransform* child : kids) {
        const Vector2 preferred = needPreferred ? PreferredSize(*child) : child->sizeDelta;
        total += ChildWidth(*child, controlChildWidth, preferred);
    }
    // A row wider than the space gets no leftover, so it starts at the left padding and overflows
    // on the right under any alignment.
    const float leftover = std::max(0.0f, innerWidth - total);
    const float share = childForceExpandWidth ? leftover / static_cast<float>(kids.size()) : 0.0f;
    float x = padding.left + (childForceExpandWidth ? 0.0f : leftover * AlignX());
    for (RectTransform* child : kids) {
        const Vector2 preferred = needPreferred ? PreferredSize(*child) : child->sizeDelta;
        const float own = ChildWidth(*child, controlChildWidth, preferred);
        const float slot = own + share;
        // With 300 inside, two 100-wide children and spacing 20, leftover is 80 and share 40, so
        // each slot is 140. A controlled child becomes 140 wide; otherwise it stays 100 and AlignX
        // places it within the slot.
        const float width = controlChildWidth ? slot : own;
        float height = child->sizeDelta.y;
        // childForceExpandHeight has an effect only while the group controls the height.
        if (controlChildHeight) height = childForceExpandHeight ? innerHeight : preferred.y;
        const float left = x + (slot - width) * AlignX();
        // Not clamped, unlike the width: a child that is too tall and centred sticks out equally
        // above and below.
        const float top = padding.top + (innerHeight - height) * AlignY();
        PlaceChild(*child, rect, left, top, {width, height});
        x += slot + spacing;
    }
}

// ---------------------------------------------------------------- GridLayoutGroup
namespace {
struct GridBlock {
    int columns = 0, rows = 0;
    Vector2 size;
};
GridBlock Block(size_t count, int columnCount, Vector2 cell, Vector2 spacing) {
    GridBlock b;
    // Zero columns and rows would otherwise count -1 gaps and give a negative size.
    if (count == 0) return b;
    const int n = static_cast<int>(count);
    b.columns = std::min(n, std::max(1, columnCount));
    // Rounds up: 7 children in 3 columns make (7 + 2) / 3 = 3 rows.
    b.rows = (n + std::max(1, columnCount) - 1) / std::max(1, columnCount);
    b.size = {static_cast<float>(b.columns) * cell.x + static_cast<float>(b.columns - 1) * spacing.x,
              static_cast<float>(b.rows) * cell.y + static_cast<float>(b.rows - 1) * spacing.y};
    return b;
}
}  // namespace

Vector2 GridLayoutGroup::ContentSize() {
    const GridBlock b = Block(GatherChildren().size(), columnCount, cellSize, spacing);
    return {b.size.x + padding.left + padding.right, b.size.y + padding.top + padding.bottom};
}

void GridLayoutGroup::Arrange(const UIRect& rect) {
    const auto& kids = GatherChildren();
    if (kids.empty()) return;
    const int columns = std::max(1, columnCount);
    const GridBlock b = Block(kids.size(), columns, cellSize, spacing);
    const float innerWidth = rect.width - padding.left - padding.right;
    const float innerHeight = rect.height - padding.top - padding.bottom;
    const float startX = padding.left + std::max(0.0f, innerWidth - b.size.x) * AlignX();
    const float startY = padding.top + std::max(0.0f, innerHeight - b.size.y) * AlignY();
    for (size_t i = 0; i < kids.size(); ++i) {
        // Wraps at the configured column count, which also holds when a short single row makes the
        // block narrower. With 3 columns, child 4 lands in column 1, row 1.
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        PlaceChild(*kids[i], rect, startX + static_cast<float>(column) * (cellSize.x + spacing.x),
                   startY + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize);
    }
}

}  // namespace engine
