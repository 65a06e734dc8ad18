/*
 * Owns a world's objects, components, scenes and systems, and drives them frame by frame through
 * Step. A component waits in pendingCreation, then pendingStart, then the update lists, and its
 * flags (created_, enabledCalled_, started_) keep hooks from running twice. Destroy requests are
 * queued and carried out at the end of the frame or on a scene change. Hooks may create, hide or
 * destroy objects while a list is walked, so entries are set to null instead of erased, loops go
 * by index, and work is copied out before it runs. Scene loads build into an unactivated scene,
 * which wakes as one batch when it replaces the active one.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "engine/core/log.h"

namespace engine {

namespace {
// Head of a chain of worlds: a constructor saves the previous value in previousCurrent and the
// destructor puts it back, so a world made inside another's lifetime hides it for a while.
World* gCurrent = nullptr;
// Sums of float frame times can fall just short of a delay. With this slack a 0.5 s call runs at
// 0.49995 s instead of one frame later.
constexpr double kCallTolerance = 1e-4;    // seconds; see the routine waits
constexpr int kMaxFixedStepsPerFrame = 8;  // a long frame may not starve the next ones
// Frames a scene load spends building, whatever its number of steps; activation takes one more.
// A step costs a few milliseconds, and a window paces frames at 60 a second: one step a frame kept
// the player looking at the bar for a quarter of a second of sleeping.
constexpr size_t kLoadBuildFrames = 4;

// A function-local static is built at first use, so a hook can be registered during static
// initialisation. The list belongs to the process, not to a world.
std::vector<World::FrameEndHook>& FrameEndHooks() {
    static std::vector<World::FrameEndHook> hooks;
    return hooks;
}

// Step passes false once a frame; the pause and quit notifications pass true. A hook must not
// register another from here, as the vector could reallocate under the loop.
void RunFrameEndHooks(bool mustFinish) {
    for (World::FrameEndHook hook : FrameEndHooks()) hook(mustFinish);
}

}  // namespace

// ---------------------------------------------------------------- construction
World::World() {
    // Made current first, so that code reached from the rest of construction already finds this
    // world.
    previousCurrent = gCurrent;
    gCurrent = this;
    // Two scenes exist from the start, both activated, so components added before any load are
    // created at once. Their index is -1, which RegisterScene refuses, so neither can be mistaken
    // for a registered scene.
    scenes.push_back(std::make_unique<Scene>(-1, "Kept"));
    keptScene = scenes.back().get();
    keptScene->activated = true;
    scenes.push_back(std::make_unique<Scene>(-1, "Untitled"));
    activeScene = scenes.back().get();
    activeScene->activated = true;
    // Capacity is taken up front so that ordinary frames do not allocate until a list outgrows it.
    updateList.reserve(4096);
    lateUpdateList.reserve(1024);
    pendingStart.reserve(1024);
    startScratch.reserve(1024);
    calls.reserve(256);
    destroyQueue.reserve(256);
    movedJournal.reserve(1024);
    walkScratch.reserve(1024);
    drainStack.reserve(256);
}

// Clear runs while the systems still exist, since the destruction hooks may use them.
// orderedSystems holds plain pointers into systems, so it is emptied before the owners go.
World::~World() {
    Clear();
    orderedSystems.clear();
    // Systems go last, newest first: components leaving the world still talk to them.
    while (!systems.empty()) systems.pop_back();
    // A world that is not the current one leaves the pointer alone.
    if (gCurrent == this) gCurrent = previousCurrent;
}

World& World::Current() {
    assert(gCurrent && "no World exists");
    return *gCurrent;
}

World* World::CurrentOrNull() {
    return gCurrent;
}

void World::Clear() {
    // Dropped first, so no load is under way while the scenes are emptied.
    pendingLoad.reset();
    // Backwards, so the kept scene, first in the list, is emptied last. The Scene entries
    // themselves stay.
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) {
        Scene& scene = **it;
        while (!scene.roots.empty()) DestroyNow(*scene.roots.back());
    }
    // Carries out the requests that destruction hooks made during the loop above. The lists are
    // cleared after it, because those hooks may still add to them.
    ProcessDestroyQueue();
    routines.Clear();
    calls.clear();
    delayedDestroys.clear();
    updateList.clear();
    lateUpdateList.clear();
    pendingStart.clear();
    pendingCreation.clear();
}

// ---------------------------------------------------------------- objects
GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(std::move(name));
    GameObject* object = owned.get();
    object->world = this;
    // The object's position in the list is stored with it, which lets IsLive and DeleteObject find
    // it without a search.
    object->storageIndex = objects.size();
    objects.push_back(std::move(owned));
    if (parent) {
        // A child takes its parent's scene, even while a load is building another one. A tree thus
        // stays within one scene, and only its root is listed in scene->roots.
        object->scene = parent->GetGameObject().GetScene();
        object->transform.parent = parent;
        parent->children.push_back(&object->transform);
    } else {
        // While a load step runs, new roots go to the scene being built; otherwise to the active
        // one.
        Scene* scene = buildScene ? buildScene : activeScene;
        object->scene = scene;
        scene->roots.push_back(object);
    }
    object->transform.Touch();
    return object;
}

// Compares addresses at the stored index. It reads storageIndex from the object, so the reference
// must still point at existing memory; handles are the way to ask about an object that may be
// gone.
bool World::IsLive(const GameObject& object) const {
    return object.storageIndex < objects.size() && objects[object.storageIndex].get() == &object;
}

// Erases in place instead of swapping with the last, because lookups return the first match in
// root order. object.scene keeps its value.
void World::RemoveRoot(GameObject& object) {
    if (Scene* scene = object.scene) {
        auto& roots = scene->roots;
        auto it = std::find(roots.begin(), roots.end(), &object);
        if (it != roots.end()) roots.erase(it);
    }
}

// Does not take the object out of its former scene or update its descendants. The caller does
// both, as KeepAcrossLoads shows.
void World::AddRoot(GameObject& object, Scene& scene) {
    object.scene = &scene;
    scene.roots.push_back(&object);
}

// Marks and queues; the object stays usable until ProcessDestroyQueue runs. The flag turns a
// repeated request into a no-op, so an object is queued once.
void World::Destroy(Object* object) {
    if (!object || object->destroyRequested_) return;
    object->destroyRequested_ = true;
    destroyQueue.push_back(object);
}

// The wait is counted in Step with the scaled deltaTime, so it stands still while the time scale
// is 0. A delay of 0 or less goes straight to the queue.
void World::Destroy(GameObject* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds <= 0.0f) {
        Destroy(object);
        return;
    }
    delayedDestroys.push_back({object, delaySeconds});
}

// Moves a whole tree into the kept scene, which ActivateScene does not empty.
void World::KeepAcrossLoads(GameObject* object) {
    if (!object) return;
    Transform* root = &object->transform;
    if (root->parent) {
        Log::Warning("Only a root object can be kept across loads; keeping the root of \"" + object->Name() +
                     "\"");
        while (root->parent) root = root->parent;
    }
    GameObject& top = root->GetGameObject();
    // Without this return a second call would pointlessly move the root to the end of the kept
    // list.
    if (top.scene == keptScene) return;
    RemoveRoot(top);
    AddRoot(top, *keptScene);
    // Each object stores its own scene pointer, so the descendants must be changed too. One left
    // behind would point at a Scene that the next load frees.
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->owner->scene = keptScene;
        for (Transform* c : t->children) stack.push_back(c);
    }
}

// ---------------------------------------------------------------- lifecycle
void World::BeginCreationBatch() {
    // The current length of the pending list marks where the batch begins. With 3 entries pending
    // the marker is 3, and whatever is queued from index 3 on belongs to this batch; markers nest
    // as a stack.
    creationMarkers.push_back(pendingCreation.size());
}

void World::EndCreationBatch() {
    assert(!creationMarkers.empty());
    const size_t marker = creationMarkers.back();
    // Popped before the creations run. Once the outermost batch has closed, a component attached
    // from an OnCreate finds no open batch and is created before the attach returns.
    creationMarkers.pop_back();
    RunCreations(marker);
}

// The same component may be queued twice, for instance when it is attached and then its object is
// shown inside one batch. RunCreations skips the second entry because created_ is set by then.
void World::QueueCreation(Component& c) {
    pendingCreation.push_back(&c);
}

void World::RunCreations(size_t marker) {
    // This batch owns the pending entries from `marker` on. A creation step that creates objects
    // opens batches of its own above the marker, which run (and wake their objects) at once,
    // before the rest of this batch, as a copy made inside a creation step is complete on return.
    while (pendingCreation.size() > marker) {
        // One reused list per nesting depth: a pooled copy shown again allocates nothing.
        if (batchLists.size() <= creationRunning.size()) batchLists.emplace_back();
        std::vector<Component*>& batch = batchLists[creationRunning.size()];
        batch.assign(pendingCreation.begin() + static_cast<std::ptrdiff_t>(marker), pendingCreation.end());
        // The entries leave the pending list before any hook runs. What the hooks queue therefore
        // lands from the marker on, apart from this batch, and the outer loop takes it in another
        // round.
        pendingCreation.resize(marker);
        // Creation order breaks ties (it is unique), so a plain sort is stable enough and, unlike
        // std::stable_sort, needs no buffer.
        std::sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
            // Null entries belong to components deleted while they waited; they sort last and are
            // skipped.
            if (!a || !b) return a != nullptr && b == nullptr;
            const int pa = a->ExecutionPriority();
            const int pb = b->ExecutionPriority();
            if (pa != pb) return pa < pb;
            return a->sequence_ < b->sequence_;
        });
        // Registered so that a deletion from inside a hook can set its entries in this batch to
        // null. The index loop below reads each entry afresh for that reason.
        creationRunning.push_back(&batch);
        for (size_t i = 0; i < batch.size(); ++i) {
            Component* c = batch[i];
            if (!c || c->created_ || c->IsDestroyRequested()) continue;
            // A component of a hidden object or an unactivated scene is dropped here with created_
            // still false. WakeSubtree queues it again when the object is shown or the scene
            // activates.
            if (!c->owner_->ActiveInHierarchy() || !c->owner_->scene->activated) continue;
            // Set before the hook, so that an OnCreate which hides and shows its own object does
            // not get queued for a second creation.
            c->created_ = true;
            c->OnCreate();
            // OnCreate may have disabled the component, hidden its object, asked for its
            // destruction or already caused its enabling, so the conditions are read again after
            // it.
            if (c->enabled_ && !c->enabledCalled_ && !c->IsDestroyRequested() &&
                c->owner_->ActiveInHierarchy()) {
                EnableComponent(*c);
            }
        }
        creationRunning.pop_back();
    }
}

// Runs OnEnable, then sends a component that has not started to RunStarts and a started one
// directly to the update lists. OnUpdate therefore cannot come before OnStart.
void World::EnableComponent(Component& c) {
    // Set before the hook so that a nested wake does not enable it twice. An OnEnable that
    // disables its own component clears it again, which the test below picks up.
    c.enabledCalled_ = true;
    c.OnEnable();
    if (!c.started_) {
        pendingStart.push_back(&c);
    } else if (c.enabledCalled_) {
        AddToUpdateLists(c);
    }
}

// The flag and the lists are settled before the hook. If OnDisable enables the component again,
// its new list entry is added afterwards and survives.
void World::DisableComponent(Component& c) {
    c.enabledCalled_ = false;
    RemoveFromUpdateLists(c);
    c.OnDisable();
}

// An index below 0 means not listed, so repeated calls add no duplicate. Storing the index in the
// component makes removal possible without a search.
void World::AddToUpdateLists(Component& c) {
    if (c.hooks_.update && c.updateIndex_ < 0) {
        c.updateIndex_ = static_cast<int>(updateList.size());
        updateList.push_back(&c);
    }
    if (c.hooks_.lateUpdate && c.lateUpdateIndex_ < 0) {
        c.lateUpdateIndex_ = static_cast<int>(lateUpdateList.size());
        lateUpdateList.push_back(&c);
    }
}

void World::RemoveFromUpdateLists(Component& c) {
    if (c.updateIndex_ >= 0) {
        // Set to null instead of erased, because RunUpdates may be walking the list and later
        // components rely on their stored indices. Removing index 2 of 5 leaves 3 and 4 valid;
        // CompactList closes the gap later.
        updateList[static_cast<size_t>(c.updateIndex_)] = nullptr;
        c.updateIndex_ = -1;
        updateListDirty = true;
    }
    if (c.lateUpdateIndex_ >= 0) {
        lateUpdateList[static_cast<size_t>(c.lateUpdateIndex_)] = nullptr;
        c.lateUpdateIndex_ = -1;
        lateUpdateListDirty = true;
    }
}

void World::OnComponentAttached(Component& c) {
    // Increases with each attachment, which makes it a unique tie-break for components of equal
    // priority.
    c.sequence_ = ++componentSequence;
    GameObject& owner = *c.owner_;
    // Nothing is queued for a sleeping object or a scene still being built; WakeSubtree will find
    // the component there.
    if (!owner.scene || !owner.scene->activated || !owner.ActiveInHierarchy()) return;
    QueueCreation(c);
    // Outside a batch the new entry forms a batch of its own: its index, the size minus one, is
    // the marker.
    if (creationMarkers.empty()) RunCreations(pendingCreation.size() - 1);
}

// Compares the wanted state, enabled_, with the one last announced, enabledCalled_, and calls a
// hook only when they differ. Before creation there is nothing to do, as RunCreations reads
// enabled_ itself.
void World::OnComponentEnabledChanged(Component& c) {
    GameObject& owner = *c.owner_;
    if (!c.created_ || !owner.scene || !owner.scene->activated || !owner.ActiveInHierarchy()) return;
    if (c.enabled_ && !c.enabledCalled_) {
        EnableComponent(c);
    } else if (!c.enabled_ && c.enabledCalled_) {
        DisableComponent(c);
    }
}

// Queues components not yet created and enables the others on the spot. It must run inside a
// creation batch, so that the creations of the whole tree are sorted together by priority before
// the first one runs.
void World::WakeSubtree(GameObject& object) {
    // An object switched off by its own flag stops the walk, and its whole subtree stays asleep.
    if (!object.activeSelf || object.destroyRequested_) return;
    for (const auto& owned : object.components) {
        Component& c = *owned;
        if (c.IsDestroyRequested()) continue;
        if (!c.created_) {
            QueueCreation(c);
        } else if (c.enabled_ && !c.enabledCalled_) {
            EnableComponent(c);
        }
    }
    // Children may be re-parented by the hooks above: walk a copy. Copies of all levels share one
    // scratch list, each above its parent's, taken by index (a deeper level may grow the list).
    const size_t from = walkScratch.size();
    walkScratch.insert(walkScratch.end(), object.transform.children.begin(), object.transform.children.end());
    const size_t to = walkScratch.size();
    for (size_t i = from; i < to; ++i) WakeSubtree(walkScratch[i]->GetGameObject());
    walkScratch.resize(from);
}

void World::SleepSubtree(GameObject& object) {
    // Called for the object that was just hidden (its own flag may already be false) and for
    // its descendants, of which only those with their own flag set were active.
    for (const auto& owned : object.components) {
        Component& c = *owned;
        // enabledCalled_ pairs the hooks: a component that had no OnEnable gets no OnDisable.
        if (c.enabledCalled_) DisableComponent(c);
    }
    const size_t from = walkScratch.size();
    walkScratch.insert(walkScratch.end(), object.transform.children.begin(), object.transform.children.end());
    const size_t to = walkScratch.size();
    for (size_t i = from; i < to; ++i) {
        GameObject& child = walkScratch[i]->GetGameObject();
        if (child.activeSelf) SleepSubtree(child);
    }
    walkScratch.resize(from);
}

void World::OnActiveChanged(GameObject& root, bool nowActive) {
    // Flag changes during a load need no hooks; ActivateScene wakes the tree according to the
    // flags it finds then.
    if (!root.scene || !root.scene->activated) return;
    if (nowActive) {
        BeginCreationBatch();
        WakeSubtree(root);
        EndCreationBatch();
    } else {
        SleepSubtree(root);
        routines.StopInactive();
    }
}

// Runs the first-frame hook of components enabled since the last call. Those that start join the
// update list in time for this frame's updates, while components enabled by these hooks wait for
// the next frame.
void World::RunStarts() {
    if (pendingStart.empty()) return;
    startScratch.clear();
    // The swap empties the queue before any hook runs and lets the two vectors trade buffers, so
    // both keep their capacity.
    startScratch.swap(pendingStart);
    // Creation order breaks ties (it is unique): a plain sort, which needs no buffer. Entries of
    // components deleted since they were queued are null and go last.
    std::sort(startScratch.begin(), startScratch.end(), [](const Component* a, const Component* b) {
        if (!a || !b) return a != nullptr && b == nullptr;
        const int pa = a->ExecutionPriority();
        const int pb = b->ExecutionPriority();
        if (pa != pb) return pa < pb;
        return a->sequence_ < b->sequence_;
    });
    for (size_t i = 0; i < startScratch.size(); ++i) {
        Component* c = startScratch[i];
        // A component disabled since it was queued is dropped without being marked as started.
        // Enabling it again queues it again, and started_ also filters out the duplicates this can
        // cause.
        if (!c || c->started_ || !c->enabledCalled_ || c->IsDestroyRequested()) continue;
        // Set before the hook: a component that is disabled and enabled again inside OnStart then
        // goes to the update lists instead of back to the start queue.
        c->started_ = true;
        c->OnStart();
        // The start may have destroyed its own component (a synchronous scene load): its entry is
        // null then, and c must not be touched again.
        if (startScratch[i] && c->enabledCalled_) AddToUpdateLists(*c);
    }
    startScratch.clear();
}

// The length is read once, so components added by these hooks wait for the next walk. The list is
// not sorted here: it follows the order of joining, and a component enabled again goes to the
// back.
void World::RunUpdates(std::vector<Component*>& list, bool late) {
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c) continue;
        if (late) {
            c->OnLateUpdate();
        } else {
            c->OnUpdate();
        }
    }
    CompactList(list, late);
}

// Closes the gaps after the walk, keeping the order and rewriting the stored indices: with A,
// null, B, the index of B goes from 2 to 1. Without that rewrite a later removal would clear
// another component's slot.
void World::CompactList(std::vector<Component*>& list, bool late) {
    bool& dirty = late ? lateUpdateListDirty : updateListDirty;
    if (!dirty) return;
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c) continue;
        (late ? c->lateUpdateIndex_ : c->updateIndex_) = static_cast<int>(out);
        list[out++] = c;
    }
    list.resize(out);
    dirty = false;
}

size_t World::UpdatingCount() const {
    size_t n = 0;
    // Entries removed since the last compaction are null and are not counted.
    for (const Component* c : updateList) n += c ? 1 : 0;
    return n;
}

// ---------------------------------------------------------------- destruction
void World::ProcessDestroyQueue() {
    while (!destroyQueue.empty()) {
        // Objects destroyed by destruction hooks join the next round.
        std::vector<std::pair<uint32_t, uint32_t>> round;
        round.reserve(destroyQueue.size());
        // Handles instead of pointers, because destroying one entry can delete others of the same
        // round. A stale slot and generation pair then resolves to null.
        for (Object* o : destroyQueue) round.emplace_back(o->HandleSlot(), o->HandleGeneration());
        destroyQueue.clear();
        for (auto [slot, generation] : round) {
            Object* o = Object::Resolve(slot, generation);
            if (!o) continue;  // went with a parent
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                if (IsLive(*go)) DestroyNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyComponentNow(*c);
            }
        }
    }
}

// Destroys a subtree at once, in three passes: OnDisable for what is awake, OnDestroy from the
// children up, then deletion. The memory goes last, so a hook can still reach its parent, children
// and sibling components.
void World::DestroyNow(GameObject& object) {
    object.destroyRequested_ = true;
    if (object.ActiveInHierarchy() && object.scene && object.scene->activated) SleepSubtree(object);
    // Destruction hooks, children before parents.
    std::vector<GameObject*> order;
    // Each entry holds an object and the index of its next child; an object is listed once its
    // children are done. A parent P with children B and C gives B, C, P.
    std::vector<std::pair<GameObject*, size_t>> stack{{&object, 0}};
    while (!stack.empty()) {
        auto& [go, next] = stack.back();
        if (next < go->transform.children.size()) {
            // The index is advanced before emplace_back, which may move the entries that go and
            // next refer to.
            GameObject* child = &go->transform.children[next++]->GetGameObject();
            stack.emplace_back(child, 0);
        } else {
            order.push_back(go);
            stack.pop_back();
        }
    }
    for (GameObject* go : order) {
        go->destroyRequested_ = true;
        for (const auto& owned : go->components) {
            Component& c = *owned;
            // Catches components that SleepSubtree did not reach or that a hook has enabled again
            // in the meantime.
            if (c.enabledCalled_) DisableComponent(c);
            CancelAllCalls(c);
            routines.StopAllOf(c);
            // OnDestroy pairs with OnCreate, so a component that was never woken goes without
            // either.
            if (c.created_) {
                c.created_ = false;  // never twice
                c.OnDestroy();
            }
        }
    }
    if (object.transform.parent) {
        // Watches still below (a watcher that outlives its component) stop counting for the parent.
        if (object.transform.watchedBelow > 0)
            object.transform.AddToAncestors(-static_cast<int>(object.transform.watchedBelow));
        auto& siblings = object.transform.parent->children;
        auto it = std::find(siblings.begin(), siblings.end(), &object.transform);
        if (it != siblings.end()) siblings.erase(it);
        object.transform.parent = nullptr;
    } else {
        RemoveRoot(object);
    }
    DeleteObject(object);
}

// Frees a subtree without calling hooks; DestroyNow must have run them and detached the top object
// first.
void World::DeleteObject(GameObject& object) {
    // Children first; each leaves storage by swapping with the last entry.
    while (!object.transform.children.empty()) {
        GameObject& child = object.transform.children.back()->GetGameObject();
        // Unlinked before the recursion, so the loop ends and the child is no longer reachable
        // from its parent while it is deleted.
        object.transform.children.pop_back();
        child.transform.parent = nullptr;
        DeleteObject(child);
    }
    for (const auto& owned : object.components) {
        Component* c = owned.get();
        RemoveFromUpdateLists(*c);
        // Overwritten with null instead of erased, since RunStarts or RunCreations may be in the
        // middle of these lists further up the call stack.
        std::replace(pendingStart.begin(), pendingStart.end(), c, static_cast<Component*>(nullptr));
        // A start may destroy components still waiting in the batch being started (a scene load
        // from a start replaces the very scene whose starts are running).
        std::replace(startScratch.begin(), startScratch.end(), c, static_cast<Component*>(nullptr));
        std::replace(pendingCreation.begin(), pendingCreation.end(), c, static_cast<Component*>(nullptr));
        for (std::vector<Component*>* running : creationRunning) {
            std::replace(running->begin(), running->end(), c, static_cast<Component*>(nullptr));
        }
    }
    std::replace(destroyQueue.begin(), destroyQueue.end(), static_cast<Object*>(&object),
                 static_cast<Object*>(nullptr));
    // Erasing is possible here, unlike in the lists above: ProcessDestroyQueue walks its own copy
    // of the round.
    std::erase(destroyQueue, nullptr);
    const size_t index = object.storageIndex;
    if (index < objects.size() && objects[index].get() == &object) {
        // Ownership moves to a local first, so the list is consistent again before any destructor
        // runs. The last object fills the gap: deleting index 2 of 10 moves object 9 to index 2
        // and updates its storageIndex.
        std::unique_ptr<GameObject> owned = std::move(objects[index]);
        if (index + 1 != objects.size()) {
            objects[index] = std::move(objects.back());
            objects[index]->storageIndex = index;
        }
        objects.pop_back();
        owned->components.clear();  // component destructors run while the object still exists
        owned.reset();
    }
}

// The single-component counterpart of DestroyNow, with the same order: disable, cancel calls, stop
// routines, OnDestroy, drop pointers, delete.
void World::DestroyComponentNow(Component& c) {
    GameObject& owner = *c.owner_;
    if (c.enabledCalled_) DisableComponent(c);
    CancelAllCalls(c);
    routines.StopAllOf(c);
    if (c.created_) {
        c.created_ = false;
        c.OnDestroy();
    }
    RemoveFromUpdateLists(c);
    std::replace(pendingStart.begin(), pendingStart.end(), &c, static_cast<Component*>(nullptr));
    std::replace(startScratch.begin(), startScratch.end(), &c, static_cast<Component*>(nullptr));
    std::replace(pendingCreation.begin(), pendingCreation.end(), &c, static_cast<Component*>(nullptr));
    for (std::vector<Component*>* running : creationRunning) {
        std::replace(running->begin(), running->end(), &c, static_cast<Component*>(nullptr));
    }
    auto& list = owner.components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &c) {
            // Taken out of the owner's list before it is deleted, so its destructor does not find
            // itself there. The reference c is dead after the reset.
            std::unique_ptr<Component> doomed = std::move(*it);
            list.erase(it);
            doomed.reset();
            return;
        }
    }
}

// ---------------------------------------------------------------- scheduled calls
void World::ScheduleCall(Component& owner, std::string_view name, float delay, float period,
                         std::function<void()> call) {
    // A negative delay counts as 0, and a period of 0 or less means the call runs once. A call
    // with no delay runs at the next pass of RunScheduledCalls, which may be in this same frame.
    ScheduledCall sc;
    sc.owner = &owner;
    sc.ownerRaw = &owner;
    sc.name = callNames.Intern(name);
    sc.delay = std::max(0.0, static_cast<double>(delay));
    sc.period = period;
    sc.addedFrame = time.frameCount;
    sc.call = std::move(call);
    calls.push_back(std::move(sc));
}

// Cancels every pending call of that name for the owner. Entries are only marked, as the request
// may come from a call that RunScheduledCalls is running; that function erases them later.
void World::CancelCall(const Component& owner, std::string_view name) {
    for (ScheduledCall& sc : calls) {
        if (!sc.cancelled && sc.ownerRaw == &owner && sc.name == name) {
            sc.cancelled = true;
            callsDirty = true;
        }
    }
}

void World::CancelAllCalls(const Component& owner) {
    for (ScheduledCall& sc : calls) {
        if (!sc.cancelled && sc.ownerRaw == &owner) {
            sc.cancelled = true;
            callsDirty = true;
        }
    }
}

// A one-shot call is marked as cancelled before it runs, so asked from inside itself it reports
// false, while a repeating one reports true.
bool World::IsCallScheduled(const Component& owner, std::string_view name) const {
    for (const ScheduledCall& sc : calls) {
        if (!sc.cancelled && sc.ownerRaw == &owner && sc.name == name) return true;
    }
    return false;
}

void World::RunScheduledCalls() {
    // A depth and not a flag: should this function be entered again from a call, the inner pass
    // must not erase entries that the outer one still indexes.
    ++callsIterating;
    // Calls scheduled during the pass are added behind this count and wait for the next frame.
    const size_t count = calls.size();
    for (size_t i = 0; i < count; ++i) {
        {
            ScheduledCall& sc = calls[i];
            if (sc.cancelled) continue;
            Component* owner = sc.owner.Get();
            // The owner must still exist, but whether it is enabled or active is not asked: hiding
            // an object does not hold its calls back.
            if (!owner || owner->IsDestroyRequested()) {
                sc.cancelled = true;
                callsDirty = true;
                continue;
            }
            // The frame in which a call was added does not count towards its delay. With 0.1 s
            // frames, a 0.5 s call added in frame 10 first counts in frame 11 and runs in frame
            // 15.
            if (time.frameCount > sc.addedFrame) sc.elapsed += time.deltaTime;
            if (sc.elapsed < sc.delay - kCallTolerance) continue;
        }
        // The call may schedule more calls (the vector may grow), so it is moved out while it runs.
        std::function<void()> call = std::move(calls[i].call);
        // Marked before the call runs, so that the call can schedule itself again under the same
        // name without confusion with this entry.
        if (calls[i].period <= 0.0f) {
            calls[i].cancelled = true;
            callsDirty = true;
        }
        if (call) call();
        // Looked up again, since the vector may have moved while the call ran. A repeating call
        // that cancelled itself is seen here and not rearmed.
        ScheduledCall& after = calls[i];
        if (!after.cancelled && after.period > 0.0f) {
            after.call = std::move(call);
            // The due time moves on while elapsed keeps counting, so lateness does not add up:
            // delay 1 and period 0.5 fall due at 1, 1.5 and 2 s. A call runs at most once per
            // pass, even if its period is shorter than the frame.
            after.delay += after.period;
        }
    }
    --callsIterating;
    if (callsIterating == 0 && callsDirty) {
        std::erase_if(calls, [](const ScheduledCall& sc) { return sc.cancelled; });
        callsDirty = false;
    }
}

// ---------------------------------------------------------------- scenes
void World::RegisterScene(int buildIndex, SceneDefinition definition) {
    if (buildIndex < 0) {
        Log::Error("A scene's build index must be 0 or more");
        return;
    }
    // Indices may be registered in any order. The gaps hold definitions with no describe function,
    // which LoadSceneAsync reports as missing; registering an index again replaces its definition.
    if (static_cast<size_t>(buildIndex) >= definitions.size())
        definitions.resize(static_cast<size_t>(buildIndex) + 1);
    definitions[static_cast<size_t>(buildIndex)] = std::move(definition);
}

std::shared_ptr<SceneLoadOperation> World::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= definitions.size() ||
        !definitions[static_cast<size_t>(buildIndex)].describe) {
        Log::Error("No scene has build index " + std::to_string(buildIndex));
        return nullptr;
    }
    if (pendingLoad) {
        Log::Warning("A scene load is already under way; the new request replaces it");
    }
    auto op = std::make_shared<SceneLoadOperation>();
    op->buildIndex = buildIndex;
    const SceneDefinition& def = definitions[static_cast<size_t>(buildIndex)];
    // The scene exists from now on but is not yet active, and lookups do not search it. describe
    // only collects the steps; AdvanceSceneLoad runs them.
    scenes.push_back(std::make_unique<Scene>(buildIndex, def.name));
    op->scene = scenes.back().get();
    def.describe(op->steps);
    pendingLoad = op;
    return op;
}

// Completes the whole load before returning, without frames in between. Activation destroys the
// objects of the old scene, so a component of that scene must not touch itself after calling this.
void World::LoadScene(int buildIndex) {
    auto op = LoadSceneAsync(buildIndex);
    if (!op) return;
    while (!op->done) AdvanceSceneLoad();
}

void World::AdvanceSceneLoad() {
    if (!pendingLoad) return;
    // This copy keeps the operation alive if a step requests another load and replaces
    // pendingLoad.
    std::shared_ptr<SceneLoadOperation> op = pendingLoad;
    const size_t count = op->steps.steps.size();
    // The share per call is rounded up: 10 steps run as 3, 3, 3 and 1, and 5 steps as 2, 2 and 1.
    // A scene without steps goes straight to activation.
    if (op->nextStep < count) {
        // A fixed share of the steps a frame (never a share of wall time): a load takes the same
        // frames on every machine, headless or in a window, and shows kLoadBuildFrames moves of its bar.
        const size_t perFrame = (count + kLoadBuildFrames - 1) / kLoadBuildFrames;
        Scene* previous = buildScene;
        // Sends parentless objects made by the steps to the new scene. Because it is not
        // activated, their components are not queued for creation until ActivateScene wakes them.
        buildScene = op->scene;
        for (size_t i = 0; i < perFrame && op->nextStep < count; ++i) {
            op->steps.steps[op->nextStep].run();
            ++op->nextStep;
        }
        buildScene = previous;
        // Building fills 90 %; activation the rest.
        op->progress = 0.9f * static_cast<float>(op->nextStep) / static_cast<float>(op->steps.steps.size());
        return;
    }
    // Cleared before activation, so that a hook of the new scene can request a further load
    // without replacing this one.
    pendingLoad.reset();
    ActivateScene(*op->scene);
    // Set after activation, so hooks that run during it still see the load as unfinished.
    op->progress = 1.0f;
    op->done = true;
}

// Tears the old scene down completely before anything in the new one wakes, so their hooks do not
// interleave.
void World::ActivateScene(Scene& scene) {
    Scene* old = activeScene;
    if (old && old != &scene && old != keptScene) {
        while (!old->roots.empty()) DestroyNow(*old->roots.back());
        // Objects that the destruction hooks asked for go now, before the Scene they may point to
        // is freed.
        ProcessDestroyQueue();
        std::erase_if(scenes, [old](const std::unique_ptr<Scene>& s) { return s.get() == old; });
    }
    activeScene = &scene;
    // Systems hear of the scene before any of its components is created.
    for (System* s : orderedSystems) s->OnSceneActivating(scene);
    // Must come before the batch ends, as RunCreations skips components whose scene is not
    // activated.
    scene.activated = true;
    BeginCreationBatch();
    // A copy, because hooks may add or remove roots. One batch covers all of them, so priorities
    // apply across the whole scene and not tree by tree.
    const std::vector<GameObject*> roots = scene.roots;
    for (GameObject* root : roots) WakeSubtree(*root);
    EndCreationBatch();
}

// ---------------------------------------------------------------- lookups
void World::ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive) const {
    // A search whose match function rejects every object visits them all, so both share one walk
    // and the same rules for skipping.
    FindObject(
        [&visit](GameObject& go) {
            visit(go);
            return false;
        },
        includeInactive);
}

namespace {
// Walk stacks kept per nesting level (a visit may start a walk of its own), so that a lookup in a
// per-frame path allocates nothing once warm; deeper nesting than this uses a stack of its own.
constexpr int kKeptWalks = 4;
// One set per thread, since the walk depth that picks a stack counts the nesting within a single
// thread.
thread_local std::array<std::vector<GameObject*>, kKeptWalks> walkStacks;
thread_local int walkDepth = 0;
// Restores the depth on every way out of FindObject, including the early return on a match.
struct WalkLevel {
    WalkLevel() { ++walkDepth; }
    ~WalkLevel() { --walkDepth; }
};
}  // namespace

// Depth-first walk, parents before children, over the kept scene and then the active one. The
// callback must not add or remove roots, because the loop holds iterators into them; Destroy is
// fine, as it only marks.
GameObject* World::FindObject(const std::function<bool(GameObject&)>& match, bool includeInactive) const {
    std::vector<GameObject*> own;
    // Chosen before level raises the depth, so the outermost walk uses stack 0 and a fifth nested
    // one falls back to own.
    std::vector<GameObject*>& stack = walkDepth < kKeptWalks ? walkStacks[walkDepth] : own;
    const WalkLevel level;
    stack.clear();
    for (Scene* scene : {keptScene, activeScene}) {
        if (!scene) continue;
        for (GameObject* root : scene->roots) {
            stack.push_back(root);
            while (!stack.empty()) {
                GameObject* go = stack.back();
                stack.pop_back();
                // Skipping an object skips its subtree too, because its children are not pushed.
                if (go->destroyRequested_) continue;
                if (!includeInactive && !go->activeSelf) continue;
                if (match(*go)) return go;
                const auto& kids = go->transform.children;
                // Pushed in reverse, so that the first child is popped first.
                for (auto it = kids.rbegin(); it != kids.rend(); ++it)
                    stack.push_back(&(*it)->GetGameObject());
            }
        }
    }
    return nullptr;
}

// Keeps the first match in walk order, so a tagged object in the kept scene wins over one in the
// active scene. Inactive objects are not found.
GameObject* World::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachObject(
        [&](GameObject& go) {
            if (!found && go.CompareTag(tag)) found = &go;
        },
        false);
    return found;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    ForEachObject(
        [&](GameObject& go) {
            if (go.CompareTag(tag)) out.push_back(&go);
        },
        false);
    return out;
}

// The part before the first slash names a root and the rest is looked up below it: "Hud/Bar/Icon"
// looks for "Bar/Icon" under "Hud". If several roots share the name, the next is tried when the
// rest is not found. Unlike the tag lookups, this does not skip inactive roots.
GameObject* World::FindByPath(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (Scene* scene : {keptScene, activeScene}) {
        for (GameObject* root : scene->roots) {
            if (root->destroyRequested_ || root->Name() != rootName) continue;
            if (slash == std::string_view::npos) return root;
            if (Transform* t = root->transform.Find(path.substr(slash + 1))) return &t->GetGameObject();
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- app notifications
std::vector<Ref<Component>> World::CreatedComponentsOfActiveObjects() const {
    std::vector<Ref<Component>> targets;
    ForEachObject(
        [&](GameObject& go) {
            for (const auto& c : go.components) {
                // Disabled components are included; only those whose OnCreate has not run are left
                // out.
                if (c->created_) targets.emplace_back(c.get());
            }
        },
        false);
    return targets;
}

void World::SendAppPause(bool paused) {
    // Walk a list of handles: a listener may destroy objects (the list) or components (the handles).
    for (const Ref<Component>& ref : CreatedComponentsOfActiveObjects()) {
        if (Component* c = ref.Get()) c->OnAppPause(paused);
    }
    // Systems are told after the components, and the frame-end hooks run last so that they can
    // finish what both have requested.
    for (System* s : orderedSystems) s->OnAppPause(paused);
    RunFrameEndHooks(true);
}

void World::SendAppQuit() {
    for (const Ref<Component>& ref : CreatedComponentsOfActiveObjects()) {
        if (Component* c = ref.Get()) c->OnAppQuit();
    }
    for (System* s : orderedSystems) s->OnAppQuit();
    RunFrameEndHooks(true);
}

// Null and already registered hooks are ignored, so each runs once per round however often it is
// added.
void World::AddFrameEndHook(FrameEndHook hook) {
    std::vector<FrameEndHook>& hooks = FrameEndHooks();
    if (hook && std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

// ---------------------------------------------------------------- systems
void World::SortSystems() {
    // Rebuilt from scratch, so it must run again whenever systems changes. The stable sort keeps
    // systems of equal Order in the sequence they were added.
    orderedSystems.clear();
    for (auto& e : systems) orderedSystems.push_back(e.system.get());
    std::stable_sort(orderedSystems.begin(), orderedSystems.end(),
                     [](const System* a, const System* b) { return a->Order() < b->Order(); });
}

System* World::FindSystem(SystemKey type) const {
    for (const auto& e : systems) {
        if (e.type == type) return e.system.get();
    }
    return nullptr;
}

void World::RunPhase(FramePhase phase) {
    // Systems may be added while a phase runs; walk by index over those present at its start.
    const size_t count = orderedSystems.size();
    for (size_t i = 0; i < count && i < orderedSystems.size(); ++i) orderedSystems[i]->OnPhase(phase);
}

// ---------------------------------------------------------------- the frame
void World::Step(float unscaledDeltaTime) {
    // 1. time
    ++time.frameCount;
    routines.BeginFrame(time.frameCount);
    time.unscaledDeltaTime = std::max(0.0f, unscaledDeltaTime);
    // The cap applies before the scale: a 0.5 s frame with a maximum of 0.1 and a scale of 2 gives
    // 0.2. Only the scaled clock is capped; unscaledDeltaTime keeps the full 0.5.
    time.deltaTime = std::min(time.unscaledDeltaTime, time.maximumDeltaTime) * time.timeScale;
    time.time += time.deltaTime;
    time.unscaledTime += time.unscaledDeltaTime;

    // 2. scene load
    AdvanceSceneLoad();

    // 3. input
    RunPhase(FramePhase::Input);

    // 4. update
    RunStarts();
    RunUpdates(updateList, false);

    // 5. scheduled calls, delayed destruction, routines
    RunScheduledCalls();
    if (!delayedDestroys.empty()) {
        for (DelayedDestroy& d : delayedDestroys) {
            d.remaining -= time.deltaTime;
            if (d.remaining <= 0.0f) {
                // The target is held by handle, so one that went earlier is passed over. Destroy
                // merely queues it, for the destruction step of this same frame.
                if (GameObject* go = d.target.Get()) Destroy(go);
            }
        }
        std::erase_if(delayedDestroys, [](const DelayedDestroy& d) { return d.remaining <= 0.0f; });
    }
    routines.Tick(time.frameCount, time.deltaTime, time.unscaledDeltaTime);

    // 6. animation
    RunPhase(FramePhase::Animation);

    // 7. late update
    RunUpdates(lateUpdateList, true);

    // 8. tweens
    RunPhase(FramePhase::Tweens);

    // 9. fixed steps
    fixedAccumulator += time.deltaTime;
    // Whole fixed steps are taken from the accumulated time and the rest carries over: a 0.05 s
    // frame with 0.02 s steps runs two and keeps 0.01. The 1e-7 absorbs rounding, and a fixed time
    // of 0 or less runs no steps instead of looping without progress.
    const double fixed = time.fixedDeltaTime;
    int steps = 0;
    while (fixed > 0.0 && fixedAccumulator >= fixed - 1e-7 && steps < kMaxFixedStepsPerFrame) {
        for (size_t i = 0; i < orderedSystems.size(); ++i)
            orderedSystems[i]->OnFixedStep(time.fixedDeltaTime);
        fixedAccumulator -= fixed;
        ++steps;
    }
    // At the cap, a backlog of more than one step is dropped. With 0.3 s accumulated and 0.02 s
    // steps, eight steps use 0.16 and the remaining 0.14 is discarded, so the game slows down
    // instead of chasing lost time.
    if (steps == kMaxFixedStepsPerFrame && fixedAccumulator > fixed) fixedAccumulator = 0.0;

    // 10. render
    RunPhase(FramePhase::Render);

    // 11. end of frame
    routines.EndOfFrame();

    // 12. destruction
    ProcessDestroyQueue();

    // 13. services below the world finish the frame's requests (storage writes once here)
    RunFrameEndHooks(false);
}

// ---------------------------------------------------------------- free functions
GameObject* CreateObject(std::string name, Transform* parent) {
    return World::Current().CreateObject(std::move(name), parent);
}

void Destroy(Object* object) {
    World::Current().Destroy(object);
}

void Destroy(GameObject* object, float delaySeconds) {
    World::Current().Destroy(object, delaySeconds);
}

// The batch holds creation back until the builder has finished, so an OnCreate sees the complete
// copy. If the copy is active in an activated scene, OnCreate and OnEnable have run on return;
// OnStart waits for RunStarts.
GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab.build) {
        Log::Error("Instantiate of an empty template \"" + prefab.name + "\"");
        return nullptr;
    }
    World& world = World::Current();
    world.BeginCreationBatch();
    GameObject* root = prefab.build(parent);
    world.EndCreationBatch();
    return root;
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!prefab.build) {
        Log::Error("Instantiate of an empty template \"" + prefab.name + "\"");
        return nullptr;
    }
    World& world = World::Current();
    world.BeginCreationBatch();
    GameObject* root = prefab.build(parent);
    // Placed before the batch ends, so OnCreate and OnEnable already see the final position and
    // rotation.
    if (root) root->GetTransform().SetPositionAndRotation(position, rotation);
    world.EndCreationBatch();
    return root;
}

// The copy's components are dropped uncreated when the batch ends, because their object is
// inactive. Their OnCreate runs when the copy is first shown.
GameObject* InstantiateHidden(const Prefab& prefab, Transform* parent) {
    if (!prefab.build) {
        Log::Error("Instantiate of an empty template \"" + prefab.name + "\"");
        return nullptr;
    }
    // The builder runs inside this batch directly (not through Instantiate, whose own batch would
    // wake the copy at once), so the copy is hidden before anything in it wakes.
    World& world = World::Current();
    world.BeginCreationBatch();
    GameObject* root = prefab.build(parent);
    if (root) root->SetActive(false);
    world.EndCreationBatch();
    return root;
}

// ---------------------------------------------------------------- Time
float Time::DeltaTime() {
    return World::Current().GetTime().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return World::Current().GetTime().unscaledDeltaTime;
}
float Time::TimeScale() {
    return World::Current().GetTime().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0, which freezes scaled time while unscaled time runs on. The
    // deltaTime of the current frame is already computed, so the change shows from the next Step.
    World::Current().GetTime().timeScale = std::max(0.0f, scale);
}
float Time::FixedDeltaTime() {
    return World::Current().GetTime().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // A value of 0 or less switches the fixed steps off.
    World::Current().GetTime().fixedDeltaTime = seconds;
}
double Time::SinceStart() {
    // The sum of the capped and scaled frame times, so it can fall behind UnscaledSinceStart and
    // stands still while the scale is 0.
    return World::Current().GetTime().time;
}
double Time::UnscaledSinceStart() {
    return World::Current().GetTime().unscaledTime;
}
uint64_t Time::FrameCount() {
    return World::Current().GetTime().frameCount;
}
int Time::TargetFrameRate() {
    return World::Current().GetTime().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    World::Current().GetTime().targetFrameRate = fps;
}
bool Time::MultiTouchEnabled() {
    return World::Current().GetTime().multiTouchEnabled;
}
void Time::SetMultiTouchEnabled(bool enabled) {
    World::Current().GetTime().multiTouchEnabled = enabled;
}

}  // namespace engine
