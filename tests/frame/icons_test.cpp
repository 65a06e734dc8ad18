// The game's icons: every pictogram the game names is registered and paints inside its square.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/icons.h"
#include "frame/game_icons.h"

using namespace engine;

namespace {

// Counts primitives and how far they reach from the centre of the unit square.
class ReachPainter final : public IconPainter {
  public:
    int primitives = 0;
    // Largest absolute x or y touched so far. It starts at 0, so an icon that draws nothing would
    // pass the limit on reach alone; the test therefore checks primitives as well.
    float reach = 0.0f;
    void SetInk(Ink) override {}
    // Goes through Polyline, so a line counts as one primitive and both its ends get the half
    // stroke.
    void Line(Vector2 a, Vector2 b) override {
        const Vector2 p[2] = {a, b};
        Polyline(p, 2, false);
    }
    void Polyline(const Vector2* p, int n, bool) override {
        ++primitives;
        for (int i = 0; i < n; ++i) Reach(p[i], kStrokeWidth * 0.5f);
    }
    void Circle(Vector2 c, float r) override { Count(c, r + kStrokeWidth * 0.5f); }
    void Disc(Vector2 c, float r) override { Count(c, r); }
    // The angles are ignored and the full circle is measured, so an arc may be charged with more
    // reach than it draws.
    void Arc(Vector2 c, float r, float, float) override { Count(c, r + kStrokeWidth * 0.5f); }
    // Two opposite corners hold the extreme x and y. Only the first goes through Count, which
    // keeps a box at one primitive.
    void Box(Vector2 a, Vector2 b, float) override {
        Count(a, kStrokeWidth * 0.5f);
        Reach(b, kStrokeWidth * 0.5f);
    }
    void FilledBox(Vector2 a, Vector2 b, float) override {
        Count(a, 0.0f);
        Reach(b, 0.0f);
    }
    void ConvexFill(const Vector2* p, int n) override {
        ++primitives;
        for (int i = 0; i < n; ++i) Reach(p[i], 0.0f);
    }

  private:
    void Count(Vector2 c, float r) {
        ++primitives;
        Reach(c, r);
    }
    // Measured per axis, not as a distance: the point (0.9, 0.9) reaches 0.9 and fits the square
    // from -1 to 1.
    void Reach(Vector2 p, float r) { reach = std::max({reach, std::fabs(p.x) + r, std::fabs(p.y) + r}); }
};

}  // namespace

TEST(GameIcons, EveryPictogramTheGameUsesIsRegisteredAndStaysInsideItsSquare) {
    game::RegisterGameIcons();
    const char* const kNames[] = {
        "hand",  "tray",      "plate",   "pan",      "pot",    "bell",   "broom",   "sign",      "box",
        "cart",  "computer",  "cash",    "card",     "coin",   "star",   "energy",  "gear",      "close",
        "check", "arrow",     "trash",   "sink",     "chef",   "waiter", "cashier", "stocker",   "clock",
        "steak", "pasta",     "parsley", "mushroom", "tomato", "lock",   "door",    "joystick",  "music",
        "sound", "vibration", "plus",    "minus",    "table",  "chair",  "plant",   "money-bag", "calendar"};
    for (const char* name : kNames) {
        EXPECT_TRUE(ui::HasIcon(name)) << name;
        // A new painter for each name, because reach only grows.
        ReachPainter painter;
        EXPECT_TRUE(ui::PaintIcon(name, painter)) << name;
        EXPECT_GT(painter.primitives, 0) << name << " paints nothing";
        EXPECT_LE(painter.reach, 1.0f) << name << " leaves its square";
    }
}
