// The supply computer's packs and workers menus: money packs that pay out after a rewarded advert,
// and one pack per worker that starts the worker's shift for energy.
//
// Every widget a component field refers to is named "<Pack>.<field>" ("MoneyPack250.button",
// "WorkerPackChef.energyButton"), so scripts reach each pack's widgets by name.
//
// [SECTION] Money packs   [SECTION] Worker packs   [SECTION] The step
#include <array>
#include <string>

#include "engine/ui/layout_group.h"
#include "frame/registries.h"
#include "scene/palette.h"
#include "scene/restaurant_build.h"
#include "scene/ui_kit.h"
#include "staff/worker.h"
#include "staff/worker_components.h"
#include "staff/worker_pack.h"
#include "supplies/order_computer.h"
#include "supplies/shop_packs.h"

namespace game::scene {

namespace {

using engine::Color;
using engine::Vector2;
namespace p = palette;

// Three of these and two gaps make the money row 3 * 400 + 2 * 36 = 1272 units wide. A wider card
// or another pack widens the row by the same sum in CardRow.
constexpr Vector2 kMoneyCard{400.0f, 600.0f};
constexpr Vector2 kWorkerCard{320.0f, 600.0f};
// Only x takes part in the row's width. The y gap stays at zero because CardRow lays its cards on
// a single line.
constexpr Vector2 kCardGap{36.0f, 0.0f};
constexpr float kCardRadius = 28.0f;
constexpr Color kAdvertGold = p::kStarGold;
// At 0.78 alpha the card below still shows through, so a locked worker can be recognised under the
// shade.
constexpr Color kLockShade = Color(0.08f, 0.06f, 0.05f, 0.78f);

// Dollars a pack pays for one advert watched, smallest first.
constexpr std::array<int, 3> kMoneyPacks = {100, 250, 500};
// The star level a worker's pack needs, in the staff registry's order (chef, waiter, reception,
// stocker): the kitchen first, the floor and the counter as the restaurant grows.
constexpr std::array<uint8_t, 4> kWorkerPackLevels = {1, 2, 3, 4};

// Returns the label so that the caller can store it in a component field; the fixed captions
// ignore the result. Text is centred in `size`, so the box has to be wide enough for the longest
// string it will hold.
engine::Label* Text(const std::string& name, engine::RectTransform* parent, Vector2 anchor, Vector2 position,
                    Vector2 size, const std::string& text, float fontSize, bool bold = false,
                    Color color = p::kCardText) {
    engine::RectTransform* rect = ui::Node(name, parent, anchor, position, size);
    return ui::AddLabel(*rect, text, fontSize, color, engine::Label::Align::Center, bold);
}

// A row of cards centred in `menu`, under its title.
engine::RectTransform* CardRow(engine::RectTransform* menu, const std::string& title, Vector2 card,
                               int count) {
    Text("Title", menu, ui::kTop, {0.0f, -40.0f}, {900.0f, 70.0f}, title, ui::kTitleText - 8.0f, true);
    // There is one gap fewer than there are cards: four worker cards give 4 * 320 + 3 * 36 = 1388.
    // The row must be this wide for the grid's cells to fill it exactly and look centred under the
    // title.
    const float width = card.x * static_cast<float>(count) + kCardGap.x * static_cast<float>(count - 1);
    engine::RectTransform* row = ui::Node("Packs", menu, ui::kTop, {0.0f, -120.0f}, {width, card.y});
    auto* layout = row->GetGameObject().AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = card;
    layout->spacing = kCardGap;
    // As many columns as cards keeps them all on one line; a smaller number would start a second
    // line below the row's height of one card.
    layout->columnCount = count;
    return row;
}

// Builds the ring hidden and returns its object rather than the image, since a holder shows and
// hides it through SetActive.
engine::GameObject* LoadingCircle(const std::string& name, engine::RectTransform* parent, Vector2 position) {
    engine::RectTransform* loading = ui::Node(name, parent, ui::kBottom, position, {64.0f, 64.0f});
    engine::Image* ring = ui::AddImage(*loading, p::kInk, engine::Image::Shape::Ring);
    ring->ringThickness = 8.0f;
    loading->GetGameObject().SetActive(false);
    return &loading->GetGameObject();
}

// ---------------------------------------------------------------- [SECTION] Money packs
void BuildMoneyPack(engine::RectTransform* row, int dollars) {
    // The prefix of the pack's scripted widgets: 250 gives "MoneyPack250", then
    // "MoneyPack250.button". Two packs of the same amount would share their names, so the amounts
    // have to differ.
    const std::string name = "MoneyPack" + std::to_string(dollars);
    // The position stays at zero because the row's grid layout places the card.
    engine::RectTransform* card = ui::Node(name, row, ui::kTopLeft, {0.0f, 0.0f}, kMoneyCard);
    ui::AddRounded(*card, p::kCardRow, kCardRadius, true);
    engine::RectTransform* picture = ui::Node("Picture", card, ui::kTop, {0.0f, -40.0f}, {180.0f, 180.0f});
    ui::AddIcon(*picture, "money-bag", p::kInk, p::kBadge);
    Text("Amount", card, ui::kTop, {0.0f, -250.0f}, {kMoneyCard.x - 40.0f, 80.0f},
         "$" + std::to_string(dollars), ui::kTitleText, true, p::kProfitGreen);
    Text("Caption", card, ui::kTop, {0.0f, -330.0f}, {kMoneyCard.x - 40.0f, 50.0f}, "Watch a video",
         ui::kBodyText - 6.0f);

    // The card carries two components: ShopPacks holds the widgets and MoneyShopPack the amount.
    // Both sit on the same object, so either can be reached from the other.
    ShopPacks* pack = card->GetGameObject().AddComponent<ShopPacks>();
    card->GetGameObject().AddComponent<MoneyShopPack>()->money = static_cast<float>(dollars);
    pack->button = ui::MakeButton(name + ".button", card, ui::kBottom, {0.0f, 40.0f}, {300.0f, 96.0f},
                                  kAdvertGold, "WATCH", "star");
    // The ring shares the button's centre: the button starts at 40 and is 96 high, the ring is 64,
    // so 40 + (96 - 64) / 2 = 56. Change the three together.
    pack->loadingCircle = LoadingCircle(name + ".loadingCircle", card, {0.0f, 56.0f});
}

// ---------------------------------------------------------------- [SECTION] Worker packs
void BuildWorkerPack(engine::RectTransform* row, Worker& worker, uint8_t level) {
    // Takes the worker's object name, which BuildStaff sets from its table, so renaming a staff
    // object also renames these widgets.
    const std::string name = "WorkerPack" + worker.GetGameObject().Name();
    engine::RectTransform* card = ui::Node(name, row, ui::kTopLeft, {0.0f, 0.0f}, kWorkerCard);
    ui::AddRounded(*card, p::kCardRow, kCardRadius, true);
    WorkerPack* pack = card->GetGameObject().AddComponent<WorkerPack>();
    // The pack points at the worker already standing in the scene and makes none of its own, so
    // the staff must be built before this step.
    pack->worker = &worker;
    pack->level = level;

    engine::RectTransform* picture = ui::Node("Picture", card, ui::kTop, {0.0f, -36.0f}, {170.0f, 170.0f});
    // A worker without a sprite name gets the chef icon, so the picture never asks for an icon
    // with an empty name.
    const std::string icon = worker.workerSprite.name.empty() ? "chef" : worker.workerSprite.name;
    ui::AddIcon(*picture, icon, p::kInk, p::kBadge);
    Text("Name", card, ui::kTop, {0.0f, -230.0f}, {kWorkerCard.x - 30.0f, 60.0f}, worker.workerDescription,
         ui::kBodyText, true);
    engine::RectTransform* clock = ui::Node("Clock", card, ui::kTop, {-70.0f, -320.0f}, {56.0f, 56.0f});
    ui::AddIcon(*clock, "clock", p::kInk, p::kBadge);
    // Created empty and handed to the pack; nothing in this step writes the working time.
    pack->workingTime = Text(name + ".workingTime", card, ui::kTop, {30.0f, -320.0f}, {150.0f, 56.0f}, "",
                             ui::kBodyText - 4.0f);

    // The button's own caption is empty because the cost is a separate label, which can change
    // without touching the icon.
    engine::Button* button = ui::MakeButton(name + ".energyButton", card, ui::kBottom, {0.0f, 40.0f},
                                            {240.0f, 96.0f}, p::kExpBlue, "", "energy");
    pack->energyButton = button;
    engine::RectTransform* buttonRect = button->GetGameObject().GetComponent<engine::RectTransform>();
    // A child of the button, so the cost moves and hides with it.
    pack->energyCost = Text(name + ".energyCost", buttonRect, ui::kRight, {-70.0f, 0.0f}, {120.0f, 80.0f}, "",
                            ui::kBodyText + 4.0f, true, p::kHudText);

    // Fills the card, and the padlock and lock text are its children, so one SetActive on this
    // object shows or hides the whole locked look.
    engine::RectTransform* lock = ui::Fill(name + ".lockObj", card);
    ui::AddRounded(*lock, kLockShade, kCardRadius, true);
    // Centres the padlock on the picture: the picture's middle is 36 + 170 / 2 = 121 below the
    // card's top, and the card's centre is 300 below it, so 300 - 121 = 179 up.
    engine::RectTransform* padlock = ui::Node("Padlock", lock, ui::kCenter, {0.0f, 179.0f}, {120.0f, 120.0f});
    ui::AddIcon(*padlock, "lock", p::kInk, p::kBadge);
    pack->lockText = Text(name + ".lockText", lock, ui::kCenter, {0.0f, -60.0f},
                          {kWorkerCard.x - 20.0f, 110.0f}, "", ui::kBodyText - 8.0f, true, p::kHudText);
    // The label is only 300 wide, so a longer sentence needs to break over its 110 units of
    // height.
    pack->lockText->wrap = true;
    lock->GetGameObject().SetActive(false);
    pack->lockObj = &lock->GetGameObject();
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] The step
void BuildShopPacks(RestaurantBuild& build) {
    // The registries answer once the scene wakes; while it builds, the build's own handle does.
    const SimulationSceneComponents* registry = build.registry.Get();
    // A missing link in this chain ends the step quietly with both menus left as they were, so the
    // registry and the computer's panel must be in place before it runs.
    if (!registry) return;
    const OrderComponents* orders = registry->orderComponents.Get();
    const OrderComputerManager* computer = orders ? orders->orderComputerManager.Get() : nullptr;
    const OrderComputerUI* shop = computer ? computer->ui.Get() : nullptr;
    if (!shop) return;
    engine::GameObject* packsMenu = shop->packsMenu.Get();
    // A missing packs menu skips only the money packs; the workers menu below is still tried.
    if (engine::RectTransform* menu =
            packsMenu ? packsMenu->GetComponent<engine::RectTransform>() : nullptr) {
        engine::RectTransform* row =
            CardRow(menu, "Money packs", kMoneyCard, static_cast<int>(kMoneyPacks.size()));
        for (int dollars : kMoneyPacks) BuildMoneyPack(row, dollars);
    }
    engine::GameObject* workerMenu = shop->workerMenu.Get();
    const WorkerComponents* staff = registry->workerComponents.Get();
    engine::RectTransform* menu = workerMenu ? workerMenu->GetComponent<engine::RectTransform>() : nullptr;
    if (!menu || !staff) return;
    // The width counts every registry entry, including an empty one that gets no card in the loop
    // below.
    engine::RectTransform* row =
        CardRow(menu, "Workers", kWorkerCard, static_cast<int>(staff->workersScript.size()));
    for (size_t i = 0; i < staff->workersScript.size(); ++i) {
        Worker* worker = staff->workersScript[i].Get();
        // Levels pair with workers by index, so the registry's order matters. Workers past the
        // table reuse its last level: a fifth, at index 4, would also need level 4.
        const uint8_t level = i < kWorkerPackLevels.size() ? kWorkerPackLevels[i] : kWorkerPackLevels.back();
        if (worker) BuildWorkerPack(row, *worker, level);
    }
}

}  // namespace game::scene
