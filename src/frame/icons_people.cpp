// The game's icons: the staff, the dining room and the supplies.
#include "frame/game_icons.h"
#include "frame/icon_shapes.h"

namespace game::icons {
namespace {

using Ink = IconPainter::Ink;

void Chef(IconPainter& p) {
    // The head sits lower than in the other staff icons to make room for the hat: its top is at
    // -0.02 + 0.3 = 0.28, just under the hat band at 0.3, and the hat reaches 0.95.
    Person(p, -0.02f);
    p.FilledBox({-0.3f, 0.3f}, {0.3f, 0.5f}, 0.04f);
    p.Disc({-0.24f, 0.58f}, 0.22f);
    p.Disc({0.24f, 0.58f}, 0.22f);
    p.Disc({0.0f, 0.7f}, 0.25f);
}

void Waiter(IconPainter& p) {
    Person(p, 0.22f);
    p.SetInk(Ink::Cutout);
    // The bow tie is two triangles meeting at (0, -0.42), cut from the shoulders. Their upper
    // corners are about 0.64 from the shoulders' centre, whose radius is 0.68, so a larger bow
    // would break through the outline.
    p.ConvexFill({{0.0f, -0.42f}, {-0.22f, -0.3f}, {-0.22f, -0.54f}});
    p.ConvexFill({{0.0f, -0.42f}, {0.22f, -0.54f}, {0.22f, -0.3f}});
}

void Cashier(IconPainter& p) {
    Person(p, 0.22f);
    p.SetInk(Ink::Cutout);
    // The cut reaches down to -0.9, the flat base of the shoulders, so it is open at the bottom.
    p.FilledBox({-0.2f, -0.9f}, {0.2f, -0.42f}, 0.05f);
}

void Stocker(IconPainter& p) {
    Person(p, 0.16f);
    // The cap's radius of 0.33 is slightly more than the head's 0.3, so it covers the crown and
    // overhangs it; the line below extends it to the right as a peak.
    FillSector(p, {0.0f, 0.3f}, 0.33f, 0.0f, 180.0f);
    p.Line({0.05f, 0.3f}, {0.52f, 0.3f});
}

void Table(IconPainter& p) {
    p.FilledBox({-0.86f, 0.14f}, {0.86f, 0.34f}, 0.05f);
    p.Line({-0.6f, 0.14f}, {-0.6f, -0.75f});
    p.Line({0.6f, 0.14f}, {0.6f, -0.75f});
}

void Chair(IconPainter& p) {
    p.Line({-0.35f, 0.85f}, {-0.35f, -0.8f});
    p.Line({-0.35f, 0.0f}, {0.45f, 0.0f});
    p.Line({0.45f, 0.0f}, {0.45f, -0.8f});
}

void Plant(IconPainter& p) {
    p.ConvexFill({{-0.45f, -0.22f}, {0.45f, -0.22f}, {0.3f, -0.86f}, {-0.3f, -0.86f}});
    // The three stems fan out from the middle of the pot's rim, and each leaf disc covers its
    // stem's tip.
    p.Line({0.0f, -0.22f}, {-0.42f, 0.42f});
    p.Line({0.0f, -0.22f}, {0.0f, 0.62f});
    p.Line({0.0f, -0.22f}, {0.42f, 0.42f});
    p.Disc({-0.45f, 0.45f}, 0.2f);
    p.Disc({0.0f, 0.7f}, 0.2f);
    p.Disc({0.45f, 0.45f}, 0.2f);
}

void Curtain(IconPainter& p) {
    p.Line({-0.85f, 0.78f}, {0.85f, 0.78f});
    // The panels mirror each other. Each inner edge draws back from 0.2 at the top to 0.42 at the
    // bottom, so the opening widens from 0.4 to 0.84.
    p.ConvexFill({{-0.78f, 0.7f}, {-0.2f, 0.7f}, {-0.42f, -0.8f}, {-0.78f, -0.8f}});
    p.ConvexFill({{0.2f, 0.7f}, {0.78f, 0.7f}, {0.78f, -0.8f}, {0.42f, -0.8f}});
}

void WallLamp(IconPainter& p) {
    p.FilledBox({-0.7f, -0.2f}, {-0.52f, 0.2f}, 0.03f);
    p.Line({-0.52f, 0.0f}, {0.0f, 0.0f});
    // The shade widens upwards from the arm's height, and the disc hangs clear below it with its
    // top at -0.12.
    p.ConvexFill({{-0.3f, 0.0f}, {0.3f, 0.0f}, {0.5f, 0.62f}, {-0.5f, 0.62f}});
    p.Disc({0.0f, -0.28f}, 0.16f);
}

void Frame(IconPainter& p) {
    p.Box({-0.72f, -0.62f}, {0.72f, 0.62f}, 0.04f);
    p.Box({-0.5f, -0.4f}, {0.5f, 0.4f}, 0.02f);
    // The triangle stays within the inner box, 0.08 from its left and bottom edges, so it reads as
    // a picture and not as part of the frame.
    p.ConvexFill({{-0.42f, -0.32f}, {-0.1f, 0.12f}, {0.16f, -0.32f}});
}

void Door(IconPainter& p) {
    p.Box({-0.5f, -0.86f}, {0.5f, 0.86f}, 0.05f);
    p.Disc({0.24f, 0.0f}, 0.09f);
}

void Sign(IconPainter& p) {
    // The cord ends on the board's top edge at 0.24; the board is drawn before the cutout line
    // that crosses it.
    p.Polyline({{-0.55f, 0.24f}, {0.0f, 0.75f}, {0.55f, 0.24f}});
    p.FilledBox({-0.82f, -0.58f}, {0.82f, 0.24f}, 0.1f);
    p.SetInk(Ink::Cutout);
    p.Line({-0.45f, -0.17f}, {0.45f, -0.17f});
}

void Box(IconPainter& p) {
    p.FilledBox({-0.72f, -0.75f}, {0.72f, 0.3f}, 0.05f);
    // The lid starts at 0.36, leaving a 0.06 slit above the body. The cutout stroke starts at the
    // body's top edge, 0.3, and marks the body alone.
    p.ConvexFill({{-0.72f, 0.36f}, {0.72f, 0.36f}, {0.5f, 0.66f}, {-0.5f, 0.66f}});
    p.SetInk(Ink::Cutout);
    p.Line({0.0f, 0.3f}, {0.0f, -0.15f});
}

void Cart(IconPainter& p) {
    // The handle and lower rail are one open stroke, while the basket is a closed outline. The
    // wheels' tops are at -0.53, below the rail at -0.36.
    p.Polyline({{-0.9f, 0.62f}, {-0.66f, 0.62f}, {-0.42f, -0.36f}, {0.62f, -0.36f}});
    p.Polyline({{-0.56f, 0.32f}, {0.8f, 0.32f}, {0.6f, -0.14f}, {-0.46f, -0.14f}}, true);
    p.Disc({-0.3f, -0.66f}, 0.13f);
    p.Disc({0.5f, -0.66f}, 0.13f);
}

}  // namespace

// As in the other icon files, the names registered here are what callers look up, and the
// functions stay private to the file.
void RegisterPeopleAndPlaceIcons() {
    ui::RegisterIcon("chef", Chef);
    ui::RegisterIcon("waiter", Waiter);
    ui::RegisterIcon("cashier", Cashier);
    ui::RegisterIcon("stocker", Stocker);
    ui::RegisterIcon("table", Table);
    ui::RegisterIcon("chair", Chair);
    ui::RegisterIcon("plant", Plant);
    ui::RegisterIcon("curtain", Curtain);
    ui::RegisterIcon("wall-lamp", WallLamp);
    ui::RegisterIcon("frame", Frame);
    ui::RegisterIcon("door", Door);
    ui::RegisterIcon("sign", Sign);
    ui::RegisterIcon("box", Box);
    ui::RegisterIcon("cart", Cart);
}

}  // namespace game::icons
