// The boot scene's steps: the loading screen, the game-wide managers, the kept top bar, the kept
// banner, and the synthesised sounds (made now, while the bar fills, rather than on the first
// frame that plays one).
//
// Kept canvases (1920x1080 reference):
//   TopBar (sort 20)   left: star level with its experience bar, money, energy; centre: day and
//                      clock. Above the game scene's buttons (sort 10), under its curtain (30).
//   Banner (sort 60)   the warning banner under the clock, above every panel (a refusal can come
//                      from inside a panel).
//   LoadingScreen (sort 100, boot scene only) covers both while the game loads.
//
// [SECTION] Loading screen   [SECTION] Game-wide managers   [SECTION] Top bar   [SECTION] Banner
#include "scene/boot_scene.h"

#include <memory>
#include <string>

#include "economy/gem_manager.h"
#include "economy/simulation_money_manager.h"
#include "economy/token_manager.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_graph.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"
#include "frame/boot_game.h"
#include "frame/notification_manager.h"
#include "frame/registries.h"
#include "scene/palette.h"
#include "scene/scene_kit.h"
#include "scene/star_energy_build.h"
#include "scene/top_bar_layout.h"
#include "scene/ui_kit.h"
#include "services/canvas_manager.h"
#include "services/haptic_manager.h"
#include "services/sound_manager.h"
#include "services/sounds.h"

namespace game::scene {

namespace {

using engine::Vector2;
namespace p = palette;

constexpr int kTopBarSort = 20;
constexpr int kBannerSort = 60;
constexpr int kLoadingSort = 100;
constexpr float kBootSeconds = 5.0f;           // BootGame.timeout: the timed half of the bar
constexpr float kSettingStackSeconds = 0.35f;  // an item set onto a stack or a slot
constexpr float kGettingStackSeconds = 0.3f;   // an item taken from a stack into the hand
constexpr float kStartingMoney = 400.0f;       // dollars on the very first launch
constexpr int kEffectSources = 4;              // sound effects that may overlap
constexpr float kPillHeight = 104.0f;
constexpr float kBarTop = -24.0f;  // the pills' top edge below the screen's
constexpr float kPillGap = 16.0f;  // the least space between two pills
// The game scene's settings button at the top right: 104 wide, 40 in from the edge.
constexpr float kSettingsReserve = 144.0f;
constexpr float kExpBarWidth = 176.0f;
constexpr float kGlowSize = 30.0f;  // the glow on the experience bar's filled edge
constexpr Vector2 kBannerSize{980.0f, 110.0f};
constexpr float kBannerTextInset = 150.0f;      // the banner's width less its text's (icon, margins)
constexpr float kScreenMargin = 24.0f;          // the banner keeps this far from the screen's sides
constexpr Vector2 kBannerShown{0.0f, -150.0f};  // its top edge, under the top bar and the clock
constexpr Vector2 kBannerHidden{0.0f, 150.0f};  // wholly above the screen
constexpr float kBannerSlideSeconds = 0.25f;

// ---------------------------------------------------------------- [SECTION] Loading screen
void BuildLoadingScreen() {
    engine::GameObject* boot = Builder::Group("Boot", nullptr);
    BootGame* game = boot->AddComponent<BootGame>();
    game->timeout = kBootSeconds;

    engine::RectTransform* canvas = ui::ScreenCanvas("LoadingScreen", &boot->GetTransform(), kLoadingSort);
    engine::RectTransform* background = ui::Fill("Background", canvas);
    ui::AddImage(*background, p::kLoadingBackground, engine::Image::Shape::Rectangle, true);
    engine::RectTransform* band = ui::Node("Band", canvas, ui::kCenter, {0.0f, 40.0f}, {1920.0f, 260.0f});
    ui::AddImage(*band, p::kBottleGreen);
    engine::RectTransform* title = ui::Node("Title", band, ui::kCenter, {0.0f, 30.0f}, {1200.0f, 160.0f});
    ui::AddLabel(*title, "TRATTORIA", 140.0f, p::kBrass, engine::Label::Align::Center, true);
    engine::RectTransform* subtitle =
        ui::Node("Subtitle", band, ui::kCenter, {0.0f, -80.0f}, {1200.0f, 60.0f});
    ui::AddLabel(*subtitle, "pasta & steak", 44.0f, p::kLinen);
    const char* icons[] = {"pasta", "pan", "steak"};
    for (int i = 0; i < 3; ++i) {
        engine::RectTransform* icon =
            ui::Node(std::string("Icon") + icons[i], canvas, ui::kCenter,
                     {-180.0f + 180.0f * static_cast<float>(i), 300.0f}, {130.0f, 130.0f});
        ui::AddIcon(*icon, icons[i], p::kInk, p::kBadge);
    }
    ui::Bar bar = ui::MakeBar("LoadingTrack", "BootGame.loadingBar", canvas, ui::kBottom, {0.0f, 180.0f},
                              {900.0f, 40.0f}, p::kLoadingTrack, p::kBrass, 0.0f);
    game->loadingBar = bar.fill;
}

// ---------------------------------------------------------------- [SECTION] Top bar
engine::RectTransform* Pill(const std::string& name, engine::RectTransform* bar, Vector2 anchor, float x,
                            float width) {
    engine::RectTransform* pill = ui::Node(name, bar, anchor, {x, kBarTop}, {width, kPillHeight});
    ui::AddRounded(*pill, p::kHudPill, kPillHeight * 0.5f);
    return pill;
}

engine::Label* PillLabel(const std::string& name, engine::RectTransform* pill, float left, float width,
                         const std::string& text, float size) {
    engine::RectTransform* rect = ui::Node(name, pill, ui::kLeft, {left, 0.0f}, {width, 80.0f});
    return ui::AddLabel(*rect, text, size, p::kHudText, engine::Label::Align::Left, true);
}

struct TopBar {
    engine::RectTransform* canvas;
    engine::Label* moneyText;
    TopBarLayout* layout;
    engine::Label* levelUI;
    engine::Label* expUI;
    engine::Image* expFill;
    engine::RectTransform* expGlow;
    engine::RectTransform* starBadge;
    engine::Label* energyText;
    engine::Image* energyImage;
};

TopBar BuildTopBar(engine::Transform* kept) {
    engine::RectTransform* bar = ui::ScreenCanvas("TopBar", kept, kTopBarSort);
    constexpr float kBadge = 88.0f;
    constexpr float kInset = 8.0f;

    // Star level with the experience bar under its number; StarManager writes them.
    engine::RectTransform* star = Pill("StarGroup", bar, ui::kTopLeft, 24.0f, 300.0f);
    engine::RectTransform* badge = ui::Node("StarBadge", star, ui::kLeft, {kInset, 0.0f}, {kBadge, kBadge});
    ui::AddIcon(*badge, "star", p::kHudText, p::kStarGold);
    engine::RectTransform* level =
        ui::Node("StarManager.levelUI", star, ui::kLeft, {kBadge + 20.0f, 18.0f}, {70.0f, 50.0f});
    engine::Label* levelUI = ui::AddLabel(*level, "1", 38.0f, p::kStarGold, engine::Label::Align::Left, true);
    engine::RectTransform* expRect =
        ui::Node("StarManager.expUI", star, ui::kLeft, {kBadge + 84.0f, 18.0f}, {112.0f, 44.0f});
    engine::Label* expUI = ui::AddLabel(*expRect, "0 / 0", 28.0f, p::kHudText, engine::Label::Align::Right);
    const ui::Bar expBar =
        ui::MakeBar("ExpBar", "StarManager.expFillingImage", star, ui::kLeft, {kBadge + 20.0f, -24.0f},
                    {kExpBarWidth, 20.0f}, p::kLoadingTrack, p::kExpBlue, 0.0f);
    // The glow rides the bar's filled edge: anchored at the bar's left, its x is fill x width.
    engine::RectTransform* glow =
        ui::Node("StarManager.expBarVFX", expBar.track, ui::kLeft, {0.0f, 0.0f}, {kGlowSize, kGlowSize});
    ui::AddImage(*glow, p::kHudText.WithAlpha(0.85f), engine::Image::Shape::Circle);
    glow->GetGameObject().SetActive(false);

    engine::RectTransform* money = Pill("MoneyGroup", bar, ui::kTopLeft, 336.0f, 250.0f);
    engine::RectTransform* coin = ui::Node("MoneyIcon", money, ui::kLeft, {kInset, 0.0f}, {kBadge, kBadge});
    ui::AddIcon(*coin, "coin", p::kInk, p::kStarGold);
    engine::Label* moneyText =
        PillLabel("SimulationMoneyManager.moneyText", money, kBadge + 16.0f, 140.0f, "$0", 46.0f);

    engine::RectTransform* energy = Pill("EnergyGroup", bar, ui::kTopLeft, 598.0f, 180.0f);
    engine::RectTransform* bolt =
        ui::Node("EnergyManager.energyImage", energy, ui::kLeft, {kInset, 0.0f}, {kBadge, kBadge});
    engine::Image* energyImage = ui::AddIcon(*bolt, "energy", p::kInk, p::kEnergy);
    engine::Label* energyText =
        PillLabel("EnergyManager.energyText", energy, kBadge + 14.0f, 72.0f, "0", 46.0f);

    // Day and clock at the top centre; the day cycle writes both.
    engine::RectTransform* day = Pill("DayGroup", bar, ui::kTop, 0.0f, 300.0f);
    engine::RectTransform* dayText =
        ui::Node("DayNightCycle.dayText", day, ui::kTop, {0.0f, -6.0f}, {280.0f, 50.0f});
    ui::AddLabel(*dayText, "DAY : 1", 36.0f, p::kStarGold, engine::Label::Align::Center, true);
    engine::RectTransform* clock =
        ui::Node("DayNightCycle.timeText", day, ui::kBottom, {0.0f, 6.0f}, {280.0f, 46.0f});
    ui::AddLabel(*clock, "09:00 AM", 34.0f, p::kHudText);

    TopBarLayout* layout = bar->GetGameObject().AddComponent<TopBarLayout>();
    layout->leftGroupEnd = energy;
    layout->day = day;
    layout->settingsReserve = kSettingsReserve;
    layout->gap = kPillGap;
    layout->rowTop = kBarTop;
    layout->rowStep = kPillHeight + kPillGap;
    layout->bannerShown = kBannerShown;
    layout->bannerWidth = kBannerSize.x;
    layout->bannerTextInset = kBannerTextInset;
    layout->margin = kScreenMargin;
    return {bar, moneyText, layout, levelUI, expUI, expBar.fill, glow, badge, energyText, energyImage};
}

// ---------------------------------------------------------------- [SECTION] Banner
std::shared_ptr<const engine::AnimatorGraph> BannerGraph() {
    static const std::shared_ptr<const engine::AnimatorGraph> graph = [] {
        auto g = std::make_shared<engine::AnimatorGraph>();
        g->AddState("Hidden", kBannerSlideSeconds);
        g->AddState("Shown", kBannerSlideSeconds);
        g->AddAnyStateTransition("Shown").WhenTrigger("Open").Blend(kBannerSlideSeconds);
        g->AddAnyStateTransition("Hidden").WhenTrigger("Close").Blend(kBannerSlideSeconds);
        return g;
    }();
    return graph;
}

void BuildBanner(engine::Transform* kept, NotificationManager& manager) {
    engine::RectTransform* canvas = ui::ScreenCanvas("Banner", kept, kBannerSort);
    engine::RectTransform* banner =
        ui::Node("NotificationManager.banner", canvas, ui::kTop, kBannerHidden, kBannerSize);
    engine::Animator* animator = banner->GetGameObject().AddComponent<engine::Animator>();
    animator->SetGraph(BannerGraph());

    // The frame and the icon take the warning's colour; the text sits on a dark inner panel.
    engine::RectTransform* frame = ui::Fill("NotificationManager.warningContentBackground", banner);
    engine::Image* background = ui::AddRounded(*frame, p::kWarningAmber, kBannerSize.y * 0.5f);
    engine::RectTransform* inner = ui::Fill("Inner", banner, 6.0f);
    ui::AddRounded(*inner, p::kHudPill.WithAlpha(0.85f), kBannerSize.y * 0.5f - 6.0f);
    engine::RectTransform* iconRect =
        ui::Node("NotificationManager.warningIcon", banner, ui::kLeft, {16.0f, 0.0f}, {80.0f, 80.0f});
    engine::Image* icon = ui::AddImage(*iconRect, p::kWarningAmber, engine::Image::Shape::Circle);
    ui::TextChild("Mark", iconRect, "!", 56.0f, p::kHudText, engine::Label::Align::Center, true);
    engine::RectTransform* textRect = ui::Node("NotificationManager.notificationText", banner, ui::kLeft,
                                               {116.0f, 0.0f}, {kBannerSize.x - kBannerTextInset, 90.0f});
    engine::Label* text = ui::AddLabel(*textRect, "", 40.0f, p::kHudText, engine::Label::Align::Left, true);

    manager.animator = animator;
    manager.notificationText = text;
    manager.green = p::kWarningAmber;
    manager.red = p::kWarningRed;
    manager.warningIcon = icon;
    manager.warningContentBackground = background;
    manager.banner = banner;
    manager.shownPosition = kBannerShown;
    manager.hiddenPosition = kBannerHidden;
    manager.slideSeconds = kBannerSlideSeconds;
}

// ---------------------------------------------------------------- [SECTION] Game-wide managers
template <typename T>
T* Manager(const std::string& name, engine::Transform* parent) {
    return engine::CreateObject(name, parent)->AddComponent<T>();
}

void BuildSounds(engine::Transform* kept, SimulationGameComponents& registry) {
    engine::GameObject* object = engine::CreateObject("SoundManager", kept);
    object->AddComponent<Sounds>();  // empty clips: filled with the synthesised ones at creation
    SoundManager* sound = object->AddComponent<SoundManager>();
    for (int i = 0; i < kEffectSources; ++i) {
        engine::GameObject* source =
            engine::CreateObject("EffectsSource" + std::to_string(i + 1), &object->GetTransform());
        sound->effectsSource.push_back(source->AddComponent<engine::AudioSource>());
    }
    registry.soundManager = sound;
}

void BuildGameWide() {
    engine::GameObject* kept = Builder::Group("SimulationGameComponents", nullptr);
    SimulationGameComponents* registry = kept->AddComponent<SimulationGameComponents>();
    registry->settingStackTimeInSeconds = kSettingStackSeconds;
    registry->gettingStackTimeInSeconds = kGettingStackSeconds;
    engine::Transform* t = &kept->GetTransform();

    const TopBar bar = BuildTopBar(t);
    SimulationMoneyManager* money = Manager<SimulationMoneyManager>("SimulationMoneyManager", t);
    money->moneyText = bar.moneyText;
    money->startingMoney = kStartingMoney;
    registry->moneyManager = money;
    registry->tokenManager = Manager<TokenManager>("TokenManager", t);
    Manager<GemManager>("GemManager", t);
    BuildStarAndEnergy(*registry, t,
                       {bar.canvas, bar.levelUI, bar.expUI, bar.expFill, bar.expGlow, bar.starBadge,
                        bar.energyText, bar.energyImage});

    NotificationManager* notifications = Manager<NotificationManager>("NotificationManager", t);
    BuildBanner(t, *notifications);
    bar.layout->banner = notifications;  // the banner moves down when the day pill takes a second row
    registry->notificationManager = notifications;

    BuildSounds(t, *registry);
    Manager<HapticManager>("HapticManager", t);
    Manager<CanvasManager>("CanvasManager", t);
    // Settings and the advert manager: see the game scene (Settings reads the
    // scene's music and joystick overlay at creation) and the subsystems still to come.
}

}  // namespace

void DescribeBootScene(engine::SceneBuildSteps& steps) {
    steps.Add("loading screen", [] { BuildLoadingScreen(); });
    steps.Add("game-wide managers", [] { BuildGameWide(); });
    steps.Add("sounds", [] {
        // Heard runs get every clip ready on a worker while the bar fills; a run with no sound
        // output (headless) needs no loop's samples, only the one-shots' lengths (a few ms).
        engine::AudioSystem& audio = engine::AudioSystem::Of(engine::World::Current());
        const bool heard = audio.Device().GetBackend() != engine::AudioDevice::Backend::Silent;
        engine::Synth::PrewarmInBackground(heard ? engine::Synth::Clips::All
                                                 : engine::Synth::Clips::OneShots);
    });
}

engine::GameObject* FindKept(std::string_view path) {
    SimulationGameComponents* registry = SimulationGameComponents::Instance();
    if (!registry) return nullptr;
    engine::Transform* found = registry->GetTransform().Find(path);
    return found ? &found->GetGameObject() : nullptr;
}

}  // namespace game::scene
