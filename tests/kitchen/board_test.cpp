// The order ticket board: which ticket a finished plate serves, closing tickets, the faded icons,
// the strip's layout, and the ticket file over a restart, bad files and failed writes included.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/deferred_writes.h"
#include "engine/storage/files.h"
#include "tray_fixture.h"

using namespace engine;
using namespace game;
using tray_test::Kind;
using tray_test::Kitchen;

namespace {

std::string TicketFile(const Kitchen& k) {
    return k.File(OrderedFoodSaveLoad::kFileName);
}

// The placeholder keeps a file that is not there apart from one that is there but empty, so a
// failed comparison shows which it was.
std::string Read(const std::string& path) {
    return ReadTextFile(path).value_or("<missing>");
}

// Reads one mark per ticket, oldest first. It relies on card i belonging to order i, the pairing
// the board has to keep when tickets close.
std::vector<bool> ReadyMarks(const Kitchen& k) {
    std::vector<bool> marks;
    for (size_t i = 0; i < k.board->foodOrders.size(); ++i) marks.push_back(k.Card(i)->IsReady());
    return marks;
}

}  // namespace

TEST(Board, OlderTicketsTakePlatesFirstAndEachPlateServesOneTicket) {
    Kitchen k;
    k.Frame();
    k.board->AddNewFoodRecipe(k.spaghetti, true);
    k.board->AddNewFoodRecipe(k.steak, true);
    k.board->AddNewFoodRecipe(k.spaghetti, true);

    k.FinishedPlate(k.spaghetti);
    // Ringing the bell matches the finished plates against the tickets; a new plate by itself is
    // not checked in these tests until a bell or a direct check.
    k.board->BellRinged();
    EXPECT_EQ(ReadyMarks(k), (std::vector<bool>{true, false, false}))
        << "one plate readies only the first ticket";

    k.FinishedPlate(k.spaghetti);
    k.board->BellRinged();
    // Both plates are present at the second bell. The first still counts for ticket 0, the steak
    // ticket is skipped, and the second plate falls to ticket 2.
    EXPECT_EQ(ReadyMarks(k), (std::vector<bool>{true, false, true})) << "a second plate readies the third";

    // A plate no ticket names readies nothing.
    k.FinishedPlate(k.soup);
    k.board->BellRinged();
    EXPECT_EQ(ReadyMarks(k), (std::vector<bool>{true, false, true}));
}

TEST(Board, ServingClosesTheOlderReadyTicketAndTheFileFollows) {
    Kitchen k;
    k.Frame();
    k.board->AddNewFoodRecipe(k.spaghetti, true);
    k.board->AddNewFoodRecipe(k.steak, true);
    k.board->AddNewFoodRecipe(k.spaghetti, true);
    // The pointer is taken now because closing the ticket renumbers the cards: afterwards Card(0)
    // is the steak's.
    FoodRecipe* older = k.Card(0);
    k.FinishedPlate(k.spaghetti);
    GameObject* newer = k.FinishedPlate(k.spaghetti);
    k.board->CheckAllRecipesAndFinalFoodsOnScene(false);

    // The plate matched to the newer ticket is served: the older ready ticket closes.
    k.pass->allFinalFoodsOnScene.erase(k.pass->allFinalFoodsOnScene.begin() + 1);
    (void)newer;
    // Entry 1, the later plate, has just been taken off the pass. Closing goes by dish and age,
    // not by the plate served, so ticket 0 goes and the steak and the later spaghetti stay.
    k.board->RemoveReadyFood(k.spaghetti);

    ASSERT_EQ(k.board->foodOrders.size(), 2u);
    EXPECT_EQ(k.board->foodOrders[0].food, k.steak);
    EXPECT_EQ(k.board->foodOrders[1].food, k.spaghetti);
    // The ticket left over keeps its ready mark although its number has dropped from 2 to 1.
    EXPECT_TRUE(k.Card(1)->IsReady());
    EXPECT_FALSE(older->GetGameObject().ActiveSelf()) << "the closed card is back in its pool";
    EXPECT_EQ(k.board->CardCount(), 2);
    EXPECT_EQ(k.board->content->GetTransform().GetChild(0)->GetGameObject().GetComponent<FoodRecipe>(),
              k.Card(0))
        << "card i stays child i of the strip";
    // The file stores a dish as its index in the menu, here 1 for steak and 0 for spaghetti, in
    // ticket order.
    EXPECT_EQ(Read(TicketFile(k)), R"({"orderedFoods":[{"prefabIndex":1},{"prefabIndex":0}]})");

    // Nothing ready of a dish: nothing closes.
    k.board->RemoveReadyFood(k.steak);
    // The steak ticket exists but is not ready, so asking to close one must leave the list alone.
    EXPECT_EQ(k.board->foodOrders.size(), 2u);
}

TEST(Board, ADishTheMenuDoesNotListGetsNoTicketSoTheFileStaysTicketForTicket) {
    Kitchen k;
    k.Frame();
    // This dish has no place in the menu and so no index to save. A ticket for it would have no
    // entry in the file, and later entries would no longer line up with their tickets.
    Food stranger;
    stranger.name = "SpagettiFromElsewhere";
    k.board->AddNewFoodRecipe(k.steak, true);
    k.board->AddNewFoodRecipe(&stranger, true);
    k.board->AddNewFoodRecipe(nullptr, true);
    EXPECT_EQ(k.board->foodOrders.size(), 1u);
    EXPECT_EQ(k.board->CardCount(), 1);
    EXPECT_EQ(Read(TicketFile(k)), R"({"orderedFoods":[{"prefabIndex":1}]})");
}

TEST(Board, AReadyTicketAlreadyInATrayIsPassedOverForTheNextPlate) {
    Kitchen k;
    k.Frame();
    k.board->AddNewFoodRecipe(k.steak, true);
    k.board->AddNewFoodRecipe(k.steak, true);
    // One plate for two steak tickets makes only the older one ready, which leaves a single
    // candidate for the search below.
    k.FinishedPlate(k.steak);
    k.board->BellRinged();

    FoodRecipe* found = nullptr;
    ASSERT_TRUE(k.board->IsThisFoodReady(k.steak, found));
    EXPECT_EQ(found, k.Card(0));
    found->SetFoodInTray(true);
    EXPECT_FALSE(k.board->IsThisFoodReady(k.steak, found)) << "the only ready ticket is on a tray";
    // A failed search also clears the caller's pointer, so the card found earlier is not left in
    // it.
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(k.board->IsThisFoodReady(k.spaghetti, found));
}

TEST(Board, IconsFadeForWhatIsOnTheKitchenPlateAndComeBackWhenItIsCleared) {
    Kitchen k;
    k.Frame();
    k.board->AddNewFoodRecipe(k.steak, true);
    // The ingredient goes in twice, into the plate's list and to the board as an event. Existing
    // cards follow the event; a ticket added later can learn of it only from the list.
    k.kitchenPlate->currentFoodIngredients.push_back(k.I(Kind::Pasta));
    k.board->PlayerAddedNewIngredient(k.I(Kind::Pasta));

    // A ticket added while pasta is on the plate shows its pasta icon faded at once.
    k.board->AddNewFoodRecipe(k.spaghetti, true);
    // The wait lets the fade finish, since the checks compare exact end values. IconAlpha takes
    // the ticket first and the icon within it second.
    k.Seconds(0.1f);
    EXPECT_FLOAT_EQ(k.IconAlpha(1, 0), FoodCanvasScrollView::kFadedAlpha) << "pasta is already on the plate";
    EXPECT_FLOAT_EQ(k.IconAlpha(1, 1), 1.0f);
    EXPECT_FLOAT_EQ(k.IconAlpha(0, 0), 1.0f) << "the steak needs no pasta";

    k.kitchenPlate->currentFoodIngredients.push_back(k.I(Kind::TomatoSauce));
    k.board->PlayerAddedNewIngredient(k.I(Kind::TomatoSauce));
    k.Seconds(0.1f);
    // The second icon fades without touching the first ticket, which has no sauce among its needs.
    EXPECT_FLOAT_EQ(k.IconAlpha(1, 1), FoodCanvasScrollView::kFadedAlpha);

    k.kitchenPlate->currentFoodIngredients.clear();
    k.board->ResetOrders();
    k.Seconds(0.1f);
    EXPECT_FLOAT_EQ(k.IconAlpha(1, 0), 1.0f);
    EXPECT_FLOAT_EQ(k.IconAlpha(1, 1), 1.0f);
}

TEST(Board, AnIngredientAddedWhileItsIconIsFadingBackStaysFaded) {
    Kitchen k;
    k.Frame();
    k.board->AddNewFoodRecipe(k.spaghetti, true);
    k.board->PlayerAddedNewIngredient(k.I(Kind::Pasta));
    k.Seconds(0.1f);
    k.board->ResetOrders();  // fading back to opaque over 0.1 s
    k.Frame();
    // One frame into the 0.1 s fade back, the ingredient returns. The new fade has to replace the
    // running one, or both would drive the same icon.
    k.board->PlayerAddedNewIngredient(k.I(Kind::Pasta));
    // 0.2 s outlasts both fades, so a fade back that was still running would have ended at full
    // opacity and failed the check.
    k.Seconds(0.2f);
    EXPECT_FLOAT_EQ(k.IconAlpha(0, 0), FoodCanvasScrollView::kFadedAlpha);
}

TEST(BoardStrip, CollapsingWithThreeTicketsAnimatesToTheStubAndShowsTheBadge) {
    Kitchen k;
    k.Frame();
    for (int i = 0; i < 3; ++i) k.board->AddNewFoodRecipe(k.steak, true);
    EXPECT_EQ(k.board->viewport->OffsetMax(), (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(k.board->buttonRect->anchoredPosition,
              (Vector2{FoodCanvasScrollView::kManyCardsButtonX, 215.0f}));
    EXPECT_TRUE(k.board->HorizontalScrolling());
    // The strip is scrolled to its far end first, so that its return to the start during the
    // collapse can be seen.
    k.scroll->SetNormalizedPosition(1.0f);

    k.board->button->onClick.Raise();
    EXPECT_FALSE(k.board->button->interactable) << "no second click while the strip moves";
    k.Seconds(0.15f);
    // At 0.15 s the viewport must be somewhere between the two ends: a strip that jumped at once,
    // or had not started, would fall outside these bounds.
    const float halfWay = k.board->viewport->OffsetMax().x;
    EXPECT_LT(halfWay, -100.0f);
    EXPECT_GT(halfWay, -320.0f);
    k.Seconds(0.1f);
    EXPECT_FLOAT_EQ(k.scroll->NormalizedPosition(), 0.0f) << "back at the start within 0.25 s";
    // This makes 0.3 s in all. The scroll position is back at 0.25 s; the viewport and the button
    // are checked at their final places only now.
    k.Seconds(0.05f);

    EXPECT_EQ(k.board->viewport->OffsetMax(), (Vector2{FoodCanvasScrollView::kCollapsedViewportX, 0.0f}));
    // Once collapsed, the button takes the x used for a single card, however many tickets there
    // are.
    EXPECT_EQ(k.board->buttonRect->anchoredPosition,
              (Vector2{FoodCanvasScrollView::kOneCardButtonX, 215.0f}));
    EXPECT_TRUE(k.board->button->interactable);
    EXPECT_FALSE(k.board->HorizontalScrolling());
    EXPECT_TRUE(k.board->foodCountImage->ActiveSelf());
    // The badge stands in for the hidden cards, so it carries the number of tickets.
    EXPECT_EQ(k.board->foodCount->text, "3");
    EXPECT_EQ(k.board->buttonText->text, ">");

    // Scrolling is off while collapsed: a drag cannot move the strip.
    k.scroll->SetNormalizedPosition(0.6f);
    // The request for 0.6 is refused outright, not merely hidden, so the strip opens again from
    // its start.
    EXPECT_FLOAT_EQ(k.scroll->NormalizedPosition(), 0.0f);

    k.board->button->onClick.Raise();
    k.Seconds(0.3f);
    EXPECT_EQ(k.board->buttonText->text, "<");
    EXPECT_FALSE(k.board->foodCountImage->ActiveSelf());
    EXPECT_EQ(k.board->viewport->OffsetMax(), (Vector2{0.0f, 0.0f}));
}

// One row of the layout table, for a strip nobody has collapsed. The viewport value is its
// right-hand offset and the button value its anchored position.
struct StripCase {
    const char* name;
    int tickets;
    bool shown;
    bool scrolling;
    Vector2 viewport;
    Vector2 button;
    bool buttonShown;
};

class BoardStripLayout : public ::testing::TestWithParam<StripCase> {};

TEST_P(BoardStripLayout, FitsTheStripToTheTicketCount) {
    const StripCase& c = GetParam();
    Kitchen k;
    k.Frame();
    for (int i = 0; i < c.tickets; ++i) k.board->AddNewFoodRecipe(k.spaghetti, true);
    EXPECT_EQ(k.board->ui->ActiveSelf(), c.shown);
    // With no tickets the whole strip is hidden, so its scrolling state is left out of the
    // comparison.
    if (c.tickets > 0) {
        EXPECT_EQ(k.board->HorizontalScrolling(), c.scrolling);
    }
    EXPECT_EQ(k.board->viewport->OffsetMax(), c.viewport);
    EXPECT_EQ(k.board->buttonRect->anchoredPosition, c.button);
    EXPECT_EQ(k.board->button->GetGameObject().ActiveSelf(), c.buttonShown);
    EXPECT_EQ(k.board->buttonText->text, "<");
    EXPECT_FALSE(k.board->foodCountImage->ActiveSelf());
}

// One card fits without scrolling and needs no button. Two leave the viewport 210 short of full
// width, and with four it is back at 0, the same offset the three-ticket test finds.
INSTANTIATE_TEST_SUITE_P(Cases, BoardStripLayout,
                         ::testing::Values(StripCase{"None", 0, false, false, {0, 0}, {0, 0}, false},
                                           StripCase{"One", 1, true, false, {0, 0}, {-230, 215}, false},
                                           StripCase{"Two", 2, true, true, {-210, 0}, {-10, 215}, true},
                                           StripCase{"Four", 4, true, true, {0, 0}, {210, 215}, true}),
                         [](const ::testing::TestParamInfo<StripCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(BoardStrip, ACollapsedStripKeepsItsButtonWhileOneTicketIsLeft) {
    Kitchen k;
    k.Frame();
    k.board->AddNewFoodRecipe(k.steak, true);
    k.board->AddNewFoodRecipe(k.steak, true);
    k.board->button->onClick.Raise();
    k.Seconds(0.3f);
    k.FinishedPlate(k.steak);
    k.board->BellRinged();
    // Only one plate was finished, so one of the two tickets closes while the strip is still
    // collapsed.
    k.board->RemoveReadyFood(k.steak);
    EXPECT_FALSE(k.board->foodCountImage->ActiveSelf()) << "no badge for a single ticket";
    // An open strip hides its button at one ticket. A collapsed one has to keep it, because the
    // button is the only way shown here to open the strip again.
    EXPECT_TRUE(k.board->button->GetGameObject().ActiveSelf()) << "or the last ticket could never be read";
}

TEST(TicketFile, IsWrittenAtEveryChangeAndRestoresTheBoardWithItsReadinessOneSecondLater) {
    // The text is kept outside the inner block because the first kitchen is torn down at its end,
    // which plays the part of closing the game.
    std::string saved;
    {
        Kitchen k;
        k.Frame();
        k.board->AddNewFoodRecipe(k.soup, true);
        k.board->AddNewFoodRecipe(k.spaghetti, true);
        saved = Read(TicketFile(k));
    }
    EXPECT_EQ(saved, R"({"orderedFoods":[{"prefabIndex":2},{"prefabIndex":0}]})");

    Kitchen k;
    // The file has to be in place before the second kitchen's first frame, since that frame is
    // when the board restores its tickets.
    ASSERT_TRUE(AtomicWriteFile(TicketFile(k), saved));
    k.Frame();
    k.FinishedPlate(k.spaghetti);  // a plate the pass restores during its own start-up
    ASSERT_EQ(k.board->foodOrders.size(), 2u);
    EXPECT_EQ(k.board->foodOrders[0].food, k.soup);
    EXPECT_EQ(k.board->foodOrders[1].food, k.spaghetti);
    EXPECT_EQ(k.tickets->orderedFoodList.size(), 2u);
    EXPECT_EQ(Read(TicketFile(k)), saved) << "restoring writes nothing";
    k.Seconds(0.9f);
    // No bell is rung here: the plate is already on the pass, and the ticket waits for the board's
    // own delayed check, which comes between 0.9 and 1.05 s.
    EXPECT_FALSE(k.Card(1)->IsReady());
    k.Seconds(0.15f);
    EXPECT_TRUE(k.Card(1)->IsReady()) << "checked once the pass and the tray have restored their plates";
}

// One damaged file. `logged` is a piece of text the error must contain, and `ticketsRestored` is
// how many sound entries should survive.
struct BadTicketFile {
    const char* name;
    const char* text;
    const char* logged;
    int ticketsRestored;
};

class TicketFileBadInput : public ::testing::TestWithParam<BadTicketFile> {};

TEST_P(TicketFileBadInput, IsLoggedWithItsNameKeptAsideAndTheBoardKeepsWhatIsSound) {
    const BadTicketFile& c = GetParam();
    Kitchen k;
    ASSERT_TRUE(AtomicWriteFile(TicketFile(k), c.text));
    LogCapture log;
    k.Frame();

    // Path and reason must stand in the same message; two separate entries that each hold one of
    // them do not count.
    bool named = false;
    for (const LogEntry& e : log.Entries())
        named = named || (e.message.find(TicketFile(k)) != std::string::npos &&
                          e.message.find(c.logged) != std::string::npos);
    EXPECT_TRUE(named) << "an error naming the file and saying \"" << c.logged << "\"";
    EXPECT_TRUE(FileExists(TicketFile(k) + ".bad")) << "the file is kept aside";
    EXPECT_EQ(k.board->foodOrders.size(), static_cast<size_t>(c.ticketsRestored));
    EXPECT_EQ(k.tickets->orderedFoodList.size(), static_cast<size_t>(c.ticketsRestored))
        << "entry i of the list stays ticket i";

    k.board->AddNewFoodRecipe(k.steak, true);
    // The sound entries in these cases all name dish 0, so the expected text repeats that entry
    // and ends with the new steak. With one restored ticket it is dish 0, then dish 1, with no
    // trace of the rejected entry.
    std::string expected = R"({"orderedFoods":[)";
    for (int i = 0; i < c.ticketsRestored; ++i) expected += R"({"prefabIndex":0},)";
    EXPECT_EQ(Read(TicketFile(k)), expected + R"({"prefabIndex":1}]})");
}

// A file that cannot be read as an object restores nothing, even when a whole entry precedes the
// cut. A bad entry in a readable list costs only itself. The menu has dishes 0 to 2, so 3 is the
// first index out of range.
INSTANTIATE_TEST_SUITE_P(
    Cases, TicketFileBadInput,
    ::testing::Values(BadTicketFile{"Empty", "", "JSON couldn't be loaded: ", 0},
                      BadTicketFile{"Truncated", R"({"orderedFoods":[{"prefabIndex":0},{"pref)",
                                    "JSON couldn't be loaded: ", 0},
                      BadTicketFile{"NotAnObject", R"([{"prefabIndex":0}])", "JSON couldn't be loaded: ", 0},
                      BadTicketFile{"ListMissing", R"({"tickets":[]})", "orderedFoods", 0},
                      BadTicketFile{"EntryWithoutIndex",
                                    R"({"orderedFoods":[{"prefabIndex":0},{"index":1}]})", "prefabIndex", 1},
                      BadTicketFile{"IndexOutOfRange",
                                    R"({"orderedFoods":[{"prefabIndex":0},{"prefabIndex":3}]})", "dish 3", 1},
                      BadTicketFile{"NegativeIndex",
                                    R"({"orderedFoods":[{"prefabIndex":-1},{"prefabIndex":0}]})", "dish -1",
                                    1}),
    [](const ::testing::TestParamInfo<BadTicketFile>& param) { return std::string(param.param.name); });

TEST(TicketFile, AFailedWriteIsLoggedAndTheNextWriteStoresEverything) {
    Kitchen k;
    k.Frame();
    LogCapture log;
    // The failure is armed before the ticket is added, so that ticket's own save is the one that
    // fails.
    WriteFailpoints::Set(WriteFailpoints::Step::Write);
    k.board->AddNewFoodRecipe(k.steak, true);
    k.Frame();                             // handed to the writer at the frame's end
    engine::DeferredWrites::Settle(true);  // and its failure told once it is done
    // The failpoint is switched off here so that the next save can succeed; left set, it would
    // fail that one as well.
    WriteFailpoints::Reset();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Save error: "));
    EXPECT_FALSE(FileExists(TicketFile(k)));
    EXPECT_EQ(k.tickets->orderedFoodList.size(), 1u) << "the change stays in memory";

    k.board->AddNewFoodRecipe(k.spaghetti, true);
    // Each save writes the whole list, not just the change, so the steak whose write failed
    // reaches the file together with the spaghetti.
    EXPECT_EQ(Read(TicketFile(k)), R"({"orderedFoods":[{"prefabIndex":1},{"prefabIndex":0}]})");
}
