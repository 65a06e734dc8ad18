// Dish icons. The unit square is [-1, 1] with y up; every dish sits on the same plate ring so the
// family reads at a glance, and what lies on the plate tells the dishes apart in one colour:
// a swirl of strands is spaghetti, a filled disc under it is sauce, a slab is steak, a cap is a
// mushroom, three small leaves are parsley.
#include "frame/food_icons.h"

#include "engine/ui/icons.h"

namespace game {

namespace {

using engine::IconPainter;
using engine::Vector2;
using Ink = IconPainter::Ink;

constexpr float kPlateRadius = 0.86f;

void PlateRing(IconPainter& p) {
    p.Circle({0.0f, 0.0f}, kPlateRadius);
}

// Strands of pasta coiled on the plate: three open arcs of shrinking radius.
void Swirl(IconPainter& p, Vector2 c) {
    p.Arc(c, 0.52f, 20.0f, 320.0f);
    p.Arc(c, 0.34f, 200.0f, 500.0f);
    p.Arc(c, 0.16f, 40.0f, 300.0f);
}

// Sauce under the pasta: a filled disc with the strands cut out of it.
void SaucedSwirl(IconPainter& p) {
    p.Disc({0.0f, 0.0f}, 0.62f);
    p.SetInk(Ink::Cutout);
    Swirl(p, {0.0f, 0.0f});
    p.SetInk(Ink::Main);
}

void Steak(IconPainter& p, Vector2 c, float s) {
    p.ConvexFill({{c.x - 0.6f * s, c.y + 0.08f * s},
                  {c.x - 0.38f * s, c.y + 0.42f * s},
                  {c.x + 0.15f * s, c.y + 0.47f * s},
                  {c.x + 0.57f * s, c.y + 0.22f * s},
                  {c.x + 0.62f * s, c.y - 0.15f * s},
                  {c.x + 0.3f * s, c.y - 0.44f * s},
                  {c.x - 0.22f * s, c.y - 0.47f * s},
                  {c.x - 0.56f * s, c.y - 0.26f * s}});
    p.SetInk(Ink::Cutout);
    p.Arc({c.x - 0.22f * s, c.y + 0.05f * s}, 0.3f * s, 200.0f, 330.0f);
    p.SetInk(Ink::Main);
}

// Leaves drawn in the cutout ink when they lie on a filled shape.
void Leaves(IconPainter& p, Vector2 c, Ink ink) {
    p.SetInk(ink);
    p.Disc({c.x - 0.13f, c.y}, 0.09f);
    p.Disc({c.x + 0.13f, c.y}, 0.09f);
    p.Disc({c.x, c.y + 0.13f}, 0.09f);
    p.SetInk(Ink::Main);
}

void MushroomCap(IconPainter& p, Vector2 c, Ink ink) {
    p.SetInk(ink);
    p.ConvexFill({{c.x - 0.2f, c.y},
                  {c.x - 0.14f, c.y + 0.13f},
                  {c.x, c.y + 0.19f},
                  {c.x + 0.14f, c.y + 0.13f},
                  {c.x + 0.2f, c.y}});
    p.FilledBox({c.x - 0.06f, c.y - 0.14f}, {c.x + 0.06f, c.y}, 0.02f);
    p.SetInk(Ink::Main);
}

void Spaghetti(IconPainter& p) {
    PlateRing(p);
    Swirl(p, {0.0f, 0.0f});
}

void SpaghettiTomato(IconPainter& p) {
    PlateRing(p);
    SaucedSwirl(p);
}

void SpaghettiNapoliten(IconPainter& p) {
    PlateRing(p);
    SaucedSwirl(p);
    Leaves(p, {0.3f, 0.3f}, Ink::Cutout);
}

void SpaghettiMushroom(IconPainter& p) {
    PlateRing(p);
    Swirl(p, {-0.1f, -0.08f});
    MushroomCap(p, {0.36f, 0.3f}, Ink::Main);
}

void SteakPlain(IconPainter& p) {
    PlateRing(p);
    Steak(p, {0.0f, 0.0f}, 1.0f);
}

void SteakMushroom(IconPainter& p) {
    PlateRing(p);
    Steak(p, {-0.08f, -0.05f}, 0.95f);
    MushroomCap(p, {0.22f, 0.06f}, Ink::Cutout);
}

void SteakHerbs(IconPainter& p) {
    PlateRing(p);
    Steak(p, {-0.05f, -0.12f}, 0.9f);
    Leaves(p, {0.22f, 0.1f}, Ink::Cutout);
}

void SteakDeluxe(IconPainter& p) {
    PlateRing(p);
    Steak(p, {-0.05f, -0.12f}, 0.9f);
    MushroomCap(p, {0.26f, 0.02f}, Ink::Cutout);
    Leaves(p, {-0.28f, 0.05f}, Ink::Cutout);
}

}  // namespace

void RegisterFoodIcons() {
    engine::ui::RegisterIcon("dish-spaghetti", Spaghetti);
    engine::ui::RegisterIcon("dish-spaghetti-tomato", SpaghettiTomato);
    engine::ui::RegisterIcon("dish-spaghetti-napoliten", SpaghettiNapoliten);
    engine::ui::RegisterIcon("dish-spaghetti-mushroom", SpaghettiMushroom);
    engine::ui::RegisterIcon("dish-steak", SteakPlain);
    engine::ui::RegisterIcon("dish-steak-mushroom", SteakMushroom);
    engine::ui::RegisterIcon("dish-steak-herbs", SteakHerbs);
    engine::ui::RegisterIcon("dish-steak-deluxe", SteakDeluxe);
}

}  // namespace game
