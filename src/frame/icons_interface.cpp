// The game's icons: controls, settings, money and time.
#include <cmath>

#include "frame/game_icons.h"
#include "frame/icon_shapes.h"

namespace game::icons {
namespace {

using Ink = IconPainter::Ink;

void Close(IconPainter& p) {
    p.Line({-0.52f, -0.52f}, {0.52f, 0.52f});
    p.Line({-0.52f, 0.52f}, {0.52f, -0.52f});
}

void Check(IconPainter& p) {
    p.Polyline({{-0.6f, 0.0f}, {-0.15f, -0.45f}, {0.65f, 0.45f}});
}

// The shaft stops at 0.6, just short of the head's tip at 0.62, so its end stays within the point.
void Arrow(IconPainter& p) {
    p.Line({-0.65f, 0.0f}, {0.6f, 0.0f});
    p.Polyline({{0.18f, 0.42f}, {0.62f, 0.0f}, {0.18f, -0.42f}});
}

void Plus(IconPainter& p) {
    p.Line({-0.58f, 0.0f}, {0.58f, 0.0f});
    p.Line({0.0f, -0.58f}, {0.0f, 0.58f});
}

void Minus(IconPainter& p) {
    p.Line({-0.58f, 0.0f}, {0.58f, 0.0f});
}

void Star(IconPainter& p) {
    // Five points around a pentagon: each point a triangle, the middle one convex piece.
    constexpr float kOuter = 0.88f, kInner = 0.36f;
    // A whole star is not convex and cannot go to ConvexFill in one piece, so it is split into a
    // pentagon and five tips. The inner corners sit halfway between the tips: inner[0] is at 126
    // degrees, between the tips at 90 and 162.
    Vector2 inner[5];
    for (int i = 0; i < 5; ++i) {
        const float a = (90.0f + 36.0f + 72.0f * static_cast<float>(i)) * math::kDeg2Rad;
        inner[i] = {kInner * std::cos(a), kInner * std::sin(a)};
    }
    p.ConvexFill(inner, 5);
    for (int i = 0; i < 5; ++i) {
        const float a = (90.0f + 72.0f * static_cast<float>(i)) * math::kDeg2Rad;
        // Tip i stands on the inner corners either side of it; (i + 4) % 5 is i - 1 with
        // wrap-around. Tip 0 at 90 degrees uses inner[4] (414, that is 54 degrees) and inner[0]
        // (126 degrees).
        p.ConvexFill({inner[(i + 4) % 5], {kOuter * std::cos(a), kOuter * std::sin(a)}, inner[i]});
    }
}

// The second triangle is the first turned half a circle about the origin. They overlap between y
// -0.08 and 0.08, which joins them into one bolt; change both together to keep the symmetry.
void Energy(IconPainter& p) {
    p.ConvexFill({{0.28f, 0.9f}, {-0.48f, -0.08f}, {0.1f, -0.08f}});
    p.ConvexFill({{-0.1f, 0.08f}, {0.48f, 0.08f}, {-0.28f, -0.9f}});
}

void Gear(IconPainter& p) {
    // Teeth start at 0.45, well inside the 0.62 disc, so no gap shows at their roots and 0.26 of
    // each stands out.
    for (int i = 0; i < 8; ++i) RadialTooth(p, 45.0f * static_cast<float>(i), 0.45f, 0.88f, 0.14f);
    p.Disc({0.0f, 0.0f}, 0.62f);
    // The hole has to come after the teeth and disc it cuts through. The ink stays on Cutout
    // afterwards, so a solid part added below needs SetInk(Ink::Main) first.
    p.SetInk(Ink::Cutout);
    p.Disc({0.0f, 0.0f}, 0.24f);
}

void Lock(IconPainter& p) {
    // The half-circle ends at y 0.12, exactly the top edge of the body, so the two must move
    // together.
    p.Arc({0.0f, 0.12f}, 0.34f, 0.0f, 180.0f);
    p.FilledBox({-0.56f, -0.78f}, {0.56f, 0.12f}, 0.12f);
    p.SetInk(Ink::Cutout);
    p.Disc({0.0f, -0.24f}, 0.12f);
    p.Line({0.0f, -0.26f}, {0.0f, -0.5f});
}

// The long hand points up and the short one right, so the clock reads three.
void Clock(IconPainter& p) {
    p.Circle({0.0f, 0.0f}, 0.78f);
    p.Line({0.0f, 0.0f}, {0.0f, 0.48f});
    p.Line({0.0f, 0.0f}, {0.34f, 0.0f});
}

void Calendar(IconPainter& p) {
    p.Box({-0.75f, -0.75f}, {0.75f, 0.58f}, 0.12f);
    p.Line({-0.75f, 0.22f}, {0.75f, 0.22f});
    p.Line({-0.35f, 0.45f}, {-0.35f, 0.82f});
    p.Line({0.35f, 0.45f}, {0.35f, 0.82f});
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Columns fall at x -0.38, 0 and 0.38, rows at y -0.1 and -0.45; the lowest dots reach
            // -0.53, clear of the frame's bottom at -0.75.
            p.Disc({-0.38f + 0.38f * static_cast<float>(column), -0.1f - 0.35f * static_cast<float>(row)},
                   0.08f);
        }
    }
}

void Music(IconPainter& p) {
    p.Line({0.3f, -0.45f}, {0.3f, 0.75f});
    p.Polyline({{0.3f, 0.75f}, {0.7f, 0.5f}, {0.7f, 0.3f}});
    // The head is placed left of the stem but wide enough (right edge at 0.34) to cover the stem's
    // foot at x 0.3.
    p.Disc({0.04f, -0.5f}, 0.3f);
}

void Sound(IconPainter& p) {
    p.FilledBox({-0.78f, -0.24f}, {-0.36f, 0.24f}, 0.04f);
    // The cone starts at x -0.42, inside the box that ends at -0.36, so the two solids merge
    // without a seam.
    p.ConvexFill({{-0.42f, 0.24f}, {0.0f, 0.6f}, {0.0f, -0.6f}, {-0.42f, -0.24f}});
    p.Arc({0.0f, 0.0f}, 0.38f, -40.0f, 40.0f);
    p.Arc({0.0f, 0.0f}, 0.7f, -45.0f, 45.0f);
}

void Vibration(IconPainter& p) {
    p.Box({-0.3f, -0.68f}, {0.3f, 0.68f}, 0.12f);
    p.Polyline({{-0.55f, 0.4f}, {-0.72f, 0.2f}, {-0.55f, 0.0f}, {-0.72f, -0.2f}, {-0.55f, -0.4f}});
    p.Polyline({{0.55f, 0.4f}, {0.72f, 0.2f}, {0.55f, 0.0f}, {0.72f, -0.2f}, {0.55f, -0.4f}});
}

void Joystick(IconPainter& p) {
    p.FilledBox({-0.7f, -0.8f}, {0.7f, -0.45f}, 0.15f);
    // The stick runs up to 0.25 while the ball's lower edge is at 0.12, which hides its end inside
    // the ball.
    p.Line({0.0f, -0.45f}, {0.0f, 0.25f});
    p.Disc({0.0f, 0.42f}, 0.3f);
}

void Hand(IconPainter& p) {
    p.FilledBox({-0.45f, -0.78f}, {0.42f, 0.05f}, 0.25f);
    const float x[4] = {-0.33f, -0.11f, 0.11f, 0.32f};
    const float top[4] = {0.6f, 0.78f, 0.74f, 0.52f};
    // Fingers start at -0.1, below the palm's top at 0.05, so they grow out of it. Each is 0.17
    // wide on centres 0.21 to 0.22 apart, leaving slits of 0.04 to 0.05; wider fingers would soon
    // close them.
    for (int i = 0; i < 4; ++i) p.FilledBox({x[i] - 0.085f, -0.1f}, {x[i] + 0.085f, top[i]}, 0.085f);
    p.Line({-0.42f, -0.28f}, {-0.76f, 0.12f});
}

void Coin(IconPainter& p) {
    p.Disc({0.0f, 0.0f}, 0.8f);
    p.SetInk(Ink::Cutout);
    p.Circle({0.0f, 0.0f}, 0.55f);
    p.Line({0.0f, -0.25f}, {0.0f, 0.25f});
}

void Cash(IconPainter& p) {
    p.Box({-0.85f, -0.45f}, {0.85f, 0.45f}, 0.1f);
    p.Circle({0.0f, 0.0f}, 0.2f);
    p.Disc({-0.58f, 0.0f}, 0.07f);
    p.Disc({0.58f, 0.0f}, 0.07f);
}

void Card(IconPainter& p) {
    p.FilledBox({-0.85f, -0.55f}, {0.85f, 0.55f}, 0.12f);
    p.SetInk(Ink::Cutout);
    // The stripe spans the card's full width, so it parts the card into two solid bands rather
    // than leaving a slot.
    p.FilledBox({-0.85f, 0.14f}, {0.85f, 0.34f}, 0.0f);
    p.Line({-0.58f, -0.25f}, {-0.12f, -0.25f});
}

void MoneyBag(IconPainter& p) {
    p.Disc({0.0f, -0.28f}, 0.6f);
    // The neck narrows to 0.15 either side at y 0.5 and flares again above. That outline is not
    // convex, so it takes two pieces sharing the edge at 0.5.
    p.ConvexFill({{-0.26f, 0.28f}, {0.26f, 0.28f}, {0.15f, 0.5f}, {-0.15f, 0.5f}});
    p.ConvexFill({{-0.38f, 0.78f}, {0.38f, 0.78f}, {0.15f, 0.5f}, {-0.15f, 0.5f}});
    p.SetInk(Ink::Cutout);
    // At y 0.36 the neck is 0.22 wide to each side, so this cut runs right across it as the tie.
    p.Line({-0.22f, 0.36f}, {0.22f, 0.36f});
    p.Line({0.0f, -0.55f}, {0.0f, 0.0f});
}

void Computer(IconPainter& p) {
    p.Box({-0.8f, -0.3f}, {0.8f, 0.65f}, 0.08f);
    p.Line({0.0f, -0.3f}, {0.0f, -0.6f});
    p.Line({-0.4f, -0.66f}, {0.4f, -0.66f});
}

}  // namespace

// The strings are the names icons are looked up by, so renaming one means changing every place
// that asks for it. The drawing functions are local to this file and can be renamed freely.
void RegisterInterfaceIcons() {
    ui::RegisterIcon("close", Close);
    ui::RegisterIcon("check", Check);
    ui::RegisterIcon("arrow", Arrow);
    ui::RegisterIcon("plus", Plus);
    ui::RegisterIcon("minus", Minus);
    ui::RegisterIcon("star", Star);
    ui::RegisterIcon("energy", Energy);
    ui::RegisterIcon("gear", Gear);
    ui::RegisterIcon("lock", Lock);
    ui::RegisterIcon("clock", Clock);
    ui::RegisterIcon("calendar", Calendar);
    ui::RegisterIcon("music", Music);
    ui::RegisterIcon("sound", Sound);
    ui::RegisterIcon("vibration", Vibration);
    ui::RegisterIcon("joystick", Joystick);
    ui::RegisterIcon("hand", Hand);
    ui::RegisterIcon("coin", Coin);
    ui::RegisterIcon("cash", Cash);
    ui::RegisterIcon("card", Card);
    ui::RegisterIcon("money-bag", MoneyBag);
    ui::RegisterIcon("computer", Computer);
}

}  // namespace game::icons
