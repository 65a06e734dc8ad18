// The game scene's full-screen panels, each a rounded card on a dimmed backdrop with text of at
// least 36 reference units:
//   Curtain (sort 30)  the curtain faded in between days (DayNightCycle.dayChangerScreen)
//   Panels (sort 40)   the settings panel (four two-position switches: joystick, music, sound
//                      effects, vibration; a close button top right), the day's statistics with
//                      the new-day button, and the new day's energy reward.
// Each panel's component sits on an always-shown holder; the part it shows and hides is a child,
// so hiding a panel never stops its component's scheduled calls.
//
// [SECTION] Settings   [SECTION] Statistics   [SECTION] Reward   [SECTION] Curtain
#include <string>

#include "economy/day_statistics.h"
#include "economy/new_day_energy_ui.h"
#include "frame/full_screen_panel.h"
#include "frame/settings.h"
#include "scene/palette.h"
#include "scene/restaurant_build.h"
#include "scene/scene_wiring.h"
#include "scene/ui_kit.h"

namespace game::scene {

namespace {

using engine::Vector2;
namespace p = palette;

constexpr int kCurtainSort = 30;
constexpr int kPanelsSort = 40;
constexpr Vector2 kCardSize{960.0f, 820.0f};
constexpr Vector2 kRowSize{800.0f, 124.0f};
constexpr float kRowTop = 160.0f;  // the first switch row's centre above the card's centre
constexpr float kRowStep = 146.0f;
// The statistics card: the day as a calendar leaf (a small "DAY" over its big number, both
// centred), four rows, and the new-day button with clear space above it.
constexpr Vector2 kStatsCardSize{960.0f, 900.0f};
constexpr Vector2 kStatRowSize{800.0f, 100.0f};
constexpr float kStatRowTop = 200.0f;  // the first row's centre, from the card's
constexpr float kStatRowStep = 120.0f;
constexpr float kStatsCaptionTop = -34.0f;  // "DAY", from the card's top edge
constexpr float kStatsNumberTop = -76.0f;   // the day's number
constexpr float kStatsButtonBottom = 48.0f;
constexpr Vector2 kSwitchSize{170.0f, 72.0f};
constexpr float kCloseSize = 96.0f;
constexpr Vector2 kWideButton{420.0f, 120.0f};
constexpr uint8_t kDailyEnergy = 5;  // NewDayEnergyUI.energy: the reward of each new day

engine::RectTransform* Holder(const std::string& name, engine::RectTransform* canvas) {
    return ui::Fill(name, canvas);
}

engine::Label* Title(engine::RectTransform* card, const std::string& name, const std::string& text) {
    engine::RectTransform* rect =
        ui::Node(name, card, ui::kTop, {0.0f, -36.0f}, {kCardSize.x - 240.0f, 90.0f});
    return ui::AddLabel(*rect, text, ui::kTitleText, p::kCardText, engine::Label::Align::Center, true);
}

// ---------------------------------------------------------------- [SECTION] Settings
// One switch row: a direct child of the panel (Settings finds the joystick row by its name), its
// button toggles the slider that is its direct child.
engine::Slider* SwitchRow(RestaurantBuild& build, engine::RectTransform* panel, const std::string& rowName,
                          const std::string& caption, const std::string& icon, const std::string& sliderName,
                          int index, void (Settings::*toggle)()) {
    const float y = kRowTop - kRowStep * static_cast<float>(index);
    engine::RectTransform* row = ui::Node(rowName, panel, ui::kCenter, {0.0f, y}, kRowSize);
    ui::AddRounded(*row, p::kCardRow, 28.0f, true);
    engine::Button* button = row->GetGameObject().AddComponent<engine::Button>();
    engine::RectTransform* iconRect = ui::Node("Icon", row, ui::kLeft, {40.0f, 0.0f}, {88.0f, 88.0f});
    ui::AddIcon(*iconRect, icon, p::kHudText, p::kButtonGreen);
    engine::RectTransform* label = ui::Node("Label", row, ui::kLeft, {180.0f, 0.0f}, {440.0f, 80.0f});
    ui::AddLabel(*label, caption, ui::kBodyText + 4.0f, p::kCardText, engine::Label::Align::Left, true);
    engine::Slider* slider = ui::MakeSwitch(sliderName, row, ui::kRight, {-40.0f, 0.0f}, kSwitchSize);

    Ref<Settings> settings = build.settings;
    row->GetGameObject().AddComponent<ButtonAction>()->Bind(*button, [settings, toggle] {
        if (Settings* s = settings.Get()) (s->*toggle)();
    });
    return slider;
}

void BuildSettingsPanel(RestaurantBuild& build, engine::RectTransform* canvas) {
    engine::RectTransform* holder = Holder("Settings", canvas);
    Settings* settings = holder->GetGameObject().AddComponent<Settings>();
    build.settings = settings;

    engine::RectTransform* panel = ui::Fill("Settings.settingsObjects", holder);
    ui::Backdrop(*panel);
    panel->GetGameObject().AddComponent<FullScreenPanel>()->panelName = "Settings";
    engine::RectTransform* card = ui::Card("Card", panel, kCardSize);
    Title(card, "Title", "Settings");

    settings->settingsObjects = &panel->GetGameObject();
    settings->settingsButton = build.settingsButton;
    settings->joystickSlider =
        SwitchRow(build, panel, std::string(Settings::kJoystickRowName), "Joystick", "joystick",
                  "Settings.joystickSlider", 0, &Settings::OpenCloseJoystick);
    settings->musicSlider = SwitchRow(build, panel, "Music", "Music", "music", "Settings.musicSlider", 1,
                                      &Settings::OpenCloseMusicSound);
    settings->effectsSlider = SwitchRow(build, panel, "SoundEffects", "Sound effects", "sound",
                                        "Settings.effectsSlider", 2, &Settings::OpenCloseEffectsSound);
    settings->vibrationSlider = SwitchRow(build, panel, "Vibration", "Vibration", "vibration",
                                          "Settings.vibrationSlider", 3, &Settings::OpenCloseVibration);
    settings->joystickCanvas = build.joystickOverlay;

    // The close button sits on the card's top right corner, over the backdrop.
    engine::Button* close =
        ui::IconButton("CloseSettingsButton", panel, ui::kCenter,
                       {kCardSize.x * 0.5f - kCloseSize * 0.7f, kCardSize.y * 0.5f - kCloseSize * 0.7f},
                       kCloseSize, "close", p::kHudText, p::kButtonRed);
    Ref<Settings> target = settings;
    close->GetGameObject().AddComponent<ButtonAction>()->Bind(*close, [target] {
        if (Settings* s = target.Get()) s->CloseSettings();
    });
    if (engine::Button* open = build.settingsButton.Get()) {
        open->GetGameObject().AddComponent<ButtonAction>()->Bind(*open, [target] {
            if (Settings* s = target.Get()) s->OpenSettings();
        });
    }
    panel->GetGameObject().SetActive(false);
}

// ---------------------------------------------------------------- [SECTION] Statistics
engine::Label* StatRow(engine::RectTransform* card, const std::string& caption, const std::string& valueName,
                       float y, engine::Color valueColor) {
    engine::RectTransform* row = ui::Node(caption + "Row", card, ui::kCenter, {0.0f, y}, kStatRowSize);
    ui::AddRounded(*row, p::kCardRow, 28.0f);
    engine::RectTransform* label = ui::Node("Label", row, ui::kLeft, {50.0f, 0.0f}, {400.0f, 80.0f});
    ui::AddLabel(*label, caption, ui::kBodyText + 4.0f, p::kCardText, engine::Label::Align::Left, true);
    engine::RectTransform* value = ui::Node(valueName, row, ui::kRight, {-50.0f, 0.0f}, {340.0f, 80.0f});
    return ui::AddLabel(*value, "0", ui::kBodyText + 8.0f, valueColor, engine::Label::Align::Right, true);
}

void BuildStatisticsPanel(RestaurantBuild& build, engine::RectTransform* canvas) {
    engine::RectTransform* holder = Holder("DayStatistics", canvas);
    DayStatistics* statistics = holder->GetGameObject().AddComponent<DayStatistics>();
    build.dayStatistics = statistics;

    engine::RectTransform* backdrop = ui::Fill("DayStatistics.uiBackground", holder);
    ui::Backdrop(*backdrop);
    engine::RectTransform* card = ui::Card("DayStatistics.ui", holder, kStatsCardSize);
    card->GetGameObject().AddComponent<FullScreenPanel>()->panelName = "DayStatistics";

    // Both centred on the card whatever the number's width (the number alone is written).
    engine::RectTransform* dayWord =
        ui::Node("DayWord", card, ui::kTop, {0.0f, kStatsCaptionTop}, {400.0f, 44.0f});
    ui::AddLabel(*dayWord, "DAY", ui::kBodyText + 4.0f, p::kSwitchTrack, engine::Label::Align::Center, true);
    engine::RectTransform* dayNumber =
        ui::Node("DayStatistics.dayText", card, ui::kTop, {0.0f, kStatsNumberTop}, {400.0f, 96.0f});
    statistics->dayText = ui::AddLabel(*dayNumber, "1", ui::kTitleText + 24.0f, p::kCardText,
                                       engine::Label::Align::Center, true);

    const auto rowY = [](int i) { return kStatRowTop - kStatRowStep * static_cast<float>(i); };
    statistics->incomeText = StatRow(card, "Income", "DayStatistics.incomeText", rowY(0), p::kProfitGreen);
    statistics->costText = StatRow(card, "Cost", "DayStatistics.costText", rowY(1), p::kProfitRed);
    statistics->profitText = StatRow(card, "Profit", "DayStatistics.profitText", rowY(2), p::kProfitZero);
    statistics->totalCustomerText =
        StatRow(card, "Customers", "DayStatistics.totalCustomerText", rowY(3), p::kCardText);
    engine::Button* next =
        ui::MakeButton("DayStatistics.newDayButton", card, ui::kBottom, {0.0f, kStatsButtonBottom},
                       kWideButton, p::kButtonGreen, "NEW DAY", "calendar");
    next->GetGameObject().SetActive(false);

    statistics->ui = &card->GetGameObject();
    statistics->uiBackground = &backdrop->GetGameObject();
    statistics->newDayButton = next;
    statistics->profitGreenColor = p::kProfitGreen;
    statistics->profitRedColor = p::kProfitRed;
    statistics->profitZeroColor = p::kProfitZero;
    backdrop->GetGameObject().SetActive(false);
    card->GetGameObject().SetActive(false);
}

// ---------------------------------------------------------------- [SECTION] Reward
void BuildRewardPanel(RestaurantBuild& build, engine::RectTransform* canvas) {
    engine::RectTransform* holder = Holder("NewDayEnergyUI", canvas);
    NewDayEnergyUI* reward = holder->GetGameObject().AddComponent<NewDayEnergyUI>();
    build.newDayEnergyUI = reward;

    engine::RectTransform* panel = ui::Fill("NewDayEnergyUI.ui", holder);
    ui::Backdrop(*panel);
    panel->GetGameObject().AddComponent<FullScreenPanel>()->panelName = "NewDayEnergyUI";
    engine::RectTransform* card = ui::Card("Card", panel, {760.0f, 640.0f});
    engine::RectTransform* title =
        ui::Node("NewDayEnergyUI.dayText", card, ui::kTop, {0.0f, -50.0f}, {640.0f, 90.0f});
    reward->dayText = ui::AddLabel(*title, "Day 1 Reward", ui::kTitleText, p::kCardText,
                                   engine::Label::Align::Center, true);
    engine::RectTransform* icon =
        ui::Node("EnergyIcon", card, ui::kCenter, {-90.0f, 30.0f}, {150.0f, 150.0f});
    ui::AddIcon(*icon, "energy", p::kInk, p::kEnergy);
    engine::RectTransform* amount =
        ui::Node("NewDayEnergyUI.energyText", card, ui::kCenter, {90.0f, 30.0f}, {200.0f, 120.0f});
    reward->energyText =
        ui::AddLabel(*amount, "+0", ui::kTitleText + 24.0f, p::kCardText, engine::Label::Align::Left, true);
    reward->button = ui::MakeButton("NewDayEnergyUI.button", card, ui::kBottom, {0.0f, 100.0f}, kWideButton,
                                    p::kButtonGreen, "COLLECT", "energy");
    reward->ui = &panel->GetGameObject();
    reward->energy = kDailyEnergy;
    panel->GetGameObject().SetActive(false);
}

}  // namespace

void BuildPanels(RestaurantBuild& build) {
    engine::Transform* root = &build.interfaceRoot->GetTransform();
    engine::RectTransform* curtainCanvas = ui::ScreenCanvas("Curtain", root, kCurtainSort);
    engine::RectTransform* curtain = ui::Fill("DayNightCycle.dayChangerScreen", curtainCanvas);
    build.curtain = ui::AddImage(*curtain, p::kCurtain, engine::Image::Shape::Rectangle, true);
    curtain->GetGameObject().SetActive(false);

    engine::RectTransform* panels = ui::ScreenCanvas("Panels", root, kPanelsSort);
    BuildSettingsPanel(build, panels);
    BuildStatisticsPanel(build, panels);
    BuildRewardPanel(build, panels);
}

}  // namespace game::scene
