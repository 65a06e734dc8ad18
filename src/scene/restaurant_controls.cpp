// The game scene's on-screen controls and buttons (1920x1080 reference):
//   Controls (sort 0)  the movement panel on the left half (the floating joystick: ring and knob
//                      appear where the thumb lands) and the look panel on the right half; this
//                      canvas is the player holder's `controller`, hidden while a mode takes over.
//   Hud (sort 10)      the interact button bottom right (180 units, the framed station's icon),
//                      the settings button top right, the end-of-day button and its pointing hand,
//                      the dirt fill bar, the floating money and experience gains.
// The top bar itself (star level, money, energy, day and clock) is game-wide: it lives on the boot
// scene's kept canvas (sort 20), above these.
//
// [SECTION] Touch panels   [SECTION] Buttons   [SECTION] Bars and gains
#include <string>

#include "economy/gain_canvas.h"
#include "player/interact_button.h"
#include "player/move_input.h"
#include "player/movement_controller.h"
#include "player/simulation_movement.h"
#include "player/simulation_player_controller.h"
#include "player/simulation_rotation.h"
#include "scene/palette.h"
#include "scene/restaurant_build.h"
#include "scene/ui_kit.h"
#include "upkeep/dirt.h"
#include "upkeep/dirt_cleaning_canvas.h"

namespace game::scene {

namespace {

using engine::Vector2;
namespace p = palette;

constexpr int kControlsSort = 0;
constexpr int kHudSort = 10;
constexpr Vector2 kRingSize{260.0f, 260.0f};
constexpr Vector2 kKnobSize{112.0f, 112.0f};
constexpr float kRingThickness = 12.0f;
constexpr Vector2 kLookMarkerSize{96.0f, 96.0f};
constexpr float kInteractSize = 180.0f;                // LOOK: about 180 px at the reference size
constexpr Vector2 kInteractPosition{-110.0f, 110.0f};  // its bottom right corner, from the screen's
constexpr float kInteractRing = 14.0f;
constexpr float kSettingsSize = 104.0f;
constexpr Vector2 kGainSize{240.0f, 96.0f};           // the floating "+$2", on its pill
constexpr Vector2 kSettingsPosition{-40.0f, -28.0f};  // its top right corner, from the screen's
constexpr Vector2 kEndButtonSize{420.0f, 120.0f};
constexpr Vector2 kEndButtonPosition{0.0f, 150.0f};  // from the bottom centre
constexpr Vector2 kFillBarSize{460.0f, 40.0f};
constexpr Vector2 kFillBarPosition{0.0f, -170.0f};  // under the screen's centre, clear of the crosshair
constexpr float kGainText = 64.0f;
constexpr float kCrosshair = 14.0f;
constexpr float kLookSmoothSeconds = 0.02f;
constexpr float kLowestPitch = -55.0f;  // degrees: looking up at the pendant lamps
constexpr float kHighestPitch = 70.0f;  // degrees: looking down at a stain at the feet

// A full-screen touch panel: invisible, but it catches every finger that reaches it.
engine::RectTransform* TouchPanel(const std::string& name, engine::RectTransform* parent, float fromX,
                                  float toX) {
    engine::RectTransform* panel = engine::ui::CreateUIObject(name, parent);
    panel->SetAnchors({fromX, 0.0f}, {toX, 1.0f});
    panel->sizeDelta = {0.0f, 0.0f};
    ui::AddImage(*panel, engine::Color::Clear(), engine::Image::Shape::Rectangle, true);
    return panel;
}

// ---------------------------------------------------------------- [SECTION] Touch panels
void BuildTouchPanels(RestaurantBuild& build, engine::Transform* root) {
    engine::RectTransform* controls = ui::ScreenCanvas("Controls", root, kControlsSort);
    build.controls = &controls->GetGameObject();
    // The panels cover the screen: a button standing in the world (over a plate on the pass) is
    // still pressed where it shows.
    controls->GetGameObject().GetComponent<engine::Canvas>()->yieldsToWorldWidgets = true;

    engine::RectTransform* left = TouchPanel("SimulationMovement.containerRect", controls, 0.0f, 0.5f);
    SimulationMovement* joystick = left->GetGameObject().AddComponent<SimulationMovement>();
    joystick->containerRect = left;
    joystick->movementController = build.movement;
    // The overlay the joystick switch fades: the ring and knob live in it; touches still work when
    // it is invisible.
    engine::RectTransform* overlay = ui::Fill("Settings.joystickCanvas", left);
    build.joystickOverlay = overlay->GetGameObject().AddComponent<engine::CanvasGroup>();
    build.joystickOverlay->blocksRaycasts = false;
    engine::RectTransform* ring =
        ui::Node("SimulationMovement.joystickBG", overlay, ui::kCenter, {0.0f, 0.0f}, kRingSize);
    engine::Image* ringImage = ui::AddImage(*ring, p::kHudText.WithAlpha(0.55f), engine::Image::Shape::Ring);
    ringImage->ringThickness = kRingThickness;
    engine::RectTransform* knob =
        ui::Node("SimulationMovement.joystickHandle", ring, ui::kCenter, {0.0f, 0.0f}, kKnobSize);
    ui::AddImage(*knob, p::kHudText.WithAlpha(0.7f), engine::Image::Shape::Circle);
    joystick->joystickBG = ring;
    joystick->joystickHandle = knob;
    build.moveInput->ListenToJoystick(joystick->touchZoneOutputEvent);
    build.joystick = joystick;

    engine::RectTransform* right = TouchPanel("SimulationRotation.containerRect", controls, 0.5f, 1.0f);
    SimulationRotation* look = right->GetGameObject().AddComponent<SimulationRotation>();
    look->containerRect = right;
    look->player = build.player;
    // The camera takes the pitch, the body only turns: the eye stays above the feet.
    look->pitchPivot = build.playerCamera;
    look->movementController = build.movement;
    look->minYAngle = kLowestPitch;
    look->maxYAngle = kHighestPitch;
    look->smoothTime = kLookSmoothSeconds;
    engine::RectTransform* marker =
        ui::Node("SimulationRotation.handleRect", right, ui::kCenter, {0.0f, 0.0f}, kLookMarkerSize);
    ui::AddImage(*marker, p::kHudText.WithAlpha(0.3f), engine::Image::Shape::Circle);
    look->handleRect = marker;
    build.rotation = look;
}

// ---------------------------------------------------------------- [SECTION] Buttons
// A group the full-screen modes hide and show (ClickableUIList): a full-screen rectangle with a
// canvas group, its buttons inside.
engine::RectTransform* ClickableGroup(RestaurantBuild& build, engine::RectTransform* hud) {
    const std::string name =
        "ClickableUIList.clickableUIs[" + std::to_string(build.clickableGroups.size()) + "]";
    engine::RectTransform* group = ui::Fill(name, hud);
    build.clickableGroups.push_back(group->GetGameObject().AddComponent<engine::CanvasGroup>());
    return group;
}

void BuildInteractButton(RestaurantBuild& build, engine::RectTransform* group) {
    engine::RectTransform* rect = ui::Node("InteractButton", group, ui::kBottomRight, kInteractPosition,
                                           {kInteractSize, kInteractSize});
    // The button's own disc catches the finger; the icon and the frame ring only show.
    ui::AddImage(*rect, p::kHudPill, engine::Image::Shape::Circle, true);
    engine::RectTransform* highlight = ui::Fill("InteractButton.outline", rect, -kInteractRing * 0.5f);
    engine::Image* ring = ui::AddImage(*highlight, p::kFrameGreen, engine::Image::Shape::Ring);
    ring->ringThickness = kInteractRing;
    highlight->GetGameObject().SetActive(false);
    engine::RectTransform* iconRect = ui::Fill("InteractButton.image", rect, kInteractRing + 6.0f);
    engine::Image* icon = ui::AddImage(*iconRect, p::kBadge);
    InteractButton* button = rect->GetGameObject().AddComponent<InteractButton>();
    button->image = icon;
    button->startingSprite = engine::Sprite("hand", p::kInk);
    icon->sprite = button->startingSprite;
    button->outline = &highlight->GetGameObject();
    build.playerController->ListenTo(*button);
    build.interactButton = button;

    // The aim mark at the screen's centre, where the look ray goes.
    engine::RectTransform* aim =
        ui::Node("Crosshair", group, ui::kCenter, {0.0f, 0.0f}, {kCrosshair, kCrosshair});
    ui::AddImage(*aim, p::kHudText.WithAlpha(0.8f), engine::Image::Shape::Circle);
}

void BuildButtons(RestaurantBuild& build, engine::RectTransform* hud) {
    BuildInteractButton(build, ClickableGroup(build, hud));

    engine::RectTransform* settingsGroup = ClickableGroup(build, hud);
    build.settingsButton = ui::IconButton("Settings.settingsButton", settingsGroup, ui::kTopRight,
                                          kSettingsPosition, kSettingsSize, "gear", p::kHudText, p::kHudPill);

    engine::Button* end = ui::MakeButton("DayNightCycle.endButton", hud, ui::kBottom, kEndButtonPosition,
                                         kEndButtonSize, p::kButtonGreen, "END DAY", "calendar");
    end->GetGameObject().SetActive(false);
    build.endButton = end;
    engine::RectTransform* hand =
        ui::Node("DayNightCycle.endDayHand", hud, ui::kBottom,
                 {kEndButtonSize.x * 0.5f + 40.0f, kEndButtonPosition.y + 70.0f}, {110.0f, 110.0f});
    ui::AddIcon(*hand, "hand", p::kInk, p::kStarGold);
    hand->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 35.0f});
    hand->GetGameObject().SetActive(false);
    build.endDayHand = &hand->GetGameObject();
}

// ---------------------------------------------------------------- [SECTION] Bars and gains
void BuildFillBar(RestaurantBuild& build, engine::RectTransform* hud) {
    engine::RectTransform* holder = ui::Fill("DirtCleaningCanvas", hud);
    DirtCleaningCanvas* canvas = holder->GetGameObject().AddComponent<DirtCleaningCanvas>();
    engine::RectTransform* panel = ui::Node("DirtCleaningCanvas.ui", holder, ui::kCenter, kFillBarPosition,
                                            {kFillBarSize.x + 90.0f, kFillBarSize.y + 40.0f});
    ui::AddRounded(*panel, p::kHudPill, (kFillBarSize.y + 40.0f) * 0.5f);
    engine::RectTransform* icon = ui::Node("Icon", panel, ui::kLeft, {14.0f, 0.0f}, {56.0f, 56.0f});
    ui::AddIcon(*icon, "broom", p::kInk, p::kBadge);
    ui::Bar bar = ui::MakeBar("Track", "DirtCleaningCanvas.fillingImage", panel, ui::kRight, {-24.0f, 0.0f},
                              kFillBarSize, p::kLoadingTrack, p::kGainGreen, 0.0f);
    canvas->ui = &panel->GetGameObject();
    canvas->fillingImage = bar.fill;
    panel->GetGameObject().SetActive(false);
    build.dirtCleaningCanvas = canvas;
}

// A floating "+amount": the holder carries the component, the group its opacity (clear until a
// gain shows), the moving element its label.
template <typename GainT>
GainT* BuildGain(const std::string& type, engine::RectTransform* hud, Vector2 position, engine::Color color) {
    engine::RectTransform* holder = ui::Fill(type, hud);
    GainT* gain = holder->GetGameObject().AddComponent<GainT>();
    engine::RectTransform* groupRect = ui::Fill(type + ".canvasGroup", holder);
    engine::CanvasGroup* group = groupRect->GetGameObject().AddComponent<engine::CanvasGroup>();
    group->alpha = 0.0f;
    group->blocksRaycasts = false;
    engine::RectTransform* moving = ui::Node(type + ".ui", groupRect, ui::kCenter, position, kGainSize);
    // On a dark pill, so the colour reads on terracotta, steel and paving alike.
    ui::AddRounded(*moving, p::kHudPill, kGainSize.y * 0.5f);
    engine::Label* label =
        ui::TextChild(type + ".countText", moving, "", kGainText, color, engine::Label::Align::Center, true);
    gain->ui = moving;
    gain->canvasGroup = group;
    gain->countText = label;
    return gain;
}

}  // namespace

void BuildControls(RestaurantBuild& build) {
    engine::GameObject* root = Builder::Group("Interface", nullptr);
    build.interfaceRoot = root;
    BuildTouchPanels(build, &root->GetTransform());

    engine::RectTransform* hud = ui::ScreenCanvas("Hud", &root->GetTransform(), kHudSort);
    build.hud = &hud->GetGameObject();
    BuildButtons(build, hud);
    BuildFillBar(build, hud);
    // Gains float up in green from above the centre; experience a little to the left in blue.
    build.moneyGain = BuildGain<GainMoneyCanvas>("GainMoneyCanvas", hud, {120.0f, 160.0f}, p::kGainGreen);
    build.expGain = BuildGain<GainExpCanvas>("GainExpCanvas", hud, {-260.0f, 160.0f}, p::kExpBlue);
}

}  // namespace game::scene
