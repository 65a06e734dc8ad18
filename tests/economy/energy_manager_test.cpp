// Energy: the first launch, the cap, the flying icons of a gain, the buttons that spend it, and
// stored amounts out of range.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "economy/energy_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frame/pool.h"
#include "frame/registries.h"
#include "services/test_env.h"

using namespace engine;
using namespace game;
using game_test::kFrame;

namespace {

constexpr uint8_t kStarting = 6;

// Builds a small energy scene on its own preference store. Values set through Prefs between
// constructing the fixture and calling Launch act as the data of an earlier run. Members are
// destroyed in reverse order, so the subscription that captures this goes first, then the world,
// and the sandbox last.
struct EnergyFixture {
    game_test::Sandbox sandbox;
    std::unique_ptr<World> world;
    EnergyManager* energy = nullptr;
    Label* label = nullptr;
    EnergyPool* pool = nullptr;
    int changes = 0;
    std::vector<float> changedAt;  // seconds after the first step
    float clock = 0.0f;
    Subscription onChange;

    void Launch(bool capacityOn = false, int16_t capacity = 0) {
        world = std::make_unique<World>();
        {
            // The inner block closes the batch before the subscription and the first step, by
            // which time every field below has been assigned and the registry points at the
            // manager.
            CreationBatch batch;
            auto* registry = CreateObject("Game")->AddComponent<SimulationGameComponents>();
            RectTransform* canvas = ui::CreateUIObject("Canvas");
            canvas->GetGameObject().AddComponent<Canvas>();
            RectTransform* icon = ui::CreateUIObject("EnergyIcon", canvas);
            label = ui::CreateUIObject("EnergyText", canvas)->GetGameObject().AddComponent<Label>();

            GameObject* poolObject = CreateObject("EnergyPool");
            pool = poolObject->AddComponent<EnergyPool>();
            pool->poolObject = {"Icon", [](Transform* parent) {
                                    GameObject* copy = CreateObject("Icon", parent);
                                    ui::RectOf(*copy);
                                    return copy;
                                }};
            pool->parent = &canvas->GetGameObject();
            pool->spawnAtStart = true;
            // Four icons are made up front, so a gain of three leaves one in the pool, and a full
            // return brings the count back to four.
            pool->spawnAtStartCount = 4;

            energy = CreateObject("Energy")->AddComponent<EnergyManager>();
            energy->energyText = label;
            energy->energyImage = icon->GetGameObject().AddComponent<Image>();
            energy->energyPool = pool;
            energy->startingEnergy = kStarting;
            energy->capacityOn = capacityOn;
            energy->capacity = capacity;
            // Each stored upgrade widens the cap by this much: 10 with one upgrade becomes 15.
            energy->capacityValuePerUpgrade = 5;
            registry->energyManager = energy;
        }
        // Subscribed after the batch has closed, so a test's change count holds no events raised
        // while the objects were being created.
        onChange = EnergyManager::energyChanged.Subscribe([this] {
            ++changes;
            changedAt.push_back(clock);
        });
        world->Step(kFrame);
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame; truncation alone could lose a frame when a
        // product such as 2.2 * 60 lands just under 132.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            world->Step(kFrame);
            // Moves on after the step, so an event is stamped with the time before its frame. The
            // offset is the same for every event and cancels out in the differences the tests
            // compare.
            clock += kFrame;
        }
    }
};

// Reads the file through a separate store, bypassing the values in memory; -1 means the key was
// never written.
int StoredOnDisk(const std::string& path, const char* key) {
    return PreferenceStore(path).GetInt(key, -1);
}

}  // namespace

TEST(EnergyManager, TheFirstLaunchStoresAndFlushesTheStartingEnergyAndNoUpgrades) {
    EnergyFixture f;
    f.Launch();
    EXPECT_EQ(f.energy->energy, kStarting);
    EXPECT_EQ(f.label->text, "6");
    EXPECT_EQ(StoredOnDisk(f.sandbox.dir.File("prefs.json"), "Energy"), kStarting);
    // Zero instead of -1 shows that the upgrade count is stored on the first launch, not merely
    // assumed when absent.
    EXPECT_EQ(StoredOnDisk(f.sandbox.dir.File("prefs.json"), "EnergyUpgrade"), 0);
}

TEST(EnergyManager, TheCapHoldsForGainsOnlyWhenItIsOn) {
    struct Case {
        const char* name;
        bool capacityOn;
        int upgrades;
        int want;
    };
    // 8 + 5 is 13. The plain cap cuts it to 10, while one upgrade lifts the cap to 15, so the
    // whole gain fits.
    const Case cases[] = {
        {"capped at 10", true, 0, 10}, {"uncapped", false, 0, 13}, {"one upgrade", true, 1, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnergyFixture f;
        // The fixture has to exist first because its sandbox holds the store these values go into,
        // and Launch has to come after them because it loads them.
        Prefs::SetInt("Energy", 8);
        Prefs::SetInt("EnergyUpgrade", c.upgrades);
        f.Launch(c.capacityOn, 10);
        f.energy->ChangeEnergyWithUI(5, {});
        EXPECT_EQ(f.energy->energy, c.want) << "a daily reward of 5 from 8";
    }
}

TEST(EnergyManager, AGainOfThreeSendsThreeIconsAndTheLabelIsFinalFromTheFirstArrival) {
    EnergyFixture f;
    Prefs::SetInt("Energy", 2);
    f.Launch();
    // The amount and its stored value change inside this call. Only the label and the change event
    // wait for the icons.
    f.energy->ChangeEnergyWithUI(3, {400.0f, 300.0f, 0.0f});
    EXPECT_EQ(f.energy->energy, 5);
    EXPECT_EQ(Prefs::GetInt("Energy"), 5) << "stored at once: a quit mid-flight keeps the gain";
    EXPECT_EQ(f.label->text, "2") << "the label waits for the icons";
    EXPECT_EQ(f.pool->Count(), 1) << "three of the four icons taken";

    // Stops one frame short of 0.2 + 2.0 s, so the next single frame must bring the first landing.
    f.Run(2.2f - kFrame);
    EXPECT_EQ(f.changes, 0) << "the first icon leaves at 0.2 s and flies 2 s";
    f.Run(kFrame);
    EXPECT_EQ(f.changes, 1);
    EXPECT_EQ(f.label->text, "5");
    // Reaches about 3.2 s, past the last landing at 1.0 + 2.0 = 3.0 s.
    f.Run(1.0f);
    ASSERT_EQ(f.changedAt.size(), 3u);
    // Landings are noticed only on frame boundaries, so the tolerance is slightly more than one
    // frame at 60 per second.
    EXPECT_NEAR(f.changedAt[1] - f.changedAt[0], 0.4f, 0.02f) << "icons leave at 0.2, 0.6 and 1.0 s";
    EXPECT_NEAR(f.changedAt[2] - f.changedAt[0], 0.8f, 0.02f);
    EXPECT_EQ(f.pool->Count(), 4) << "every icon back in the pool";
    EXPECT_EQ(f.energy->IconsInFlight(), 0);
}

TEST(EnergyManager, ASpendShowsStoresAndRaisesAtOnce) {
    EnergyFixture f;
    f.Launch(true, 10);
    // A negative change sends no icons, so label, event and stored value are all checked without a
    // single step: 6 - 4 = 2.
    f.energy->ChangeEnergyWithUI(-4, {});
    EXPECT_EQ(f.energy->energy, 2);
    EXPECT_EQ(f.label->text, "2");
    EXPECT_EQ(f.changes, 1);
    EXPECT_EQ(Prefs::GetInt("Energy"), 2);
}

TEST(EnergyUser, TheButtonFollowsTheAmountAndAPressSpendsTheCost) {
    EnergyFixture f;
    Prefs::SetInt("Energy", 3);
    f.Launch();
    EnergyUser* free = nullptr;
    EnergyUser* costly = nullptr;
    {
        CreationBatch batch;
        // energyToUse is left at its default, which makes this the user with a cost of 0.
        free = CreateObject("Free")->AddComponent<EnergyUser>();
        free->energyUseButton = ui::CreateUIObject("FreeButton")->GetGameObject().AddComponent<Button>();
        costly = CreateObject("Costly")->AddComponent<EnergyUser>();
        costly->energyToUse = 2;
        costly->energyUseButton = ui::CreateUIObject("CostlyButton")->GetGameObject().AddComponent<Button>();
        costly->energyUseCount = ui::CreateUIObject("Cost")->GetGameObject().AddComponent<Label>();
    }
    f.world->Step(kFrame);
    costly->EnergyCountChanged();
    EXPECT_EQ(costly->energyUseCount->text, "2");
    EXPECT_TRUE(costly->energyUseButton->interactable);

    // Raising onClick calls the handler directly, whatever the button's interactable flag says.
    // The first press takes 3 to 1; the second reaches the handler too, which must itself refuse
    // because 1 is less than the cost of 2.
    costly->energyUseButton->onClick.Raise();
    EXPECT_EQ(f.energy->energy, 1);
    EXPECT_FALSE(costly->energyUseButton->interactable) << "re-checked on the change it made";
    costly->energyUseButton->onClick.Raise();
    EXPECT_EQ(f.energy->energy, 1) << "a press that slips through spends nothing";

    // Brings the energy from 1 to 0, the boundary at which a cost of 0 must still count as
    // affordable.
    f.energy->ChangeEnergy(-1);
    EXPECT_TRUE(free->energyUseButton->interactable) << "a cost of 0 stays interactable at 0 energy";
    free->energyUseButton->onClick.Raise();
    EXPECT_EQ(f.energy->energy, 0);
}

TEST(EnergyManager, StoredAmountsOutOfRangeReadAsZeroWithAWarningNamingTheKey) {
    struct Case {
        const char* name;
        const char* key;
        bool asFloat;
        int value;
    };
    // The value column is not used in the row marked asFloat; that row stores 4.5 under the
    // integer key.
    const Case cases[] = {{"negative energy", "Energy", false, -3},
                          {"energy not a whole number", "Energy", true, 0},
                          {"negative upgrades", "EnergyUpgrade", false, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnergyFixture f;
        if (c.asFloat) {
            Prefs::SetFloat(c.key, 4.5f);
        } else {
            Prefs::SetInt(c.key, c.value);
        }
        // Capturing has to begin before Launch, since the warning is logged while the stored
        // values are loaded.
        LogCapture log;
        f.Launch(true, 10);
        // The closing quote matters: without it a search for Energy would also match a warning
        // about EnergyUpgrade.
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("\"") + c.key + "\""));
        // The upgrades row leaves the energy key unset, so it has no zero to expect.
        if (std::string(c.key) == "Energy") {
            EXPECT_EQ(f.energy->energy, 0);
        }
        // Bad upgrades count as none. Taken literally, -2 upgrades of 5 each would shrink the cap
        // from 10 to 0.
        EXPECT_EQ(f.energy->TotalCapacity(), 10);
    }
}

TEST(EnergyAdder, AddsItsAmount) {
    EnergyFixture f;
    f.Launch();
    EnergyAdder* adder = CreateObject("Adder")->AddComponent<EnergyAdder>();
    adder->energyToAdd = 4;
    adder->AddEnergy();
    // The fixture's cap is off by default, so the full 6 + 4 = 10 arrives.
    EXPECT_EQ(f.energy->energy, kStarting + 4);
}
