// Lifecycle of components: creation order, first start, inactive objects, destruction and Ref.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/world.h"

using namespace engine;

namespace {

// Points at the running fixture's journal and is null outside a LifecycleTest, so a Note made by
// any other test is dropped.
std::vector<std::string>* gJournal = nullptr;

// Takes finished text: the entry keeps the label as it was when the step ran, not as it is set
// later.
void Note(const std::string& what) {
    if (gJournal) gJournal->push_back(what);
}

// Writes its lifecycle steps to the journal under its label, so a test can compare their order as
// plain text. Whatever sets the label must do so before the step that reads it.
class Probe : public Component {
  public:
    std::string label;
    int priority = 0;
    int updates = 0;
    int ExecutionPriority() const override { return priority; }
    void OnCreate() override { Note(label + ".create"); }
    void OnEnable() override { Note(label + ".enable"); }
    // The update count in the text shows the order: "updates=0" means that no update ran before
    // the start.
    void OnStart() override { Note(label + ".start(updates=" + std::to_string(updates) + ")"); }
    void OnUpdate() override {
        // The post-increment makes the first update the one that is noted. Later updates still
        // count but add no entry, so the journal's length does not depend on how many frames a
        // test runs.
        if (updates++ == 0) Note(label + ".first-update");
    }
    void OnDisable() override { Note(label + ".disable"); }
    void OnDestroy() override { Note(label + ".destroy"); }
};

// Owns the journal and connects it to Note for the length of one test. A World is a local of the
// test body and is gone before TearDown, so steps run by its destructor still find the journal in
// place.
class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { gJournal = &journal; }
    void TearDown() override { gJournal = nullptr; }
    // Sets label and priority after AddComponent returns. On an active object outside a batch the
    // creation step has already run by then, with an empty label and priority 0. A test that
    // checks creation entries must delay that step: by a scene build, a prefab, a CreationBatch or
    // an inactive parent.
    Probe* AddProbe(GameObject* go, std::string label, int priority = 0) {
        auto* p = go->AddComponent<Probe>();
        p->label = std::move(label);
        p->priority = priority;
        return p;
    }
    std::vector<std::string> journal;
};

// Destroys its victim while the frame walks the update list.
class Destroyer : public Component {
  public:
    // A raw pointer, cleared right after use, because the object it names is gone once the frame
    // ends.
    GameObject* victim = nullptr;
    void OnUpdate() override {
        if (victim) Destroy(victim);
        victim = nullptr;
    }
};

}  // namespace

// The registry is added last, on the third object, yet must be first in the journal: the scene
// build collects its components and sorts their creation by priority.
TEST_F(LifecycleTest, RegistriesRunTheirCreationStepBeforeEveryOtherComponentOfTheScene) {
    World world;
    world.RegisterScene(0, {"Test", [this](SceneBuildSteps& steps) {
                                steps.Add("objects", [this] {
                                    AddProbe(CreateObject("A"), "station");
                                    AddProbe(CreateObject("B"), "other");
                                    AddProbe(CreateObject("Registry"), "registry",
                                             Component::kRegistryPriority);
                                });
                            }});
    world.LoadScene(0);
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal[0], "registry.create") << "the registry must register before anyone reads it";
    EXPECT_EQ(journal[1], "registry.enable");
    // Creation and enabling run as a pair for one component before the next gets its turn. The
    // registry takes entries 0 and 1, station 2 and 3, so "other" is created at entry 4.
    EXPECT_EQ(journal[2], "station.create");
    EXPECT_EQ(journal[4], "other.create");
}

TEST_F(LifecycleTest, AfterCreationStepRunsOnceBeforeTheFirstPerFrameStep) {
    World world;
    {
        CreationBatch batch;  // the label is set before the creation step reads it
        AddProbe(CreateObject("A"), "a");
    }
    // Three frames, though one would give the same journal: a start or creation step that ran
    // again in a later frame would add an entry and break the comparison.
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60.0f);
    const std::vector<std::string> expected = {"a.create", "a.enable", "a.start(updates=0)",
                                               "a.first-update"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, InactiveObjectWaitsForItsCreationStepUntilFirstShown) {
    World world;
    GameObject* parent = CreateObject("Parent");
    // The parent is hidden before the child exists, so the child is inactive in the hierarchy from
    // its first moment although its own flag was not touched.
    parent->SetActive(false);
    GameObject* child = CreateObject("Child", &parent->GetTransform());
    // The creation step is still pending when this returns, so the label is in place by the time
    // it runs.
    Probe* p = AddProbe(child, "child");
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(journal.empty()) << "nothing may wake under a hidden parent";
    EXPECT_FALSE(p->IsCreated());
    // Showing the parent wakes the child inside this call, without a Step. The journal then holds
    // two entries, create and enable. The start is missing because it belongs to a frame, and no
    // frame follows in this test.
    parent->SetActive(true);
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0], "child.create");
    // A second hide and show tells the two steps apart: it adds disable and enable, but no second
    // create.
    parent->SetActive(false);
    parent->SetActive(true);
    const std::vector<std::string> expected = {"child.create", "child.enable", "child.disable",
                                               "child.enable"};
    EXPECT_EQ(journal, expected) << "the creation step runs once, enable on every showing";
}

TEST_F(LifecycleTest, PrefabCopyWakesUpSortedByPriorityOnceComplete) {
    World world;
    // The builder adds the late probe first, on the root, and the early one second, on the kid.
    // Neither the order of adding nor the depth in the tree may therefore explain the result.
    Prefab prefab{"Pair", [this](Transform* parent) {
                      GameObject* root = CreateObject("Root", parent);
                      AddProbe(root, "late", 5);
                      GameObject* kid = CreateObject("Kid", &root->GetTransform());
                      AddProbe(kid, "early", -5);
                      // Marks the end of the build. Had AddComponent run creation steps directly,
                      // their entries would stand before this one.
                      Note("built");
                      return root;
                  }};
    Instantiate(prefab);
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal[0], "built") << "no creation step may run before the copy is complete";
    // Priority -5 goes before 5, so the kid's probe is created ahead of the one on its own parent.
    EXPECT_EQ(journal[1], "early.create");
}

TEST_F(LifecycleTest, RefReadsEmptyFromTheEndOfTheFrameOfDestruction) {
    World world;
    GameObject* go = CreateObject("Doomed");
    Probe* p = AddProbe(go, "doomed");
    // Both handles are taken from raw pointers while the object is alive. One follows the object,
    // the other its component, and both must turn empty together.
    Ref<GameObject> objectRef = go;
    Ref<Probe> componentRef = p;
    world.Step(1.0f / 60.0f);
    // Marks the object for removal. The removal itself happens at the end of the next Step, which
    // is why the handles still read true just below.
    Destroy(go);
    EXPECT_TRUE(objectRef) << "the object lives until the end of the frame";
    EXPECT_TRUE(componentRef);
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_TRUE(objectRef == nullptr);
    // OnDestroy is the last step a component gets, so nothing follows it in the journal.
    EXPECT_EQ(journal.back(), "doomed.destroy");
    // A new object may take the slot; the old handle still reads empty.
    GameObject* fresh = CreateObject("Fresh");
    EXPECT_FALSE(objectRef);
    // Comparing handles must tell the two objects apart even if the new one took the old one's
    // place in storage.
    EXPECT_NE(objectRef, Ref<GameObject>(fresh));
}

// Objects 0, 1 and 2 remove 3, 4 and 5 from within their own OnUpdate. The walk over the update
// list must survive losing entries it has not reached yet.
TEST_F(LifecycleTest, DestroyingDuringIterationIsSafe) {
    World world;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 6; ++i) {
        objects.push_back(CreateObject("O" + std::to_string(i)));
        AddProbe(objects.back(), "p" + std::to_string(i));
    }
    // Each destroyer removes a neighbour that comes after it in the update list.
    for (int i = 0; i < 3; ++i)
        objects[static_cast<size_t>(i)]->AddComponent<Destroyer>()->victim =
            objects[static_cast<size_t>(i) + 3];
    // The removals are asked for in the first frame. The further frames would show a list left
    // damaged by them.
    for (int i = 0; i < 4; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(world.ObjectCount(), 3u);
    int destroyed = 0;
    // The World is still alive here, so the three survivors have not written their own destroy
    // entries and the count covers the victims alone.
    for (const std::string& line : journal) destroyed += line.ends_with(".destroy") ? 1 : 0;
    EXPECT_EQ(destroyed, 3);
}

// Disabling runs from the parent down, destruction from the children up. A child's OnDestroy can
// therefore still reach its parent, while a parent's OnDestroy finds its children already gone.
TEST_F(LifecycleTest, DestroyingAParentDestroysChildrenFirst) {
    World world;
    GameObject* parent = CreateObject("Parent");
    AddProbe(parent, "parent");
    GameObject* child = CreateObject("Child", &parent->GetTransform());
    AddProbe(child, "child");
    Ref<GameObject> childRef = child;
    world.Step(1.0f / 60.0f);
    // Drops the entries for creation, start and first update, so the comparison covers the
    // destruction alone.
    journal.clear();
    Destroy(parent);
    world.Step(1.0f / 60.0f);
    const std::vector<std::string> expected = {"parent.disable", "child.disable", "child.destroy",
                                               "parent.destroy"};
    EXPECT_EQ(journal, expected);
    EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNeitherStartedNorUpdated) {
    World world;
    GameObject* go = CreateObject("A");
    auto* p = go->AddComponent<Probe>();
    p->label = "p";
    // On an active object the creation step runs inside AddComponent. Disabling the component
    // afterwards does not take that back; it holds off the per-frame steps.
    EXPECT_TRUE(p->IsCreated());
    p->SetEnabled(false);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(p->updates, 0);
    p->SetEnabled(true);
    world.Step(1.0f / 60.0f);
    // Exactly one update: the frame spent disabled is not made up for later.
    EXPECT_EQ(p->updates, 1);
}

// Late in a frame, makes two objects and destroys the first at once: it leaves the world before its
// first start, the other starts next frame.
class LateMaker : public Component {
  public:
    // Doubles as the flag that the work is done, so later frames create nothing more.
    Probe* kept = nullptr;
    // Runs after the frame's starts and updates, which leaves both new probes waiting for their
    // first start when the frame ends.
    void OnLateUpdate() override {
        if (kept) return;
        GameObject* doomed = CreateObject("Doomed");
        doomed->AddComponent<Probe>()->label = "doomed";
        GameObject* other = CreateObject("Kept");
        kept = other->AddComponent<Probe>();
        kept->label = "kept";
        // Destroys the probe that was added first, so the list of pending starts loses an entry
        // that stands before one that must still run.
        Destroy(doomed);
    }
};

// The first frame makes both probes, the second gives the kept one its start and its single
// update. If removing the doomed probe shifted the pending list wrongly, the kept one would be
// skipped and its count would stay 0.
TEST_F(LifecycleTest, AComponentDestroyedBeforeItsFirstStartIsSkippedAmongTheOthers) {
    World world;
    auto* maker = CreateObject("Maker")->AddComponent<LateMaker>();
    world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);
    ASSERT_NE(maker->kept, nullptr);
    EXPECT_EQ(maker->kept->updates, 1) << "the kept probe starts and updates the frame after";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "doomed.start(updates=0)"), 0);
}

TEST(Scenes, LoadByIndexOverFramesKeepsObjectsMarkedToSurvive) {
    World world;
    int built = 0;
    for (int index = 0; index < 2; ++index) {
        world.RegisterScene(index,
                            {"Scene" + std::to_string(index), [&built, index](SceneBuildSteps& steps) {
                                 // Three steps for each of two scenes, so both loads together
                                 // raise the count to 6.
                                 for (int s = 0; s < 3; ++s) {
                                     steps.Add("step", [&built, index, s] {
                                         ++built;
                                         CreateObject("S" + std::to_string(index) + "-" + std::to_string(s));
                                     });
                                 }
                             }});
    }
    world.LoadScene(0);
    GameObject* kept = CreateObject("Kept");
    // Kept was created while scene 0 was active and would go with it. This call takes it out of
    // that fate.
    world.KeepAcrossLoads(kept);
    Ref<GameObject> keptRef = kept;
    // Found before the second load begins, so that the handle can show the old scene's objects
    // going away.
    Ref<GameObject> bootObject = world.FindByPath("S0-0");
    ASSERT_TRUE(bootObject);

    auto op = world.LoadSceneAsync(1);
    ASSERT_TRUE(op);
    std::vector<float> progress;
    while (!op->IsDone()) {
        world.Step(1.0f / 60.0f);
        progress.push_back(op->Progress());
        // Ends the test if the load never finishes, instead of looping forever.
        ASSERT_LT(progress.size(), 10u);
    }
    // Three steps spread over quarters give one step a frame, as a quarter of 3 is rounded up to
    // 1. Activation takes a frame of its own, which makes four.
    EXPECT_EQ(progress.size(), 4u) << "three build steps and the activation, one a frame";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(world.ActiveScene().BuildIndex(), 1);
    EXPECT_TRUE(keptRef) << "kept objects survive the load";
    EXPECT_FALSE(bootObject) << "the old scene's objects go with it";
    EXPECT_NE(world.FindByPath("S1-2"), nullptr);
    EXPECT_EQ(built, 6);
}

// Loads another scene from its first start, destroying the scene it belongs to while that scene's
// starts are still being run.
class SceneSwitcher : public Component {
  public:
    int target = 1;
    // Puts this start ahead of the Counters, which keep the default priority, so theirs are still
    // pending when the scene is replaced.
    int ExecutionPriority() const override { return -10; }
    // The load destroys the scene that owns this component, so nothing here may touch a member
    // after the call.
    void OnStart() override { World::Current().LoadScene(target); }
};

// The frame's list of starts still names three Counters when the switcher replaces the scene.
// Those entries must be dropped, not called on destroyed components.
TEST(Scenes, ASceneLoadedFromAStartDropsTheStartsOfTheSceneItReplaces) {
    World world;
    int othersStarted = 0;
    class Counter : public Component {
      public:
        int* started = nullptr;
        void OnStart() override { ++*started; }
    };
    world.RegisterScene(0, {"First", [&othersStarted](SceneBuildSteps& steps) {
                                steps.Add("objects", [&othersStarted] {
                                    CreateObject("Switch")->AddComponent<SceneSwitcher>();
                                    // All three share one counter that lives in the test, so it
                                    // can be read after the components are gone.
                                    for (int i = 0; i < 3; ++i)
                                        CreateObject("Doomed")->AddComponent<Counter>()->started =
                                            &othersStarted;
                                });
                            }});
    world.RegisterScene(
        1, {"Second", [](SceneBuildSteps& steps) { steps.Add("objects", [] { CreateObject("Arrived"); }); }});
    world.LoadScene(0);
    world.Step(1.0f / 60.0f);  // the switcher starts first and replaces its own scene
    // A second frame would run any start that was wrongly carried over from the first.
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(othersStarted, 0) << "components of the replaced scene never start";
    EXPECT_EQ(world.ActiveScene().BuildIndex(), 1);
    EXPECT_NE(world.FindByPath("Arrived"), nullptr);
}

TEST(Scenes, ALoadOfManyStepsBuildsInFourFramesWhateverItsSize) {
    World world;
    int built = 0;
    world.RegisterScene(0, {"Big", [&built](SceneBuildSteps& steps) {
                                // 17 does not divide by four: a quarter is 4.25, rounded up to 5
                                // steps a frame. Three frames build 15, the fourth the remaining
                                // 2, and the fifth only activates the scene.
                                for (int s = 0; s < 17; ++s) steps.Add("step", [&built] { ++built; });
                            }});
    auto op = world.LoadSceneAsync(0);
    std::vector<int> builtByFrame;
    // The limit of 10 frames keeps a load that never ends from hanging the test.
    while (!op->IsDone() && builtByFrame.size() < 10) {
        world.Step(1.0f / 60.0f);
        builtByFrame.push_back(built);
    }
    EXPECT_EQ(builtByFrame, (std::vector<int>{5, 10, 15, 17, 17})) << "a quarter a frame, then activation";
}

TEST(Transforms, FollowTheLeftHandedEulerConventions) {
    World world;
    GameObject* go = CreateObject("T");
    Transform& t = go->GetTransform();
    t.SetEulerAngles({0, 90, 0});
    // Yaw grows clockwise seen from above: +Z turns to +X.
    EXPECT_NEAR(t.Forward().x, 1.0f, 1e-5f);
    EXPECT_NEAR(t.Forward().z, 0.0f, 1e-5f);
    t.SetEulerAngles({30, 0, 0});
    // A pitch of 30 degrees gives a forward y of -sin(30), about -0.5.
    EXPECT_LT(t.Forward().y, 0.0f) << "positive pitch looks down";
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    // Angles read back are brought into [0, 360): -90 becomes 270, -10 becomes 350 and 370 becomes
    // 10.
    const Case cases[] = {{{10, 20, 30}, {10, 20, 30}},
                          {{0, -90, 0}, {0, 270, 0}},
                          {{-10, 370, 0}, {350, 10, 0}},
                          {{45, 180, 45}, {45, 180, 45}}};
    for (const Case& c : cases) {
        t.SetEulerAngles(c.in);
        const Vector3 e = t.EulerAngles();
        EXPECT_NEAR(e.x, c.out.x, 1e-3f);
        EXPECT_NEAR(e.y, c.out.y, 1e-3f);
        EXPECT_NEAR(e.z, c.out.z, 1e-3f);
        EXPECT_GE(e.y, 0.0f);
        EXPECT_LT(e.y, 360.0f);
    }
    // Z applies first, then X, then Y.
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    // In a quaternion product the rightmost factor acts first, so Y * X * Z turns about Z, then X,
    // then Y.
    const Quaternion composed = Quaternion::AngleAxis(20, Vector3::Up()) *
                                Quaternion::AngleAxis(10, Vector3::Right()) *
                                Quaternion::AngleAxis(30, Vector3::Forward());
    // q and -q are the same rotation, so the dot product may be 1 or -1. Its absolute value
    // accepts both.
    EXPECT_NEAR(std::fabs(Dot(q, composed)), 1.0f, 1e-5f);
}

TEST(Transforms, ChildrenFollowTheirParentAndKeepWorldPoseWhenReparented) {
    World world;
    GameObject* parent = CreateObject("P");
    parent->GetTransform().SetPosition({1, 0, 0});
    parent->GetTransform().SetEulerAngles({0, 90, 0});
    GameObject* child = CreateObject("C", &parent->GetTransform());
    child->GetTransform().SetLocalPosition({0, 0, 2});
    // The parent's yaw of 90 turns the child's local +Z into world +X: (1, 0, 0) plus 2 along X
    // gives (3, 0, 0).
    const Vector3 p = child->GetTransform().Position();
    EXPECT_NEAR(p.x, 3.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    // Leaving the parent rewrites the local values so that the world pose stays: position x 3 and
    // yaw 90, though the child's own local yaw was 0 before.
    child->GetTransform().SetParent(nullptr);
    EXPECT_NEAR(child->GetTransform().Position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(child->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(child->Path(), "C");
}

TEST(Lookups, FindByTagAndPathInSceneOrder) {
    World world;
    GameObject* a = CreateObject("Restaurant");
    GameObject* kitchen = CreateObject("Kitchen", &a->GetTransform());
    GameObject* bell = CreateObject("Bell", &kitchen->GetTransform());
    bell->SetTag("ProductBox");
    GameObject* other = CreateObject("Other");
    other->SetTag("ProductBox");
    EXPECT_EQ(world.FindByPath("Restaurant/Kitchen/Bell"), bell);
    // Bell lies two levels down but under the first root, so it comes before Other in scene order.
    EXPECT_EQ(world.FindWithTag("ProductBox"), bell);
    EXPECT_EQ(world.FindAllWithTag("ProductBox").size(), 2u);
    // Hides Bell through its parent; Bell's own flag is unchanged. The tag search skips it, while
    // its path still reads in full.
    kitchen->SetActive(false);
    EXPECT_EQ(world.FindWithTag("ProductBox"), other) << "hidden objects are not found by tag";
    EXPECT_EQ(bell->Path(), "Restaurant/Kitchen/Bell");
}
