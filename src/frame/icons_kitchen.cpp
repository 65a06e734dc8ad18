// The game's icons: the kitchen, its food and its chores.
#include "frame/game_icons.h"
#include "frame/icon_shapes.h"

namespace game::icons {
namespace {

using Ink = IconPainter::Ink;

void Plate(IconPainter& p) {
    p.Circle({0.0f, 0.0f}, 0.8f);
    p.Circle({0.0f, 0.0f}, 0.45f);
}

void Pan(IconPainter& p) {
    p.Disc({-0.22f, 0.0f}, 0.6f);
    p.SetInk(Ink::Cutout);
    p.Disc({-0.22f, 0.0f}, 0.38f);
    // Without the switch back to Main the handle would be drawn as a cutout and not appear as a
    // solid stroke.
    p.SetInk(Ink::Main);
    p.Line({0.42f, 0.0f}, {0.9f, 0.0f});
}

void Pot(IconPainter& p) {
    p.FilledBox({-0.62f, -0.65f}, {0.62f, 0.25f}, 0.15f);
    // The lid is a separate stroke at 0.42, leaving a gap above the body's top at 0.25 that sets
    // it apart.
    p.Line({-0.8f, 0.42f}, {0.8f, 0.42f});
    p.Disc({0.0f, 0.62f}, 0.11f);
    p.Line({-0.85f, 0.05f}, {-0.62f, 0.05f});
    p.Line({0.62f, 0.05f}, {0.85f, 0.05f});
}

void Bell(IconPainter& p) {
    // A half turn makes FillSector leave out the centre point, and the flat base closes the shape.
    // The dome's top is -0.32 + 0.62 = 0.3, where the stem begins.
    FillSector(p, {0.0f, -0.32f}, 0.62f, 0.0f, 180.0f);
    p.Line({-0.82f, -0.45f}, {0.82f, -0.45f});
    p.Line({0.0f, 0.3f}, {0.0f, 0.5f});
    p.Disc({0.0f, 0.55f}, 0.12f);
}

void Steak(IconPainter& p) {
    // The eight points go round the outline in order and must stay convex, since they are filled
    // as one piece.
    p.ConvexFill({{-0.8f, 0.1f},
                  {-0.5f, 0.55f},
                  {0.2f, 0.62f},
                  {0.75f, 0.3f},
                  {0.82f, -0.2f},
                  {0.4f, -0.58f},
                  {-0.3f, -0.62f},
                  {-0.75f, -0.35f}});
    p.SetInk(Ink::Cutout);
    p.Disc({-0.32f, 0.08f}, 0.16f);
    // The arc shares its centre with the eye above, so both need the same shift if the marking
    // moves.
    p.Arc({-0.32f, 0.08f}, 0.42f, 200.0f, 330.0f);
}

void Pasta(IconPainter& p) {
    // From 180 to 360 degrees gives the lower half: a bowl with its flat rim at y -0.1, just under
    // the strands' lowest points at 0.05.
    FillSector(p, {0.0f, -0.1f}, 0.82f, 180.0f, 360.0f);
    p.Polyline({{-0.5f, 0.05f},
                {-0.33f, 0.5f},
                {-0.16f, 0.05f},
                {0.0f, 0.5f},
                {0.16f, 0.05f},
                {0.33f, 0.5f},
                {0.5f, 0.05f}});
}

void Parsley(IconPainter& p) {
    p.Line({0.0f, -0.85f}, {0.0f, 0.05f});
    p.Line({0.0f, 0.05f}, {-0.38f, 0.3f});
    p.Line({0.0f, 0.05f}, {0.38f, 0.3f});
    p.Line({0.0f, 0.05f}, {0.0f, 0.45f});
    // Each leaf covers the end of its branch, and with centres about 0.48 apart and radii of 0.27
    // the middle leaf overlaps both side ones, forming one clump.
    p.Disc({-0.42f, 0.38f}, 0.27f);
    p.Disc({0.42f, 0.38f}, 0.27f);
    p.Disc({0.0f, 0.62f}, 0.27f);
}

void Mushroom(IconPainter& p) {
    FillSector(p, {0.0f, -0.05f}, 0.82f, 0.0f, 180.0f);
    // The stalk's top lies on the cap's flat edge at -0.05; moving one without the other opens a
    // gap.
    p.FilledBox({-0.24f, -0.8f}, {0.24f, -0.05f}, 0.1f);
    p.SetInk(Ink::Cutout);
    p.Disc({-0.38f, 0.25f}, 0.11f);
    p.Disc({0.22f, 0.45f}, 0.11f);
    p.Disc({0.45f, 0.12f}, 0.08f);
}

void Tomato(IconPainter& p) {
    p.Disc({0.0f, -0.12f}, 0.72f);
    // The stalk is drawn before the ink changes because it rises above the fruit, whose top is at
    // 0.6; a cutout there would have nothing to cut. The two leaf strokes lie inside the fruit, so
    // they are cut out.
    p.Line({0.0f, 0.55f}, {0.12f, 0.88f});
    p.SetInk(Ink::Cutout);
    p.Line({0.0f, 0.42f}, {-0.3f, 0.28f});
    p.Line({0.0f, 0.42f}, {0.3f, 0.28f});
}

void Tray(IconPainter& p) {
    p.Box({-0.85f, -0.5f}, {0.85f, 0.5f}, 0.25f);
    p.Line({-0.35f, -0.2f}, {0.35f, -0.2f});
    p.Line({-0.35f, 0.2f}, {0.35f, 0.2f});
}

void Sink(IconPainter& p) {
    p.Box({-0.8f, -0.6f}, {0.8f, 0.15f}, 0.2f);
    // The tap rises from the basin's rim, bends over and ends at 0.45, still above the rim at
    // 0.15.
    p.Polyline({{0.0f, 0.15f}, {0.0f, 0.65f}, {0.42f, 0.65f}, {0.42f, 0.45f}});
    p.Disc({0.0f, -0.22f}, 0.1f);
}

void Trash(IconPainter& p) {
    // The final true closes the outline, adding the left side from the last corner back to the
    // first.
    p.Polyline({{-0.55f, 0.42f}, {0.55f, 0.42f}, {0.42f, -0.8f}, {-0.42f, -0.8f}}, true);
    p.Line({-0.78f, 0.6f}, {0.78f, 0.6f});
    p.Polyline({{-0.2f, 0.6f}, {-0.2f, 0.8f}, {0.2f, 0.8f}, {0.2f, 0.6f}});
    p.Line({-0.16f, 0.2f}, {-0.14f, -0.58f});
    p.Line({0.16f, 0.2f}, {0.14f, -0.58f});
}

void Broom(IconPainter& p) {
    // The handle ends just inside the head's top corner, so the two join; the cutout strokes after
    // the head part its bristles.
    p.Line({0.72f, 0.85f}, {-0.02f, 0.02f});
    p.ConvexFill({{-0.02f, 0.08f}, {0.22f, -0.18f}, {-0.22f, -0.88f}, {-0.88f, -0.3f}});
    p.SetInk(Ink::Cutout);
    p.Line({-0.35f, -0.2f}, {-0.6f, -0.42f});
    p.Line({-0.15f, -0.38f}, {-0.38f, -0.62f});
}

}  // namespace

void RegisterKitchenIcons() {
    ui::RegisterIcon("plate", Plate);
    ui::RegisterIcon("pan", Pan);
    ui::RegisterIcon("pot", Pot);
    ui::RegisterIcon("bell", Bell);
    ui::RegisterIcon("steak", Steak);
    ui::RegisterIcon("pasta", Pasta);
    ui::RegisterIcon("parsley", Parsley);
    ui::RegisterIcon("mushroom", Mushroom);
    ui::RegisterIcon("tomato", Tomato);
    ui::RegisterIcon("tray", Tray);
    ui::RegisterIcon("sink", Sink);
    ui::RegisterIcon("trash", Trash);
    ui::RegisterIcon("broom", Broom);
}

}  // namespace game::icons
