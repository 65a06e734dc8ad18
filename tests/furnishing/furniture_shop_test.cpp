// The computer's packs and workers menus: money packs paid by a rewarded advert, and worker packs
// that start a shift for energy once the level and the staff allow it.
#include <gtest/gtest.h>

#include "economy/day_statistics.h"
#include "economy/energy_manager.h"
#include "economy/gain_canvas.h"
#include "furnishing/furniture_fixture.h"
#include "staff/staff_jobs.h"
#include "staff/worker.h"
#include "staff/worker_components.h"
#include "staff/worker_pack.h"
#include "supplies/order_computer.h"
#include "supplies/shop_packs.h"

namespace furniture_test {
namespace {

// Starts the restaurant on a chosen day, energy and star level, then reaches the computer's menus
// and packs. Tests call LaunchOn first, since the other helpers use the running scene or the
// computer pointer it sets.
class Shop : public FurnitureTest {
  protected:
    void LaunchOn(int day, int energy, int level = 1) {
        // Stored before Launch so that the scene finds these values when it starts.
        Prefs::SetInt("Day", day);
        Prefs::SetInt("Energy", energy);
        Prefs::SetInt("StarLevel", level);
        Launch();
        Frames(2);  // the staff wake when the day rule shows them
        computer = scene->orderComponents->orderComputerManager->ui.Get();
        ASSERT_NE(computer, nullptr);
    }
    // The computer's shop opened on one of its menus, as its menu buttons do.
    void OpenMenu(engine::Button& menuButton) {
        computer->OpenUI();
        Frames(1);
        ASSERT_TRUE(driver->Click(menuButton));
        Frames(1);
    }
    // Searches the whole world by object name, whichever menu holds the pack. The name must exist
    // and its object must carry a T, as the result is dereferenced at once.
    template <typename T>
    T& Pack(const std::string& name) {
        GameObject* object = world->FindObject([&](GameObject& o) { return o.Name() == name; });
        EXPECT_NE(object, nullptr) << "a pack named " << name;
        return *object->GetComponent<T>();
    }
    int Energy() const { return FromGame(&GameRegistry::energyManager)->energy; }

    OrderComputerUI* computer = nullptr;
};

TEST_F(Shop, EveryMoneyPackAndOneWorkerPackPerWorkerAreInTheirMenus) {
    LaunchOn(3, 10);
    std::vector<ShopPacks*> moneyPacks;
    computer->packsMenu->GetComponentsInChildren(moneyPacks, true);
    EXPECT_EQ(moneyPacks.size(), 3u);
    std::vector<WorkerPack*> workers;
    computer->workerMenu->GetComponentsInChildren(workers, true);
    // Compared with the staff list instead of a fixed number, so a worker added without a pack
    // fails here.
    EXPECT_EQ(workers.size(), scene->workerComponents->workersScript.size());
}

TEST_F(Shop, AMoneyPacksAdvertPaysItsMoneyWithTheFloatingLabelAndCountsInTheDaysIncome) {
    LaunchOn(1, 0);
    OpenMenu(*computer->packsButton);
    ShopPacks& pack = Pack<ShopPacks>("MoneyPack250");
    ASSERT_TRUE(pack.button->interactable);
    const float before = money->money;
    // The advert's answer is set before the click, because the click is what shows the advert.
    services.ads->NextAnswer(true);
    ASSERT_TRUE(driver->Click(*pack.button));
    Frames(2);
    EXPECT_EQ(services.ads->ShowCount(), 1);
    EXPECT_FLOAT_EQ(money->money, before + 250.0f);
    GainMoneyCanvas& gain = *uiComponents->moneyGainingCanvas;
    EXPECT_TRUE(gain.IsFloating()) << "the gain floats up";
    EXPECT_EQ(gain.countText->text, "$250");
    EXPECT_FLOAT_EQ(Prefs::GetFloat(DayStatistics::IncomeKey, 0.0f), 250.0f) << "the day's income";
    EXPECT_TRUE(pack.button->interactable) << "the pack can be watched again";
}

TEST_F(Shop, AFailedAdvertGivesThePacksButtonBackAfterTwoSecondsAndPaysNothing) {
    LaunchOn(1, 0);
    OpenMenu(*computer->packsButton);
    ShopPacks& pack = Pack<ShopPacks>("MoneyPack100");
    const float before = money->money;
    services.ads->NextAnswer(false);
    ASSERT_TRUE(driver->Click(*pack.button));
    Frames(2);
    EXPECT_FLOAT_EQ(money->money, before);
    EXPECT_FALSE(pack.button->interactable);
    EXPECT_TRUE(pack.loadingCircle->ActiveSelf()) << "the circle turns while it waits";
    // Stops just short of the two seconds, at about 1.8, where the button must still be off; the
    // 0.3 that follows carries the wait to about 2.1, past the limit.
    Run(ShopPacks::kAdRetrySeconds - 0.2f);
    EXPECT_FALSE(pack.button->interactable);
    Run(0.3f);
    EXPECT_TRUE(pack.button->interactable);
    EXPECT_FALSE(pack.loadingCircle->ActiveSelf());
}

TEST_F(Shop, AWorkerPackStartsTheShiftForEnergyAndIsDisabledWhileTheWorkerWorksEvenWithEnergy) {
    LaunchOn(3, 20);
    OpenMenu(*computer->workerButton);
    WorkerPack& pack = Pack<WorkerPack>("WorkerPackChef");
    Worker& chef = *pack.worker;
    EXPECT_EQ(pack.energyCost->text, std::to_string(chef.energy));
    EXPECT_EQ(pack.workingTime->text, "300s");
    EXPECT_FALSE(pack.lockObj->ActiveSelf()) << "the chef's pack needs level 1";
    ASSERT_TRUE(pack.energyButton->interactable);

    ASSERT_TRUE(driver->Click(*pack.energyButton));
    EXPECT_EQ(Energy(), 20 - chef.energy);
    EXPECT_EQ(chef.workerState, Worker::WorkerStates::Working);
    Frames(1);
    // Rules out lack of energy as the reason for the disabled button. With a cost of c, 20 - c
    // must still be at least c, so this holds for costs up to 10.
    EXPECT_GE(Energy(), chef.energy) << "enough energy for another shift";
    EXPECT_FALSE(pack.energyButton->interactable) << "but the chef is already working";
    // Raise calls the handlers directly, without a click on the button, so the handler itself has
    // to refuse a worker who is already working.
    pack.energyButton->onClick.Raise();  // a press that slips past the disabled look
    EXPECT_EQ(Energy(), 20 - chef.energy) << "nothing is paid twice";
}

TEST_F(Shop, BelowItsLevelAWorkerPackIsLockedAndTellsTheLevel) {
    LaunchOn(3, 20, 1);
    OpenMenu(*computer->workerButton);
    WorkerPack& pack = Pack<WorkerPack>("WorkerPackWaiter");
    // Makes sure that level 1, set at launch, really is below what the pack asks for; otherwise
    // the lock would have no reason to show.
    ASSERT_GT(pack.level, 1);
    EXPECT_TRUE(pack.lockObj->ActiveSelf());
    EXPECT_EQ(pack.lockText->text, "AVAILABLE IN LEVEL " + std::to_string(pack.level));
    EXPECT_FALSE(pack.energyButton->interactable);
}

TEST_F(Shop, WorkerPacksAreDisabledWhileTheStaffAreHidden) {
    // Level 4 and 20 energy take the other two conditions out of play, leaving the hidden staff of
    // day 1 as the reason the button is disabled.
    LaunchOn(1, 20, 4);
    ASSERT_FALSE(scene->workerComponents->StaffShown());
    OpenMenu(*computer->workerButton);
    WorkerPack& pack = Pack<WorkerPack>("WorkerPackChef");
    EXPECT_FALSE(pack.lockObj->ActiveSelf());
    EXPECT_FALSE(pack.energyButton->interactable) << "no staff to send on day 1";
    pack.energyButton->onClick.Raise();
    // The raised press must be refused by the handler as well, so the energy stays at its starting
    // 20.
    EXPECT_EQ(Energy(), 20);
}

TEST_F(Shop, WithTooLittleEnergyAWorkerPackWaitsAndRespondsOnceTheEnergyCovers) {
    LaunchOn(3, 2);
    OpenMenu(*computer->workerButton);
    WorkerPack& pack = Pack<WorkerPack>("WorkerPackChef");
    EXPECT_FALSE(pack.energyButton->interactable);
    // Adds the worker's full cost on top of the 2 already there, so the total covers the shift
    // whatever the cost is.
    FromGame(&GameRegistry::energyManager)->ChangeEnergy(pack.worker->energy);
    // One frame with the menu left open is enough: the pack has to notice the new energy by
    // itself, without being reopened.
    Frames(1);
    EXPECT_TRUE(pack.energyButton->interactable);
}

}  // namespace
}  // namespace furniture_test
