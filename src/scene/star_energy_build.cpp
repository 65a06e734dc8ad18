/*
 * Builds the star-level and energy parts of the interface and wires them to their managers in one
 * call. The managers and the level-up panel go under the kept transform, while the star emitter
 * and the pool of energy icons go under the top bar. In both halves the helper objects come first,
 * then the manager that takes pointers to them and to the widgets passed in, and last the registry
 * entry.
 */
#include "scene/star_energy_build.h"

#include <array>
#include <string>

#include "economy/energy_manager.h"
#include "economy/star_level_panel.h"
#include "economy/star_manager.h"
#include "engine/core/world.h"
#include "engine/ui/particle_burst.h"
#include "frame/full_screen_panel.h"
#include "frame/pool.h"
#include "frame/registries.h"
#include "scene/palette.h"
#include "scene/ui_kit.h"

namespace game::scene {

namespace {

using engine::Vector2;
namespace p = palette;

constexpr int kRewardSort = 55;  // above the game scene's panels and curtain, under the banner
// Held in eight bits, so a value above 255 would wrap (300 would become 44); kCapacity has
// sixteen.
constexpr uint8_t kStartingEnergy = 10;
constexpr bool kCapacityOn = true;
constexpr int16_t kCapacity = 50;
constexpr uint8_t kCapacityPerUpgrade = 10;
constexpr int kEnergyIcons = 8;  // icons made at start; the pool grows by as many
constexpr float kEnergyIconSize = 64.0f;
constexpr float kStarSize = 48.0f;
constexpr float kStarFlight = 0.9f;    // seconds of the first star's flight
constexpr float kStarStagger = 0.08f;  // seconds between landings
constexpr Vector2 kRewardCard{820.0f, 700.0f};
constexpr Vector2 kRewardButton{340.0f, 120.0f};

// The level table: the points each level asks for (an increment), the tokens shown and the money
// paid on its reward panel. The staff room opens at level 4 (60 points).
constexpr std::array<StarLevel, 10> kLevels{{
    {10, 1, 50},
    {20, 2, 100},
    {30, 2, 150},
    {40, 3, 200},
    {60, 3, 300},
    {80, 4, 400},
    {100, 5, 500},
    {130, 5, 650},
    {160, 6, 800},
    {200, 8, 1000},
}};

// The builder captures nothing and reads only constants, so the pool can keep it and run it long
// after this build has returned. A run makes a new icon under the parent it is given.
engine::Prefab EnergyIcon() {
    return {"EnergyIcon", [](engine::Transform* parent) {
                engine::GameObject* root = engine::CreateObject("EnergyIcon", parent);
                engine::RectTransform* rect = &engine::ui::RectOf(*root);
                rect->Place(ui::kBottomLeft, {}, {kEnergyIconSize, kEnergyIconSize});
                ui::AddIcon(*rect, "energy", p::kInk, p::kEnergy);
                return root;
            }};
}

// Returns the panel fully wired but hidden. The component sits on the holder and the visible part
// is a child, so the child can be switched off while the component's own object stays active.
StarLevelPanel* BuildRewardPanel(engine::Transform* kept) {
    engine::RectTransform* canvas = ui::ScreenCanvas("StarReward", kept, kRewardSort);
    engine::RectTransform* holder = ui::Fill("StarLevelPanel", canvas);
    StarLevelPanel* panel = holder->GetGameObject().AddComponent<StarLevelPanel>();

    engine::RectTransform* root = ui::Fill("StarLevelPanel.ui", holder);
    ui::Backdrop(*root);
    root->GetGameObject().AddComponent<FullScreenPanel>()->panelName = "StarLevelPanel";
    engine::RectTransform* card = ui::Card("Card", root, kRewardCard);
    engine::RectTransform* title = ui::Node("Title", card, ui::kTop, {0.0f, -40.0f}, {700.0f, 80.0f});
    ui::AddLabel(*title, "LEVEL UP!", ui::kTitleText, p::kCardText, engine::Label::Align::Center, true);
    engine::RectTransform* star = ui::Node("Star", card, ui::kTop, {0.0f, -140.0f}, {170.0f, 170.0f});
    ui::AddIcon(*star, "star", p::kHudText, p::kStarGold);
    // Parented to the star, not the card, so the number stays on the star wherever that is moved.
    // The text is a placeholder.
    engine::RectTransform* level =
        ui::Node("StarLevelPanel.levelText", star, ui::kCenter, {0.0f, -6.0f}, {150.0f, 90.0f});
    panel->levelText = ui::AddLabel(*level, "2", 64.0f, p::kInk, engine::Label::Align::Center, true);

    // The rewards: money paid, tokens shown.
    engine::RectTransform* coin = ui::Node("MoneyIcon", card, ui::kCenter, {-250.0f, -40.0f}, {90.0f, 90.0f});
    ui::AddIcon(*coin, "coin", p::kInk, p::kStarGold);
    engine::RectTransform* money =
        ui::Node("StarLevelPanel.moneyText", card, ui::kCenter, {-100.0f, -40.0f}, {200.0f, 80.0f});
    panel->moneyText =
        ui::AddLabel(*money, "0", ui::kTitleText, p::kCardText, engine::Label::Align::Left, true);
    engine::RectTransform* token = ui::Node("TokenIcon", card, ui::kCenter, {110.0f, -40.0f}, {90.0f, 90.0f});
    ui::AddIcon(*token, "star", p::kHudText, p::kExpBlue);
    engine::RectTransform* tokens =
        ui::Node("StarLevelPanel.tokenText", card, ui::kCenter, {250.0f, -40.0f}, {140.0f, 80.0f});
    panel->tokenText =
        ui::AddLabel(*tokens, "0", ui::kTitleText, p::kCardText, engine::Label::Align::Left, true);

    // The two buttons share a height and stand 380 units apart; at 340 wide that leaves a gap of
    // 40 between them, so a wider kRewardButton needs wider offsets too.
    panel->noButton = ui::MakeButton("StarLevelPanel.noButton", card, ui::kBottom, {-190.0f, 90.0f},
                                     kRewardButton, p::kButtonGreen, "CLAIM");
    panel->adButton = ui::MakeButton("StarLevelPanel.adButton", card, ui::kBottom, {190.0f, 90.0f},
                                     kRewardButton, p::kExpBlue, "x2 AD");
    // Shares the ad button's sideways offset and stands 140 units higher, so it must move with
    // that button. It starts hidden, and the panel keeps the object itself so it can be switched
    // on.
    engine::RectTransform* loading =
        ui::Node("StarLevelPanel.loadingCircle", card, ui::kBottom, {190.0f, 230.0f}, {70.0f, 70.0f});
    ui::AddImage(*loading, p::kExpBlue, engine::Image::Shape::Ring);
    loading->GetGameObject().SetActive(false);
    panel->loadingCircle = &loading->GetGameObject();
    panel->ui = &root->GetGameObject();
    // Only the visible child goes inactive here; the panel reaches it again through its ui
    // pointer.
    root->GetGameObject().SetActive(false);
    return panel;
}

}  // namespace

// The top bar must exist before this call, since the pool's parent is taken from it by
// dereferencing.
void BuildStarAndEnergy(SimulationGameComponents& registry, engine::Transform* kept,
                        const StarEnergyWidgets& w) {
    // Stars: the emitter sits on the top bar's canvas, moved to where the points were earned.
    engine::RectTransform* emitterRect =
        ui::Node("StarManager.starParticle", w.topBar, ui::kBottomLeft, {}, {kStarSize, kStarSize});
    engine::UIParticleBurst* emitter = emitterRect->GetGameObject().AddComponent<engine::UIParticleBurst>();
    emitter->sprite = engine::Sprite{"star"};
    emitter->badgeColor = p::kStarGold;
    emitter->particleSize = kStarSize;
    // The last star lands after the first flight plus one stagger for each star behind it: five
    // stars take 0.9 + 4 * 0.08 = 1.22 seconds.
    emitter->duration = kStarFlight;
    emitter->stagger = kStarStagger;
    emitter->unscaledTime = false;  // a paused game holds its stars (and their points) in the air
    emitter->target = w.starBadge;
    // Starts inactive, so the emitter has to be switched on before a burst can show; the star
    // manager gets a pointer to it below.
    emitterRect->GetGameObject().SetActive(false);

    engine::GameObject* starObject = engine::CreateObject("StarManager", kept);
    StarManager* stars = starObject->AddComponent<StarManager>();
    // The manager gets its own copy of the rows. As the points are increments, the first three
    // rows add up to 10 + 20 + 30 = 60, the total at which level 4 is reached; changing an early
    // row therefore shifts the later levels as well.
    stars->levels.assign(kLevels.begin(), kLevels.end());
    stars->levelUI = w.levelUI;
    stars->expUI = w.expUI;
    stars->expFillingImage = w.expFillingImage;
    stars->expBarVFX = w.expBarVFX;
    stars->starParticle = emitter;
    stars->panel = BuildRewardPanel(kept);
    // Registered once its fields are filled, so code that finds the manager through the registry
    // sees it wired.
    registry.starManager = stars;

    // Energy, and its icons flying to the top bar.
    engine::GameObject* poolObject = engine::CreateObject("EnergyPool", &w.topBar->GetTransform());
    // The result is dropped: the call is made for the rect it leaves on the pool's object, which
    // the icons are placed against.
    engine::ui::RectOf(*poolObject);
    EnergyPool* pool = poolObject->AddComponent<EnergyPool>();
    pool->poolObject = EnergyIcon();
    pool->spawnAtStart = true;
    pool->spawnAtStartCount = kEnergyIcons;

    engine::GameObject* energyObject = engine::CreateObject("EnergyManager", kept);
    EnergyManager* energy = energyObject->AddComponent<EnergyManager>();
    energy->energyText = w.energyText;
    energy->energyImage = w.energyImage;
    energy->startingEnergy = kStartingEnergy;
    energy->capacityOn = kCapacityOn;
    energy->capacity = kCapacity;
    energy->capacityValuePerUpgrade = kCapacityPerUpgrade;
    energy->energyPool = pool;
    registry.energyManager = energy;
}

}  // namespace game::scene
