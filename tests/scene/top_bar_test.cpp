// The top bar at every screen shape: no pill covers another, the settings button or the warning
// banner, and every one stays on the screen; the panels beside and under it stay whole.
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frame/notification_manager.h"
#include "scene_fixture.h"

namespace {

using scene_test::GameSceneTest;

struct ScreenShape {
    const char* name;
    int width, height;
};
void PrintTo(const ScreenShape& s, std::ostream* os) {
    *os << s.name;
}

class TopBarAtEveryShape : public GameSceneTest, public ::testing::WithParamInterface<ScreenShape> {};

TEST_P(TopBarAtEveryShape, NoPillCoversAnotherOrTheBanner) {
    const ScreenShape& shape = GetParam();
    engine::Screen::SetSize(shape.width, shape.height);
    Named("OrderDeliveryCanvas.ui")->SetActive(true);  // as while a delivery is on its way
    Run(1);                                            // a frame at the new shape before the warning
    game::SimulationGameComponents::Instance()->notificationManager->OpenNotification(
        "Clean restaurant first!", 3.0f, game::NotificationManager::WarningColor::Green);
    RunSeconds(0.5f);  // the banner has slid in

    const char* names[] = {"StarGroup",
                           "MoneyGroup",
                           "EnergyGroup",
                           "DayGroup",
                           "Settings.settingsButton",
                           "OrderComputerManager.screenButtonForShop",
                           "InventoryButton.button",
                           "OrderDeliveryCanvas.ui",
                           "NotificationManager.banner"};
    std::vector<engine::UIRect> rects;
    const engine::Vector2 canvas = engine::Canvas::ScreenCanvasSize();
    for (const char* name : names) {
        engine::GameObject* o = Named(name);
        ASSERT_NE(o, nullptr) << name;
        const auto* rect = o->GetComponent<engine::RectTransform>();
        ASSERT_TRUE(rect && rect->IsLaidOut()) << name;
        const engine::UIRect r = rect->Rect();
        EXPECT_TRUE(r.XMin() >= 0.0f && r.YMin() >= 0.0f && r.XMax() <= canvas.x && r.YMax() <= canvas.y)
            << name << " lies on the " << canvas.x << " x " << canvas.y << " screen: " << r.XMin() << ", "
            << r.YMin() << " .. " << r.XMax() << ", " << r.YMax();
        rects.push_back(r);
    }
    for (size_t i = 0; i < rects.size(); ++i) {
        for (size_t j = i + 1; j < rects.size(); ++j) {
            // A warning slides over the delivery card for its few seconds: only those two may meet.
            const std::string pair = std::string(names[i]) + "+" + names[j];
            if (pair == "OrderDeliveryCanvas.ui+NotificationManager.banner") continue;
            const engine::UIRect& a = rects[i];
            const engine::UIRect& b = rects[j];
            const bool overlap =
                a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
            EXPECT_FALSE(overlap) << names[i] << " and " << names[j] << " overlap";
        }
    }
}

// What stands under or beside the bar keeps clear of it and of the screen's edges: the ticket strip
// under the day pill's row, the counter's drawer and keypad shrunk and moved in where they are wider
// than the screen.
TEST_P(TopBarAtEveryShape, TheTicketStripAndTheCounterPanelsStayWholeAndClear) {
    const ScreenShape& shape = GetParam();
    engine::Screen::SetSize(shape.width, shape.height);
    const char* panels[] = {"FoodCanvasScrollView.ui", "CashPayment.cashScreen",
                            "CreditCardPayment.creditCardScreen"};
    for (const char* name : panels) {
        engine::GameObject* o = Named(name);
        ASSERT_NE(o, nullptr) << name;
        for (engine::Transform* t = &o->GetTransform(); t; t = t->Parent())
            t->GetGameObject().SetActive(true);
    }
    Run(2);
    const engine::Vector2 canvas = engine::Canvas::ScreenCanvasSize();
    const auto* day = Named("DayGroup")->GetComponent<engine::RectTransform>();
    const engine::UIRect pill = day->Rect();
    const engine::UIRect strip = Named(panels[0])->GetComponent<engine::RectTransform>()->Rect();
    const bool overlap = strip.XMin() < pill.XMax() && pill.XMin() < strip.XMax() &&
                         strip.YMin() < pill.YMax() && pill.YMin() < strip.YMax();
    EXPECT_FALSE(overlap) << "the ticket strip lies under the day pill";
    for (const char* name : {panels[1], panels[2]}) {
        const auto* rect = Named(name)->GetComponent<engine::RectTransform>();
        const float scale = rect->GetTransform().LocalScale().x;
        const float half = rect->sizeDelta.x * scale * 0.5f;
        const float centre = canvas.x * 0.5f + rect->anchoredPosition.x;
        EXPECT_GE(centre - half, 0.0f) << name << " leaves the screen on the left";
        EXPECT_LE(centre + half, canvas.x) << name << " leaves the screen on the right";
        EXPECT_LE(rect->sizeDelta.y * scale, canvas.y) << name;
    }
}

// The supply computer's card is wider than a 4:3 or an upright phone's screen: it shrinks until
// the card and its close button lie wholly on the screen (a shop whose close or buy button is off
// the screen keeps the player in it).
TEST_P(TopBarAtEveryShape, TheSupplyComputerCardAndItsCloseButtonStayOnTheScreen) {
    const ScreenShape& shape = GetParam();
    engine::Screen::SetSize(shape.width, shape.height);
    engine::GameObject* close = Named("OrderComputerUI.closeButton");
    ASSERT_NE(close, nullptr);
    for (engine::Transform* t = &close->GetTransform(); t; t = t->Parent())
        t->GetGameObject().SetActive(true);
    Run(2);
    const engine::Vector2 canvas = engine::Canvas::ScreenCanvasSize();
    const auto* card = close->GetTransform().Parent()->GetGameObject().GetComponent<engine::RectTransform>();
    const auto* button = close->GetComponent<engine::RectTransform>();
    ASSERT_TRUE(card && button);
    const float scale = card->GetTransform().LocalScale().x;
    EXPECT_LE(scale, 1.0f);
    const engine::Vector2 centre{canvas.x * 0.5f, canvas.y * 0.5f};
    const engine::Vector2 cardHalf{card->sizeDelta.x * scale * 0.5f, card->sizeDelta.y * scale * 0.5f};
    EXPECT_GE(centre.x - cardHalf.x, 0.0f) << "the card leaves the screen at the sides";
    EXPECT_GE(centre.y - cardHalf.y, 0.0f) << "the card leaves the screen at the top and bottom";
    const engine::Vector2 at{centre.x + button->anchoredPosition.x * scale,
                             centre.y + button->anchoredPosition.y * scale};
    const float reach = button->sizeDelta.x * scale * 0.5f;
    EXPECT_TRUE(at.x - reach >= 0.0f && at.x + reach <= canvas.x && at.y - reach >= 0.0f &&
                at.y + reach <= canvas.y)
        << "the close button at " << at.x << ", " << at.y << " on the " << canvas.x << " x " << canvas.y
        << " screen";
}

INSTANTIATE_TEST_SUITE_P(TopBar, TopBarAtEveryShape,
                         ::testing::Values(ScreenShape{"Wide1280x720", 1280, 720},
                                           ScreenShape{"FourByThree1024x768", 1024, 768},
                                           ScreenShape{"Tiny320x240", 320, 240},
                                           ScreenShape{"FiveByFour1280x1024", 1280, 1024},
                                           ScreenShape{"UltraWide2560x1080", 2560, 1080},
                                           ScreenShape{"Portrait720x1280", 720, 1280},
                                           ScreenShape{"TallPortrait1080x2400", 1080, 2400}),
                         [](const auto& s) { return std::string(s.param.name); });

}  // namespace
