// An icon painter that paints nothing: it counts the primitives an icon asks for and how far they
// reach from the centre of the unit square, strokes included, so tests can prove a pictogram stays
// inside its badge.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/ui/icons.h"

namespace test_support {

class ReachPainter final : public engine::IconPainter {
  public:
    int primitives = 0;
    float reach = 0.0f;
    void SetInk(Ink) override {}
    void Line(engine::Vector2 a, engine::Vector2 b) override {
        const engine::Vector2 p[2] = {a, b};
        Polyline(p, 2, false);
    }
    void Polyline(const engine::Vector2* p, int n, bool) override {
        ++primitives;
        for (int i = 0; i < n; ++i) Reach(p[i], kStrokeWidth * 0.5f);
    }
    void Circle(engine::Vector2 c, float r) override { Count(c, r + kStrokeWidth * 0.5f); }
    void Disc(engine::Vector2 c, float r) override { Count(c, r); }
    void Arc(engine::Vector2 c, float r, float, float) override { Count(c, r + kStrokeWidth * 0.5f); }
    void Box(engine::Vector2 a, engine::Vector2 b, float) override {
        Count(a, kStrokeWidth * 0.5f);
        Reach(b, kStrokeWidth * 0.5f);
    }
    void FilledBox(engine::Vector2 a, engine::Vector2 b, float) override {
        Count(a, 0.0f);
        Reach(b, 0.0f);
    }
    void ConvexFill(const engine::Vector2* p, int n) override {
        ++primitives;
        for (int i = 0; i < n; ++i) Reach(p[i], 0.0f);
    }

  private:
    void Count(engine::Vector2 c, float r) {
        ++primitives;
        Reach(c, r);
    }
    void Reach(engine::Vector2 p, float r) {
        reach = std::max({reach, std::fabs(p.x) + r, std::fabs(p.y) + r});
    }
};

}  // namespace test_support
