// World: the objects of the running game, its scenes, its systems and the frame loop.
//
// [SECTION] Frame order (World::Step)
//   1. time            frame count, scaled and unscaled durations
//   2. scene load      one step of an asynchronous load, or its activation
//   3. input           systems' Input phase: pointer events, keys (UI routing)
//   4. update          first OnStart of newly enabled components, then OnUpdate
//   5. calls, routines scheduled calls that are due, then routine waits that are due
//   6. animation       systems' Animation phase
//   7. late update     OnLateUpdate
//   8. tweens          systems' Tweens phase
//   9. fixed steps     systems' OnFixedStep, as many fixed steps as scaled time allows (physics,
//                      contacts and their trigger and collision events, navigation)
//  10. render          systems' Render phase (nothing headless)
//  11. end of frame    routines waiting for the end of the frame
//  12. destruction     objects and components whose Destroy was asked this frame
//
// [SECTION] Scenes   [SECTION] Systems   [SECTION] Scheduled calls   [SECTION] Free functions
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/name_table.h"
#include "engine/core/routine.h"
#include "engine/core/scene_graph.h"
#include "engine/core/time.h"

namespace engine {

// ---------------------------------------------------------------- [SECTION] Scenes
class Scene {
  public:
    Scene(int buildIndex_, std::string name_) : buildIndex(buildIndex_), name(std::move(name_)) {}
    int BuildIndex() const { return buildIndex; }
    const std::string& Name() const { return name; }
    const std::vector<GameObject*>& Roots() const { return roots; }
    bool IsActivated() const { return activated; }

  private:
    friend class World;
    friend class Transform;
    friend class GameObject;
    int buildIndex;
    std::string name;
    std::vector<GameObject*> roots;
    bool activated = false;
};

// The steps that build one scene; a load runs them over a few frames (a fixed share a frame) so
// progress can be shown.
class SceneBuildSteps {
  public:
    void Add(std::string label, std::function<void()> step) {
        steps.push_back({std::move(label), std::move(step)});
    }
    size_t Count() const { return steps.size(); }

  private:
    friend class World;
    struct Step {
        std::string label;
        std::function<void()> run;
    };
    std::vector<Step> steps;
};

struct SceneDefinition {
    std::string name;
    // Fills the build steps; called when a load begins. Objects created by the steps go into the
    // scene being built and wake up (creation steps) only when the scene activates.
    std::function<void(SceneBuildSteps&)> describe;
};

class SceneLoadOperation {
  public:
    // 0..1: steps run / steps in all; 1 once the scene is active.
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    int BuildIndex() const { return buildIndex; }

  private:
    friend class World;
    int buildIndex = -1;
    float progress = 0.0f;
    bool done = false;
    size_t nextStep = 0;
    SceneBuildSteps steps;
    Scene* scene = nullptr;
};

// ---------------------------------------------------------------- [SECTION] Systems
enum class FramePhase { Input, Animation, Tweens, Render };

// A runtime service stepped by the frame (physics, navigation, UI, audio, tweens, rendering).
class System {
  public:
    virtual ~System() = default;
    // Lower runs first within a phase.
    virtual int Order() const { return 0; }
    virtual void OnPhase(FramePhase /*phase*/) {}
    virtual void OnFixedStep(float /*dt*/) {}
    // A scene is about to activate: its objects exist, none has run its creation step yet.
    virtual void OnSceneActivating(Scene& /*scene*/) {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppQuit() {}
};

// ---------------------------------------------------------------- World
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that free functions and Time read. The newest live world is current.
    static World& Current();
    static World* CurrentOrNull();

    TimeState& GetTime() { return time; }
    const TimeState& GetTime() const { return time; }
    RoutineScheduler& Routines() { return routines; }

    // One frame of `unscaledDeltaTime` real seconds (see the frame order above).
    void Step(float unscaledDeltaTime);

    // Objects. A new root object goes into the scene being built, else the active scene.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame; a GameObject takes its children and components with it.
    void Destroy(Object* object);
    void Destroy(GameObject* object, float delaySeconds);
    // Creation batches: components that wake up inside one batch run their creation steps
    // together, sorted by priority. Batches nest; the outermost End runs them.
    void BeginCreationBatch();
    void EndCreationBatch();

    // Scenes.
    void RegisterScene(int buildIndex, SceneDefinition definition);
    // Builds and activates at once.
    void LoadScene(int buildIndex);
    // The build steps over four frames, then activation; the old scene is replaced when the new
    // activates.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);
    Scene& ActiveScene() { return *activeScene; }
    Scene& KeptScene() { return *keptScene; }
    // Moves a root object (and its children) into the scene that survives loads.
    void KeepAcrossLoads(GameObject* object);
    int SceneCount() const { return static_cast<int>(definitions.size()); }

    // Lookups in scene order (kept scene first, then the active scene; depth first).
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    GameObject* FindByPath(std::string_view path) const;
    void ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive = true) const;
    // The first object, in ForEachObject's order, that `match` accepts; the walk stops there.
    GameObject* FindObject(const std::function<bool(GameObject&)>& match, bool includeInactive = true) const;
    template <typename T>
    std::vector<T*> FindComponents(bool includeInactive = false) const;
    template <typename T>
    T* FindComponent(bool includeInactive = false) const;

    // App notifications.
    void SendAppPause(bool paused);
    void SendAppQuit();

    // Runtime services below the world (storage) finish the work a frame asked of them here: after
    // each frame's last step (`mustFinish` false), and once app pause or quit has reached everyone
    // (`mustFinish` true: the app may be ended next). Adding the same hook twice adds it once.
    using FrameEndHook = void (*)(bool mustFinish);
    static void AddFrameEndHook(FrameEndHook hook);

    // Systems.
    template <typename T>
    T* GetSystem() const;
    template <typename T, typename... Args>
    T& GetOrAddSystem(Args&&... args);
    template <typename T>
    T& AddSystem(std::unique_ptr<T> system);

    // Scheduled calls (Component::Schedule and friends forward here).
    void ScheduleCall(Component& owner, std::string_view name, float delay, float period,
                      std::function<void()> call);
    void CancelCall(const Component& owner, std::string_view name);
    void CancelAllCalls(const Component& owner);
    bool IsCallScheduled(const Component& owner, std::string_view name) const;

    // Calls visit(TransformWatch&) for every watch on or below a transform that moved since the
    // last drain (a watch may be visited twice; a transform moved and then destroyed is skipped).
    // One system drains: physics, which alone hangs watches today.
    template <typename Visit>
    void DrainMovedTransforms(Visit&& visit);
    size_t MovedJournalSize() const { return movedJournal.size(); }

    // Counts for benchmarks and tests.
    size_t ObjectCount() const { return objects.size(); }
    size_t UpdatingCount() const;

    // Destroys everything now (shutdown and tests).
    void Clear();

  private:
    friend class Component;
    friend class GameObject;
    friend class Transform;

    struct ScheduledCall {
        Ref<Component> owner;
        const Component* ownerRaw = nullptr;
        std::string_view name;  // in callNames
        double delay = 0.0;     // seconds of game time since scheduling at which it is next due
        float period = 0.0f;    // 0 = once
        double elapsed = 0.0;   // double: a repeating call must not drift over a long day
        uint64_t addedFrame = 0;
        bool cancelled = false;
        std::function<void()> call;
    };
    // Every name a call was scheduled under, kept for the world's life: a call holds a view of
    // its name, so scheduling again under a known name allocates nothing (a door that closes
    // behind every passer-by reschedules the same call all day), and neither does a new one.
    NameTable callNames;
    struct DelayedDestroy {
        Ref<GameObject> target;
        float remaining;
    };
    // One address per system class: a lookup compares pointers, where type_index equality compares
    // the mangled names with strcmp (many systems are asked for every frame).
    template <typename T>
    static constexpr char kSystemKey = 0;
    using SystemKey = const char*;
    template <typename T>
    static SystemKey KeyOf() {
        return &kSystemKey<std::remove_cv_t<T>>;
    }
    struct SystemEntry {
        SystemKey type;
        std::unique_ptr<System> system;
    };

    // Lifecycle plumbing.
    void OnComponentAttached(Component& c);
    void OnActiveChanged(GameObject& root, bool nowActive);
    void OnComponentEnabledChanged(Component& c);
    void QueueCreation(Component& c);
    void RunCreations(size_t marker);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void AddToUpdateLists(Component& c);
    void RemoveFromUpdateLists(Component& c);
    void RunStarts();
    void RunUpdates(std::vector<Component*>& list, bool late);
    void CompactList(std::vector<Component*>& list, bool late);
    void RunScheduledCalls();
    void ProcessDestroyQueue();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& c);
    void DeleteObject(GameObject& object);
    void WakeSubtree(GameObject& object);
    void SleepSubtree(GameObject& object);
    void AdvanceSceneLoad();
    void ActivateScene(Scene& scene);
    void RemoveRoot(GameObject& object);
    void AddRoot(GameObject& object, Scene& scene);
    bool IsLive(const GameObject& object) const;
    void RunPhase(FramePhase phase);
    std::vector<Ref<Component>> CreatedComponentsOfActiveObjects() const;
    void SortSystems();
    System* FindSystem(SystemKey type) const;

    TimeState time;
    RoutineScheduler routines;
    std::vector<std::unique_ptr<GameObject>> objects;  // storage; order is not scene order
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* keptScene = nullptr;
    Scene* activeScene = nullptr;
    Scene* buildScene = nullptr;
    std::vector<SceneDefinition> definitions;
    std::shared_ptr<SceneLoadOperation> pendingLoad;

    std::vector<Component*> updateList;
    std::vector<Component*> lateUpdateList;
    bool updateListDirty = false;
    bool lateUpdateListDirty = false;
    std::vector<Component*> pendingStart;
    std::vector<Component*> startScratch;
    std::vector<Component*> pendingCreation;
    std::vector<size_t> creationMarkers;                    // open batches: where each one's entries begin
    std::vector<std::vector<Component*>*> creationRunning;  // batches whose creation steps are running
    std::deque<std::vector<Component*>> batchLists;  // one per nesting depth, reused (stable addresses)
    std::vector<Transform*> walkScratch;             // copies of child lists while waking or sleeping
    uint64_t componentSequence = 0;

    std::vector<ScheduledCall> calls;
    int callsIterating = 0;
    bool callsDirty = false;

    std::vector<Object*> destroyQueue;
    std::vector<DelayedDestroy> delayedDestroys;

    std::vector<SystemEntry> systems;
    std::vector<System*> orderedSystems;
    double fixedAccumulator = 0.0;
    World* previousCurrent = nullptr;

    std::vector<Transform*> movedJournal;  // see Transform::Touch
    std::vector<Transform*> drainStack;
};

template <typename Visit>
void World::DrainMovedTransforms(Visit&& visit) {
    // Visits may move transforms again (and journal them): entries are taken by index.
    for (size_t i = 0; i < movedJournal.size(); ++i) {
        Transform* moved = movedJournal[i];
        if (!moved) continue;
        moved->journaled = false;
        drainStack.clear();
        drainStack.push_back(moved);
        while (!drainStack.empty()) {
            Transform* t = drainStack.back();
            drainStack.pop_back();
            for (TransformWatch* w = t->watches; w;) {
                TransformWatch* next = w->next;  // the visit may take its watch off
                visit(*w);
                w = next;
            }
            for (Transform* child : t->children) {
                if (child->watchedBelow > 0) drainStack.push_back(child);
            }
        }
    }
    movedJournal.clear();
}

template <typename T>
T* World::GetSystem() const {
    return static_cast<T*>(FindSystem(KeyOf<T>()));
}

template <typename T>
T& World::AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systems.push_back({KeyOf<T>(), std::move(system)});
    SortSystems();
    return ref;
}

template <typename T, typename... Args>
T& World::GetOrAddSystem(Args&&... args) {
    if (T* existing = GetSystem<T>()) return *existing;
    return AddSystem(std::make_unique<T>(std::forward<Args>(args)...));
}

template <typename T>
std::vector<T*> World::FindComponents(bool includeInactive) const {
    std::vector<T*> out;
    ForEachObject(
        [&](GameObject& o) {
            if (!includeInactive && !o.ActiveInHierarchy()) return;
            o.GetComponents<T>(out);
        },
        includeInactive);
    return out;
}

template <typename T>
T* World::FindComponent(bool includeInactive) const {
    T* found = nullptr;
    FindObject(
        [&](GameObject& o) {
            if (!includeInactive && !o.ActiveInHierarchy()) return false;
            found = o.GetComponent<T>();
            return found != nullptr;
        },
        includeInactive);
    return found;
}

// Holds a creation batch open for its scope: components added meanwhile wake up together when it
// ends, after their fields were set (fixtures and scene code building outside a scene load).
class CreationBatch {
  public:
    CreationBatch() : world(World::Current()) { world.BeginCreationBatch(); }
    ~CreationBatch() { world.EndCreationBatch(); }
    CreationBatch(const CreationBatch&) = delete;
    CreationBatch& operator=(const CreationBatch&) = delete;

  private:
    World& world;
};

// ---------------------------------------------------------------- [SECTION] Free functions
GameObject* CreateObject(std::string name, Transform* parent = nullptr);
void Destroy(Object* object);
void Destroy(GameObject* object, float delaySeconds);

// A template: a function that builds a fresh object hierarchy and returns its root.
struct Prefab {
    std::string name;
    std::function<GameObject*(Transform* parent)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

// Creates a copy of a template; its components wake up together once the whole copy is built.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
// Creates a copy that starts hidden: its components wake up (creation step) when it is first shown,
// as copies of a hidden template do.
GameObject* InstantiateHidden(const Prefab& prefab, Transform* parent = nullptr);

}  // namespace engine
