// The checkout counter's working parts (the counter body itself is built with the dining room):
// the station the player uses to step behind it, the counter camera and the place the body stands,
// the computer on the counter with its two amount screens, the card and the note customers hold
// out, the cash drawer of ten notes and coins, the card keypad, the exit button, the payment line's
// saver and the money burst over the counter.
//
// The counter screen (ServicePointManager.ui, sort 25) sits under the top bar's money and over the
// hud: the drawer and the keypad fill the lower part of the view, so the customer and the computer
// stay in sight above them.
//
// [SECTION] Layout   [SECTION] Computer   [SECTION] Drawer   [SECTION] Keypad   [SECTION] The step
#include <array>
#include <string>

#include "checkout/cash_payment.h"
#include "checkout/credit_card_payment.h"
#include "checkout/money_instantiate_system.h"
#include "checkout/payment_entry_in_acception.h"
#include "checkout/service_point_entry.h"
#include "checkout/service_point_manager.h"
#include "checkout/service_point_save_load.h"
#include "customers/customer_components.h"
#include "customers/customer_spawner.h"
#include "customers/line.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/outline.h"
#include "frame/registries.h"
#include "scene/palette.h"
#include "scene/restaurant_build.h"
#include "scene/restaurant_layout.h"
#include "scene/scene_layers.h"
#include "scene/screen_fit.h"
#include "scene/ui_kit.h"

namespace game::scene {

namespace {

using engine::Vector2;
using engine::Vector3;
namespace L = layout;
namespace p = palette;

// ---------------------------------------------------------------- [SECTION] Layout
constexpr int kCounterSort = 25;
// Behind the counter, facing the payment line across it (yaw 180: towards the entrance).
constexpr Vector3 kPlayerPoint{6.4f, L::kPlayerSkin, 3.9f};
constexpr Vector3 kPlayerPointEuler{0.0f, 180.0f, 0.0f};
constexpr Vector3 kCameraPosition{6.4f, 1.75f, 4.1f};
constexpr Vector3 kCameraEuler{8.0f, 180.0f, 0.0f};  // degrees: the customer's face and hand in view
constexpr float kCameraFieldOfView = 62.0f;
// What the counter's view spans on a 16:9 screen (62 degrees tall), kept on narrower screens so
// the drawer and the keypad stay in sight.
constexpr float kCameraMinHorizontalFieldOfView = 94.0f;
constexpr float kCameraDepth = 1.0f;  // over the player's camera while both are on
// The station: the right part of the counter top (the demo bell keeps the left), a little proud of
// the body where it faces the dining room, so the look ray meets it before the counter itself.
constexpr Vector3 kStationCentre{7.0f, 1.05f, 2.6f};
constexpr Vector3 kStationSize{2.4f, 0.5f, 0.5f};
// The computer: a dark monitor on a short stand at the counter's right end (left in the counter
// camera's view, clear of the drawer and keypad), its screen turned to the counter camera.
constexpr Vector3 kComputerPosition{7.15f, L::kCheckoutCounterHeight, 2.95f};
constexpr Vector3 kComputerEuler{0.0f, -33.0f, 0.0f};
constexpr Vector3 kMonitorSize{0.62f, 0.4f, 0.04f};
constexpr float kMonitorLift = 0.22f;
constexpr Vector2 kScreenCanvas{56.0f, 34.0f};  // canvas units (100 = 1 m)
// The hand-held card and note are touched on a box a little larger than they look.
constexpr Vector3 kCardTouch{0.16f, 0.08f, 0.12f};
constexpr Vector3 kNoteTouch{0.2f, 0.08f, 0.12f};

// Screen layout (1920x1080 reference).
// Widgets placed on an anchor have their pivot there: a top-left anchored button is placed by its
// top-left corner, a bottom anchored card by the middle of its bottom edge.
constexpr float kMargin = 30.0f;  // from the screen's edges
constexpr float kInset = 40.0f;   // inside a card
constexpr Vector2 kDrawerSize{1240.0f, 470.0f};
constexpr Vector2 kDrawerPosition{1900.0f - 960.0f - kDrawerSize.x * 0.5f, kMargin};
constexpr float kTitleHeight = 96.0f;
constexpr Vector2 kMoneyButton{172.0f, 150.0f};
constexpr float kMoneyGap = 20.0f;
constexpr Vector2 kActionButton{200.0f, 98.0f};
constexpr Vector2 kKeypadSize{620.0f, 800.0f};
constexpr Vector2 kKeypadPosition{1900.0f - 960.0f - kKeypadSize.x * 0.5f, kMargin};
constexpr Vector2 kKey{164.0f, 104.0f};
constexpr float kKeyGap = 20.0f;
constexpr float kKeysTop = 190.0f;  // below the display
constexpr float kCloseSize = 88.0f;
constexpr Vector2 kExitSize{420.0f, 120.0f};
constexpr Vector2 kExitPosition{0.0f, 90.0f};
constexpr engine::Color kCoinGold = engine::Color::Bytes(196, 150, 60);
constexpr engine::Color kNoteGreen = engine::Color::Bytes(70, 130, 80);
constexpr engine::Color kKeyGrey = engine::Color::Bytes(96, 84, 72);
constexpr engine::Color kScreenGlow = engine::Color::Bytes(24, 40, 52);
constexpr engine::Color kScreenText = engine::Color::Bytes(196, 240, 210);

// The money burst: a few notes lifting off the counter when a payment is taken.
constexpr Vector3 kBurstPoint{6.4f, L::kCheckoutCounterHeight + 0.05f, 2.8f};
constexpr float kBurstSeconds = 1.2f;  // the effect object outlives its last note
constexpr Vector3 kNoteSize{0.15f, 0.004f, 0.07f};

struct Denomination {
    const char* field;
    const char* caption;
    bool coin;
};
// In CashPayment::kDenominations order.
constexpr std::array<Denomination, 10> kDrawer = {{
    {"dolar1", "$1", false},
    {"dolar5", "$5", false},
    {"dolar10", "$10", false},
    {"dolar20", "$20", false},
    {"dolar50", "$50", false},
    {"cent1", "1c", true},
    {"cent5", "5c", true},
    {"cent10", "10c", true},
    {"cent25", "25c", true},
    {"cent50", "50c", true},
}};

// ---------------------------------------------------------------- [SECTION] Computer
engine::Label* ScreenLine(engine::RectTransform* screen, const std::string& name, const std::string& caption,
                          float y) {
    engine::RectTransform* row = ui::Node(name + "Row", screen, ui::kTop, {0.0f, y}, {52.0f, 7.0f});
    engine::RectTransform* left = ui::Node("Caption", row, ui::kLeft, {0.0f, 0.0f}, {26.0f, 7.0f});
    left->pivot = {0.0f, 0.5f};
    ui::AddLabel(*left, caption, 4.6f, kScreenText, engine::Label::Align::Left);
    engine::RectTransform* right = ui::Node(name, row, ui::kRight, {0.0f, 0.0f}, {26.0f, 7.0f});
    right->pivot = {1.0f, 0.5f};
    return ui::AddLabel(*right, "$0.00", 5.2f, kScreenText, engine::Label::Align::Right, true);
}

struct Computer {
    engine::GameObject* cashScreen = nullptr;
    engine::GameObject* cardScreen = nullptr;
    engine::Label *received = nullptr, *total = nullptr, *change = nullptr, *giving = nullptr;
    engine::Label* cardTotal = nullptr;
};

Computer BuildComputer(const Builder& b, engine::Transform* parent) {
    const Materials& m = b.Mat();
    engine::GameObject* computer =
        Builder::Group("CounterComputer", parent, kComputerPosition, kComputerEuler);
    engine::Transform* t = &computer->GetTransform();
    b.Shape("Stand", t, b.Mesh().box, m.steelDark, {0.0f, kMonitorLift * 0.5f, 0.0f},
            {0.08f, kMonitorLift, 0.06f});
    b.Shape("Foot", t, b.Mesh().box, m.steelDark, {0.0f, 0.01f, 0.0f}, {0.26f, 0.02f, 0.18f});
    const float centreY = kMonitorLift + kMonitorSize.y * 0.5f;
    b.Shape("Monitor", t, b.Mesh().box, m.steelDark, {0.0f, centreY, 0.0f}, kMonitorSize);
    b.Shape("Glass", t, b.Mesh().box, engine::Material::Create(kScreenGlow),
            {0.0f, centreY, kMonitorSize.z * 0.5f + 0.002f},
            {kMonitorSize.x - 0.04f, kMonitorSize.y - 0.04f, 0.004f});

    // Two screens over the glass, facing the player (+Z); one shows at a time.
    Computer out;
    const Vector3 screenAt{0.0f, centreY, kMonitorSize.z * 0.5f + 0.006f};
    engine::RectTransform* cash = ui::WorldCanvas("CashPayment.cashPaymentComputerScreen", t, screenAt,
                                                  {0.0f, 180.0f, 0.0f}, kScreenCanvas, 6.0f);
    out.received = ScreenLine(cash, "CashPayment.receivedMoney", "Received", -5.0f);
    out.total = ScreenLine(cash, "CashPayment.totalMoney", "Total", -13.0f);
    out.change = ScreenLine(cash, "CashPayment.changeMoney", "Change", -21.0f);
    out.giving = ScreenLine(cash, "CashPayment.givingMoney", "Giving", -29.0f);
    out.cashScreen = &cash->GetGameObject();
    engine::RectTransform* card = ui::WorldCanvas("CreditCardPayment.cardPaymentComputerScreen", t, screenAt,
                                                  {0.0f, 180.0f, 0.0f}, kScreenCanvas, 6.0f);
    engine::RectTransform* caption = ui::Node("Caption", card, ui::kTop, {0.0f, -8.0f}, {52.0f, 8.0f});
    ui::AddLabel(*caption, "Card payment", 5.0f, kScreenText, engine::Label::Align::Center);
    engine::RectTransform* bill =
        ui::Node("CreditCardPayment.totalMoney", card, ui::kCenter, {0.0f, -4.0f}, {52.0f, 14.0f});
    out.cardTotal = ui::AddLabel(*bill, "$0", 9.0f, kScreenText, engine::Label::Align::Center, true);
    out.cardScreen = &card->GetGameObject();
    out.cashScreen->SetActive(false);
    out.cardScreen->SetActive(false);
    return out;
}

// ---------------------------------------------------------------- [SECTION] Drawer
// A portrait screen is narrower than the drawer: it shrinks and moves in to stay whole.
void FitToScreen(engine::RectTransform& panel, float authoredX) {
    ScreenFit* fit = panel.GetGameObject().AddComponent<ScreenFit>();
    fit->panel = &panel;
    fit->authoredX = authoredX;
    fit->margin = kMargin;
}

engine::Button* CloseButton(const std::string& name, engine::RectTransform* card, Vector2 cardSize) {
    return ui::IconButton(name, card, ui::kCenter,
                          {cardSize.x * 0.5f - kCloseSize * 0.6f, cardSize.y * 0.5f - kCloseSize * 0.6f},
                          kCloseSize, "close", p::kHudText, p::kButtonRed);
}

void BuildDrawer(engine::RectTransform* screen, CashPayment& cash) {
    engine::RectTransform* drawer =
        ui::Node("CashPayment.cashScreen", screen, ui::kBottom, kDrawerPosition, kDrawerSize);
    FitToScreen(*drawer, kDrawerPosition.x);
    ui::AddRounded(*drawer, p::kCard, ui::kCardRadius, true);
    engine::RectTransform* title =
        ui::Node("Title", drawer, ui::kTopLeft, {kInset, -kTitleHeight * 0.5f}, {600.0f, 60.0f});
    title->pivot = {0.0f, 0.5f};
    ui::AddLabel(*title, "Count the change", ui::kBodyText, p::kCardText, engine::Label::Align::Left, true);

    const auto buttons = cash.DenominationButtons();
    for (size_t i = 0; i < kDrawer.size(); ++i) {
        const Denomination& d = kDrawer[i];
        const float column = static_cast<float>(i % 5);
        const float row = static_cast<float>(i / 5);
        const Vector2 at{kInset + column * (kMoneyButton.x + kMoneyGap),
                         -kTitleHeight - row * (kMoneyButton.y + kMoneyGap)};
        *buttons[i] = ui::MakeButton(std::string("CashPayment.") + d.field, drawer, ui::kTopLeft, at,
                                     kMoneyButton, d.coin ? kCoinGold : kNoteGreen, d.caption);
    }
    // Undo, clear and done in a column at the right, done last and green.
    const float actionsX = kDrawerSize.x - kInset - kActionButton.x;
    const float step = kActionButton.y + kMoneyGap;
    cash.undo = ui::MakeButton("CashPayment.undo", drawer, ui::kTopLeft, {actionsX, -kTitleHeight},
                               kActionButton, kKeyGrey, "Undo");
    cash.clear = ui::MakeButton("CashPayment.clear", drawer, ui::kTopLeft, {actionsX, -kTitleHeight - step},
                                kActionButton, kKeyGrey, "Clear");
    cash.done =
        ui::MakeButton("CashPayment.done", drawer, ui::kTopLeft, {actionsX, -kTitleHeight - 2.0f * step},
                       kActionButton, p::kButtonGreen, "Done");
    cash.closeButton = CloseButton("CashPayment.closeButton", drawer, kDrawerSize);
    cash.cashScreen = &drawer->GetGameObject();
    drawer->GetGameObject().SetActive(false);
}

// ---------------------------------------------------------------- [SECTION] Keypad
void BuildKeypad(engine::RectTransform* screen, CreditCardPayment& card) {
    engine::RectTransform* pad =
        ui::Node("CreditCardPayment.creditCardScreen", screen, ui::kBottom, kKeypadPosition, kKeypadSize);
    FitToScreen(*pad, kKeypadPosition.x);
    ui::AddRounded(*pad, p::kCard, ui::kCardRadius, true);
    engine::RectTransform* display =
        ui::Node("Display", pad, ui::kTopLeft, {kInset, -kInset}, {420.0f, 110.0f});
    ui::AddRounded(*display, kScreenGlow, 20.0f);
    engine::RectTransform* typed =
        ui::Node("CreditCardPayment.creditCardMoney", display, ui::kCenter, {}, {380.0f, 96.0f});
    card.creditCardMoney = ui::AddLabel(*typed, CreditCardPayment::kPlaceholder, 60.0f, kScreenText,
                                        engine::Label::Align::Right, true);

    struct Key {
        const char* field;
        const char* caption;
        engine::Ref<engine::Button> CreditCardPayment::*slot;
    };
    const std::array<Key, 12> keys = {{
        {"one", "1", &CreditCardPayment::one},
        {"two", "2", &CreditCardPayment::two},
        {"three", "3", &CreditCardPayment::three},
        {"four", "4", &CreditCardPayment::four},
        {"five", "5", &CreditCardPayment::five},
        {"six", "6", &CreditCardPayment::six},
        {"seven", "7", &CreditCardPayment::seven},
        {"eight", "8", &CreditCardPayment::eight},
        {"nine", "9", &CreditCardPayment::nine},
        {"dot", ".", &CreditCardPayment::dot},
        {"zero", "0", &CreditCardPayment::zero},
        {"remove", "<", &CreditCardPayment::remove},
    }};
    const float left = (kKeypadSize.x - 3.0f * kKey.x - 2.0f * kKeyGap) * 0.5f;
    for (size_t i = 0; i < keys.size(); ++i) {
        const Vector2 at{left + static_cast<float>(i % 3) * (kKey.x + kKeyGap),
                         -kKeysTop - static_cast<float>(i / 3) * (kKey.y + kKeyGap)};
        card.*(keys[i].slot) = ui::MakeButton(std::string("CreditCardPayment.") + keys[i].field, pad,
                                              ui::kTopLeft, at, kKey, kKeyGrey, keys[i].caption);
    }
    // C and OK share the last row, each as wide as one and a half keys.
    const float bottom = -kKeysTop - 4.0f * (kKey.y + kKeyGap);
    const float wide = 1.5f * kKey.x + 0.5f * kKeyGap;
    card.c = ui::MakeButton("CreditCardPayment.c", pad, ui::kTopLeft, {left, bottom}, {wide, kKey.y},
                            p::kButtonRed, "C");
    card.ok = ui::MakeButton("CreditCardPayment.ok", pad, ui::kTopLeft, {kKeypadSize.x - left - wide, bottom},
                             {wide, kKey.y}, p::kButtonGreen, "OK");
    card.closeButton = CloseButton("CreditCardPayment.closeButton", pad, kKeypadSize);
    card.creditCardScreen = &pad->GetGameObject();
    pad->GetGameObject().SetActive(false);
}

// The card or the note held out: touched on its own box, outlined while shown.
void MakeOffered(engine::GameObject* item, Vector3 touchSize, PaymentTypes type,
                 ServicePointManager& counter) {
    if (!item) return;
    item->SetLayer(kInteractableLayer);
    engine::BoxCollider* box = item->AddComponent<engine::BoxCollider>();
    box->size = touchSize;
    engine::Outline* outline = item->AddComponent<engine::Outline>();
    PaymentEntryInAcception* station = item->AddComponent<PaymentEntryInAcception>();
    station->type = type;
    station->servicePoint = &counter;
    station->outline = outline;
    station->mouseClickDelayActive = false;
    station->actionSprite = engine::Sprite(type == PaymentTypes::Card ? "card" : "cash", p::kInk);
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] The step
void BuildCounter(RestaurantBuild& build) {
    const Builder b(build.kit);
    engine::GameObject* root = Builder::Group("Counter", &build.diningRoom->GetTransform());
    engine::Transform* t = &root->GetTransform();
    engine::Transform* m = &build.managers->GetTransform();

    ServicePointManager* counter =
        engine::CreateObject("ServicePointManager", m)->AddComponent<ServicePointManager>();

    // ---- the station and the counter camera
    engine::GameObject* stationObject = Builder::Group("ServicePoint", t, kStationCentre);
    stationObject->SetLayer(kInteractableLayer);
    engine::BoxCollider* volume = stationObject->AddComponent<engine::BoxCollider>();
    volume->size = kStationSize;
    engine::Outline* outline = stationObject->AddComponent<engine::Outline>();
    outline->SetEnabled(false);
    ServicePointEntry* entry = stationObject->AddComponent<ServicePointEntry>();
    entry->servicePoint = counter;
    entry->outline = outline;
    entry->actionSprite = engine::Sprite("cashier", p::kInk);
    entry->playerPoint = Builder::Group("PlayerPoint", t, kPlayerPoint, kPlayerPointEuler);
    entry->movementController = build.movement;
    entry->rotationScript = build.rotation;

    engine::GameObject* cameraObject = Builder::Group("CounterCamera", t, kCameraPosition, kCameraEuler);
    engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
    if (const engine::Camera* player = build.camera.Get()) {
        camera->nearClip = player->nearClip;
        camera->farClip = player->farClip;
        camera->cullingMask = player->cullingMask;
    }
    camera->fieldOfView = kCameraFieldOfView;
    camera->minHorizontalFieldOfView = kCameraMinHorizontalFieldOfView;
    camera->depth = kCameraDepth;
    camera->SetEnabled(false);

    counter->collider = volume;
    counter->camera = cameraObject;

    // ---- the computer, the counter screen, the drawer and the keypad
    const Computer computer = BuildComputer(b, t);
    engine::GameObject* interfaceRoot = build.interfaceRoot.Get();
    engine::RectTransform* canvas =
        ui::ScreenCanvas("Counter", interfaceRoot ? &interfaceRoot->GetTransform() : nullptr, kCounterSort);
    engine::RectTransform* screen = ui::Fill("ServicePointManager.ui", canvas);

    CashPayment* cash = engine::CreateObject("CashPayment", m)->AddComponent<CashPayment>();
    cash->servicePoint = counter;
    cash->cashPaymentComputerScreen = computer.cashScreen;
    cash->receivedMoney = computer.received;
    cash->totalMoney = computer.total;
    cash->changeMoney = computer.change;
    cash->givingMoney = computer.giving;
    BuildDrawer(screen, *cash);

    CreditCardPayment* card = engine::CreateObject("CreditCardPayment", m)->AddComponent<CreditCardPayment>();
    card->servicePoint = counter;
    card->cardPaymentComputerScreen = computer.cardScreen;
    card->totalMoney = computer.cardTotal;
    BuildKeypad(screen, *card);

    counter->ui = &screen->GetGameObject();
    counter->cashPayment = cash;
    counter->creditCardPayment = card;
    counter->exitButton = ui::MakeButton("ServicePointManager.exitButton", canvas, ui::kBottom, kExitPosition,
                                         kExitSize, p::kButtonRed, "Leave counter", "door");

    // ---- the money burst over the counter when a payment is taken
    const MaterialPtr noteMaterial = engine::Material::Create(kNoteGreen);
    const MeshPtr box = b.Mesh().box;
    auto note = [noteMaterial, box, b](const char* name, engine::Transform* parent) {
        return b.Shape(name, parent, box, noteMaterial, {}, kNoteSize);
    };
    counter->moneyBurstPoint = Builder::Group("MoneyBurstPoint", t, kBurstPoint);
    counter->moneyBurst = engine::Prefab{
        "MoneyBurst", [note](engine::Transform* parent) {
            engine::GameObject* effect = engine::CreateObject("MoneyBurst", parent);
            engine::Transform* e = &effect->GetTransform();
            MoneyInstantiateSystem* burst = effect->AddComponent<MoneyInstantiateSystem>();
            burst->pathMoney = note(MoneyInstantiateSystem::kPathMoneyName, e);
            burst->moneySpawnPoint = Builder::Group(MoneyInstantiateSystem::kSpawnPointName, e);
            burst->noteTemplate = engine::Prefab{"PathMoneyCopy", [note](engine::Transform* copyParent) {
                                                     return note("PathMoneyCopy", copyParent);
                                                 }};
            return effect;
        }};
    counter->moneyBurstSeconds = kBurstSeconds;

    // ---- the card and the note customers hold out, and the payment line's saver
    SimulationSceneComponents* registry = build.registry.Get();
    CustomerComponents* customers = registry ? registry->customerComponents.Get() : nullptr;
    if (customers) {
        MakeOffered(customers->card.Get(), kCardTouch, PaymentTypes::Card, *counter);
        MakeOffered(customers->cash.Get(), kNoteTouch, PaymentTypes::Cash, *counter);
        if (PaymentLine* line = customers->paymentLine.Get()) {
            line->SetCounter(*counter, *counter);
            ServicePointSaveLoad* saver = line->GetGameObject().AddComponent<ServicePointSaveLoad>();
            saver->line = line;
            saver->spawner = customers->customerSpawner;
            line->SetSaveLoad(*saver, *saver);
        }
    }
    if (registry) registry->servicePoint = counter;
}

}  // namespace game::scene
