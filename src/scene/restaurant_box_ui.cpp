// The box controls (1920x1080 reference, bottom left origin):
//   BoxButtons          three round buttons in a row above the interact button, right-aligned with
//                       it: throw, place, cover (the cover button nearest the thumb). They sit in
//                       the interact button's group, so a full-screen panel or a kitchen side that
//                       takes the player's control hides them with it.
//   BoxInformationUI    the label card beside a box looked at: the item's picture, its name and
//                       its count. Same group, same reason.
// The four pictures (cover open and closed, place, throw) are drawn here: only these buttons use
// them.
//
// [SECTION] Pictures   [SECTION] Buttons   [SECTION] Label   [SECTION] Step
#include "engine/ui/icons.h"
#include "frame/registries.h"
#include "player/interact_button.h"
#include "scene/palette.h"
#include "scene/restaurant_build.h"
#include "scene/ui_kit.h"
#include "supplies/box_buttons.h"
#include "supplies/box_information_ui.h"

namespace game::scene {

namespace {

using engine::IconPainter;
using engine::Vector2;
namespace p = palette;

constexpr float kBoxButtonSize = 132.0f;
constexpr float kBoxButtonGap = 26.0f;
// The interact button's bottom right corner is 110 units in from the screen's; its disc is 180 tall.
constexpr float kRowRight = -110.0f;
constexpr float kRowBottom = 110.0f + 180.0f + 34.0f;
constexpr Vector2 kLabelSize{520.0f, 170.0f};
constexpr float kLabelPicture = 124.0f;

// ---------------------------------------------------------------- [SECTION] Pictures
// A box body seen from the front; the lid is drawn by each picture.
void BoxBody(IconPainter& painter) {
    painter.FilledBox({-0.62f, -0.78f}, {0.62f, 0.12f}, 0.05f);
    painter.SetInk(IconPainter::Ink::Cutout);
    painter.Line({0.0f, 0.12f}, {0.0f, -0.3f});
    painter.SetInk(IconPainter::Ink::Main);
}

// Shut: the lid lies flat on the box.
void BoxClosed(IconPainter& painter) {
    BoxBody(painter);
    painter.FilledBox({-0.72f, 0.2f}, {0.72f, 0.4f}, 0.04f);
}

// Open: both flaps raised outwards, an arrow lifting out.
void BoxOpen(IconPainter& painter) {
    BoxBody(painter);
    painter.ConvexFill({{-0.62f, 0.18f}, {-0.5f, 0.26f}, {-0.92f, 0.62f}, {-1.0f, 0.52f}});
    painter.ConvexFill({{0.62f, 0.18f}, {1.0f, 0.52f}, {0.92f, 0.62f}, {0.5f, 0.26f}});
    painter.Line({0.0f, 0.28f}, {0.0f, 0.86f});
    painter.Polyline({{-0.2f, 0.66f}, {0.0f, 0.86f}, {0.2f, 0.66f}});
}

// Place: a smaller box coming down onto a floor mark.
void BoxPlace(IconPainter& painter) {
    painter.FilledBox({-0.38f, -0.3f}, {0.38f, 0.3f}, 0.05f);
    painter.Line({-0.8f, -0.74f}, {0.8f, -0.74f});
    painter.Polyline({{-0.22f, 0.78f}, {0.0f, 0.56f}, {0.22f, 0.78f}});
    painter.Line({0.0f, 0.56f}, {0.0f, 0.9f});
}

// Throw: a small box flying off along an arc.
void BoxThrow(IconPainter& painter) {
    painter.FilledBox({0.18f, 0.08f}, {0.78f, 0.6f}, 0.05f);
    painter.Arc({-0.1f, -0.62f}, 0.7f, 100.0f, 170.0f);
    painter.Line({-0.9f, -0.78f}, {0.9f, -0.78f});
    painter.Polyline({{-0.08f, 0.3f}, {0.1f, 0.22f}, {0.02f, 0.04f}});
}

void RegisterBoxPictures() {
    engine::ui::RegisterIcon("box-closed", BoxClosed);
    engine::ui::RegisterIcon("box-open", BoxOpen);
    engine::ui::RegisterIcon("box-place", BoxPlace);
    engine::ui::RegisterIcon("box-throw", BoxThrow);
}

// The group the interact button lives in (a ClickableUIList group), or the HUD without one.
engine::RectTransform* InteractGroup(const RestaurantBuild& build) {
    if (const InteractButton* button = build.interactButton.Get()) {
        if (engine::Transform* parent = button->GetTransform().Parent()) {
            if (auto* rect = parent->GetGameObject().GetComponent<engine::RectTransform>()) return rect;
        }
    }
    engine::GameObject* hud = build.hud.Get();
    return hud ? hud->GetComponent<engine::RectTransform>() : nullptr;
}

// ---------------------------------------------------------------- [SECTION] Buttons
BoxButtons* BuildButtonRow(engine::RectTransform* group) {
    engine::RectTransform* holder = ui::Fill("BoxButtons", group);
    BoxButtons* buttons = holder->GetGameObject().AddComponent<BoxButtons>();
    engine::RectTransform* row = ui::Fill("BoxButtons.buttons", holder);
    // From the right: cover, place, throw.
    const auto position = [](int fromRight) {
        return Vector2{kRowRight - static_cast<float>(fromRight) * (kBoxButtonSize + kBoxButtonGap),
                       kRowBottom};
    };
    buttons->coverButton = ui::IconButton("BoxButtons.coverButton", row, ui::kBottomRight, position(0),
                                          kBoxButtonSize, "box-open", p::kInk, p::kBadge);
    buttons->placeButton = ui::IconButton("BoxButtons.placeButton", row, ui::kBottomRight, position(1),
                                          kBoxButtonSize, "box-place", p::kInk, p::kBadge);
    buttons->throwButton = ui::IconButton("BoxButtons.throwButton", row, ui::kBottomRight, position(2),
                                          kBoxButtonSize, "box-throw", p::kInk, p::kBadge);
    buttons->coverImage = buttons->coverButton->GetGameObject().GetComponent<engine::Image>();
    buttons->openCover = engine::Sprite("box-open", p::kInk);
    buttons->closeCover = engine::Sprite("box-closed", p::kInk);
    buttons->buttons = &row->GetGameObject();
    row->GetGameObject().SetActive(false);
    return buttons;
}

// ---------------------------------------------------------------- [SECTION] Label
BoxInformationUI* BuildLabel(engine::RectTransform* group) {
    engine::RectTransform* holder = ui::Fill("BoxInformationUI", group);
    BoxInformationUI* label = holder->GetGameObject().AddComponent<BoxInformationUI>();
    engine::RectTransform* card =
        ui::Node("BoxInformationUI.ui", holder, ui::kBottomLeft, {960.0f, 540.0f}, kLabelSize);
    card->pivot = {0.5f, 0.5f};  // placed by its centre, in canvas units from the bottom left
    ui::AddRounded(*card, p::kCard, ui::kCardRadius);
    engine::RectTransform* picture =
        ui::Node("BoxInformationUI.image", card, ui::kLeft, {24.0f, 0.0f}, {kLabelPicture, kLabelPicture});
    // The catalogue's pictures are light pictograms: a dark badge keeps them readable on the card.
    label->image = ui::AddIcon(*picture, "box", p::kHudText, p::kWalnut);
    const float textLeft = 24.0f + kLabelPicture + 22.0f;
    const float textWidth = kLabelSize.x - textLeft - 24.0f;
    engine::RectTransform* name =
        ui::Node("BoxInformationUI.name", card, ui::kLeft, {textLeft, 32.0f}, {textWidth, 62.0f});
    label->name = ui::AddLabel(*name, "", 42.0f, p::kCardText, engine::Label::Align::Left, true);
    engine::RectTransform* count =
        ui::Node("BoxInformationUI.count", card, ui::kLeft, {textLeft, -34.0f}, {textWidth, 52.0f});
    label->count = ui::AddLabel(*count, "", 34.0f, p::kCardText, engine::Label::Align::Left);
    label->ui = &card->GetGameObject();
    card->GetGameObject().SetActive(false);
    return label;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Step
void BuildBoxUI(RestaurantBuild& build) {
    RegisterBoxPictures();
    engine::RectTransform* group = InteractGroup(build);
    if (!group) return;
    BoxButtons* buttons = BuildButtonRow(group);
    BoxInformationUI* label = BuildLabel(group);
    SimulationSceneComponents* registry = build.registry.Get();
    if (!registry) return;
    buttons->playerComponents = registry->playerComponents;
    if (SimulationBoxComponents* boxes = registry->boxComponents.Get()) boxes->boxButtons = buttons;
    if (UIComponents* uiHolder = registry->uiComponents.Get()) uiHolder->boxInformationUI = label;
}

}  // namespace game::scene
