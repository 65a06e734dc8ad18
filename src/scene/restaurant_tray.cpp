// The tray step: the player's carrying tray held in front of the camera with its four plate
// slots, its manager and saver, and the ticket strip under the top bar with the board and its
// saver. Runs after the managers step, whose holders it fills in.
//
// The strip (1920x1080 reference): cards 200 wide at a pitch of 220; the viewport shows three
// cards at its full width and is narrowed from the right by the board (one card shows while
// collapsed). The expand button sits on a point 470 right of the strip's left edge and 130 below
// its bottom, so the board's button positions (x -230 / -10 / 210, y buttonY = 215) put it just
// right of the first, second or third card, level with the cards.
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "frame/registries.h"
#include "kitchen/food_canvas_scroll_view.h"
#include "kitchen/ordered_food_save_load.h"
#include "kitchen/tray.h"
#include "kitchen/tray_manager.h"
#include "kitchen/tray_save_load.h"
#include "scene/palette.h"
#include "scene/restaurant_build.h"
#include "scene/top_bar_layout.h"
#include "scene/ui_kit.h"

namespace game::scene {

namespace {

using engine::Vector2;
using engine::Vector3;
namespace p = palette;

// ---- the tray (metres, under the camera)
constexpr Vector3 kTrayPosition{0.0f, -0.46f, 0.86f};  // low in the view, clear of the look ray's centre
constexpr Vector3 kTrayEuler{-10.0f, 0.0f, 0.0f};      // far edge raised toward the eye so its plates show
constexpr Vector3 kTraySize{0.66f, 0.018f, 0.42f};
constexpr float kRimHeight = 0.03f;
constexpr float kRimThickness = 0.015f;
constexpr float kSlotSpacingX = 0.3f;
constexpr float kSlotSpacingZ = 0.2f;

// ---- the strip (reference canvas units)
constexpr Vector2 kStripPosition{24.0f, -150.0f};  // top left, under the top bar's pills
constexpr Vector2 kStripSize{660.0f, 170.0f};
constexpr float kCardPadding = 10.0f;
constexpr float kCardSpacing = 20.0f;
constexpr Vector2 kButtonOrigin{470.0f, -130.0f};
constexpr Vector2 kButtonSize{56.0f, 120.0f};
constexpr Vector2 kBadgeSize{56.0f, 56.0f};
constexpr Vector2 kBadgeOffset{0.0f, 70.0f};  // on the button's top edge
constexpr float kBadgeText = 30.0f;
constexpr float kButtonText = 44.0f;

Tray* BuildTrayBody(const Builder& b, engine::Transform* hand) {
    engine::GameObject* root = Builder::Group("Tray", hand, kTrayPosition, kTrayEuler);
    engine::Transform* t = &root->GetTransform();
    b.Shape("Board", t, b.Mesh().box, b.Mat().walnut, {0.0f, kTraySize.y * 0.5f, 0.0f}, kTraySize);
    const float rimY = kTraySize.y + kRimHeight * 0.5f;
    const float halfX = kTraySize.x * 0.5f, halfZ = kTraySize.z * 0.5f;
    b.Shape("RimFront", t, b.Mesh().box, b.Mat().walnutDark, {0.0f, rimY, -halfZ},
            {kTraySize.x, kRimHeight, kRimThickness});
    b.Shape("RimBack", t, b.Mesh().box, b.Mat().walnutDark, {0.0f, rimY, halfZ},
            {kTraySize.x, kRimHeight, kRimThickness});
    b.Shape("RimLeft", t, b.Mesh().box, b.Mat().walnutDark, {-halfX, rimY, 0.0f},
            {kRimThickness, kRimHeight, kTraySize.z});
    b.Shape("RimRight", t, b.Mesh().box, b.Mat().walnutDark, {halfX, rimY, 0.0f},
            {kRimThickness, kRimHeight, kTraySize.z});
    Tray* tray = root->AddComponent<Tray>();
    tray->localPosition = kTrayPosition;
    tray->localEulerAngles = kTrayEuler;
    // Slots in the order plates fill them: back row left to right, then the front row.
    const float xs[2] = {-kSlotSpacingX * 0.5f, kSlotSpacingX * 0.5f};
    const float zs[2] = {kSlotSpacingZ * 0.5f, -kSlotSpacingZ * 0.5f};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            const int index = row * 2 + column;
            tray->points.push_back(
                Builder::Group("Slot" + std::to_string(index + 1), t, {xs[column], kTraySize.y, zs[row]}));
        }
    }
    return tray;
}

void BuildTray(RestaurantBuild& build, SimulationPlayerComponents& player) {
    const Builder b(build.kit);
    engine::GameObject* hand = Builder::Group("Hand", &build.playerCamera->GetTransform());
    Tray* tray = BuildTrayBody(b, &hand->GetTransform());
    // The fields are set before the manager wakes: its creation step hides the empty tray.
    engine::CreationBatch batch;
    TrayManager* manager = hand->AddComponent<TrayManager>();
    manager->trays.push_back(tray);
    manager->currentTray = tray;
    TraySaveLoad* saver = hand->AddComponent<TraySaveLoad>();
    saver->trayManager = manager;
    player.tray = manager;
}

void BuildStrip(RestaurantBuild& build, FoodComponents& foods) {
    engine::RectTransform* hud = &engine::ui::RectOf(*build.hud);
    // The board lives on its own object: `ui`, which it hides, is a child, so hiding the strip
    // never stops the board's own routines.
    engine::RectTransform* holder = ui::Fill("FoodCanvasScrollView", hud);
    engine::RectTransform* strip =
        ui::Node("FoodCanvasScrollView.ui", holder, ui::kTopLeft, kStripPosition, kStripSize);
    BelowTopBar* follow = holder->GetGameObject().AddComponent<BelowTopBar>();
    follow->widget = strip;
    follow->authoredPosition = kStripPosition;
    auto* scroll = strip->GetGameObject().AddComponent<engine::ScrollView>();
    engine::RectTransform* viewport = ui::Fill("FoodCanvasScrollView.viewport", strip);
    scroll->viewport = viewport;
    engine::RectTransform* content =
        ui::Node("FoodCanvasScrollView.content", viewport, ui::kLeft, {}, {0.0f, kStripSize.y});
    auto* row = content->GetGameObject().AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = kCardSpacing;
    row->padding.left = kCardPadding;
    row->padding.right = kCardPadding;
    row->childAlignment = engine::LayoutGroup::Alignment::MiddleLeft;
    row->fitWidthToContent = true;
    scroll->content = content;

    engine::RectTransform* origin =
        ui::Node("ButtonOrigin", strip, ui::kBottomLeft, kButtonOrigin, {0.0f, 0.0f});
    engine::Button* toggle =
        ui::MakeButton("FoodCanvasScrollView.button", origin, ui::kCenter, {}, kButtonSize, p::kHudPill, "<");
    engine::Label* caption = toggle->GetGameObject().GetComponentInChildren<engine::Label>(true);
    if (caption) caption->fontSize = kButtonText;
    engine::RectTransform* badge =
        ui::Node("FoodCanvasScrollView.foodCountImage", &engine::ui::RectOf(toggle->GetGameObject()),
                 ui::kCenter, kBadgeOffset, kBadgeSize);
    ui::AddImage(*badge, p::kButtonGreen, engine::Image::Shape::Circle);
    engine::Label* count = ui::TextChild("FoodCanvasScrollView.foodCount", badge, "0", kBadgeText,
                                         engine::Color::White(), engine::Label::Align::Center, true);
    badge->GetGameObject().SetActive(false);

    engine::CreationBatch batch;
    auto* board = holder->GetGameObject().AddComponent<FoodCanvasScrollView>();
    board->ui = &strip->GetGameObject();
    board->viewport = viewport;
    board->scrollRect = scroll;
    board->content = &content->GetGameObject();
    board->foodCountImage = &badge->GetGameObject();
    board->foodCount = count;
    board->button = toggle;
    board->buttonText = caption;
    board->buttonRect = &engine::ui::RectOf(toggle->GetGameObject());
    auto* saver = holder->GetGameObject().AddComponent<OrderedFoodSaveLoad>();
    foods.foodCanvasScrollView = board;
    foods.orderedFoodSaveLoad = saver;
}

}  // namespace

void BuildTrayAndTickets(RestaurantBuild& build) {
    SimulationSceneComponents* registry = build.registry.Get();
    SimulationPlayerComponents* player = registry ? registry->playerComponents.Get() : nullptr;
    FoodComponents* foods = registry ? registry->foodComponents.Get() : nullptr;
    if (player && build.playerCamera) BuildTray(build, *player);
    if (foods && build.hud) BuildStrip(build, *foods);
}

}  // namespace game::scene
