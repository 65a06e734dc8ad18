/*
 * Keeps the tree of transforms that places game objects in the world, and gives every Object a
 * slot and generation by which a reference can tell that it is gone. Setters write the local pose
 * and stamp the transform with a new version. World poses are worked out on demand up the parent
 * chain and kept until a version in that chain changes. Moves with a watch at or below them are
 * also listed in the world's journal. Activation, component and scheduling calls do little here
 * beyond checking for a real change and passing it to World.
 */
#include "engine/core/scene_graph.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

// ---------------------------------------------------------------- handle table
namespace {
struct HandleEntry {
    // Null while the slot is free.
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Slots are reused, never removed, so an index handed out once stays within range for good.
struct HandleTable {
    std::vector<HandleEntry> entries = std::vector<HandleEntry>(1);  // slot 0 is never used
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};

// Built on the first call, so an Object constructed during static initialisation already finds it
// ready.
HandleTable& Table() {
    static HandleTable table;
    return table;
}

// One counter for all transforms, so a new stamp is above every earlier one. With a parent at 7
// and a child at 9, a counter per transform would move the parent to 8 and leave the chain's
// maximum at 9, hiding the move; the shared counter gives it at least 10.
uint64_t gTransformVersion = 0;
}  // namespace

Object::Object() {
    HandleTable& t = Table();
    if (!t.freeSlots.empty()) {
        handleSlot_ = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        handleSlot_ = static_cast<uint32_t>(t.entries.size());
        t.entries.push_back({});
    }
    t.entries[handleSlot_].object = this;
    // The generation was raised when the slot was last released, so handles to the previous
    // occupant no longer match.
    handleGeneration_ = t.entries[handleSlot_].generation;
    ++t.live;
}

// Raising the generation before the slot is freed is what empties old handles: a handle to slot 5,
// generation 1, finds generation 2 there, even after a new object moves in.
Object::~Object() {
    HandleTable& t = Table();
    HandleEntry& e = t.entries[handleSlot_];
    e.object = nullptr;
    // Generation 0 means "no target" in a Ref, so it is skipped when the counter wraps.
    if (++e.generation == 0) e.generation = 1;
    t.freeSlots.push_back(handleSlot_);
    --t.live;
}

size_t Object::LiveCount() {
    return Table().live;
}

// Returns null for a slot out of range, a stale generation or a freed slot. Generation 0 matches
// no entry, since entries start at 1 and skip 0.
Object* Object::Resolve(uint32_t slot, uint32_t generation) {
    const HandleTable& t = Table();
    if (slot >= t.entries.size()) return nullptr;
    const HandleEntry& e = t.entries[slot];
    return e.generation == generation ? e.object : nullptr;
}

// ---------------------------------------------------------------- Transform
void Transform::Touch() {
    version = ++gTransformVersion;
    Journal();
}

void Transform::Journal() {
    // Only transforms with a watch at or below them go into the journal: most that move every
    // frame (UI, the camera's children) carry nothing a system needs to follow.
    if (watchedBelow > 0 && !journaled) {
        // The flag keeps a transform that moves several times from being listed more than once.
        journaled = true;
        owner->GetWorld().movedJournal.push_back(this);
    }
}

// The entry is blanked rather than erased, so the other entries keep their places; whoever reads
// the journal has to expect nulls.
Transform::~Transform() {
    if (journaled) {
        auto& journal = owner->GetWorld().movedJournal;
        std::replace(journal.begin(), journal.end(), this, static_cast<Transform*>(nullptr));
    }
}

// Walks the current parent links, so it must run while they still lead to the ancestors meant. A
// negative delta works through unsigned wraparound: 5 plus -3 gives 2.
void Transform::AddToAncestors(int delta) {
    for (Transform* p = parent; p; p = p->parent)
        p->watchedBelow = static_cast<uint32_t>(p->watchedBelow + delta);
}

// Puts the watch at the head of the list and overwrites its `next`, so it must not be hanging on
// another transform.
void Transform::Watch(TransformWatch& watch) {
    watch.on = this;
    watch.next = watches;
    watches = &watch;
    ++watchedBelow;
    AddToAncestors(1);
}

void Transform::Unwatch(TransformWatch& watch) {
    // Walking the links rather than the nodes lets the head and a middle entry be removed the same
    // way. If the watch is not found, no count changes.
    for (TransformWatch** link = &watches; *link; link = &(*link)->next) {
        if (*link != &watch) continue;
        *link = watch.next;
        watch.next = nullptr;
        watch.on = nullptr;
        --watchedBelow;
        AddToAncestors(-1);
        return;
    }
}

// A move stamps only the transform itself, not its descendants; they learn of it here by taking
// the highest version up to the root.
uint64_t Transform::WorldVersion() const {
    uint64_t v = version;
    for (const Transform* p = parent; p; p = p->parent) v = std::max(v, p->version);
    return v;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at the transform itself, so it counts as its own child; SetParent relies on this to
    // refuse parenting to itself.
    for (const Transform* p = this; p; p = p->parent) {
        if (p == &ancestor) return true;
    }
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("Cannot parent \"" + owner->Name() + "\" under its own descendant");
        return;
    }
    // The world pose and active state must be read while the old parent is still linked.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();
    const bool wasActive = owner->ActiveInHierarchy();

    World& world = owner->GetWorld();
    const int watched = static_cast<int>(watchedBelow);
    // The subtree's watches leave the old ancestors' counts before `parent` changes, and join the
    // new ones' after it.
    if (watched > 0) AddToAncestors(-watched);
    if (parent) {
        auto& siblings = parent->children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else {
        world.RemoveRoot(*owner);
    }
    parent = newParent;
    if (parent) {
        parent->children.push_back(this);
        Scene* scene = parent->owner->GetScene();
        if (scene != owner->GetScene()) {
            // The whole subtree moves into the new parent's scene.
            std::vector<Transform*> stack{this};
            while (!stack.empty()) {
                Transform* t = stack.back();
                stack.pop_back();
                t->owner->scene = scene;
                for (Transform* c : t->children) stack.push_back(c);
            }
        }
    } else {
        world.AddRoot(*owner, *owner->GetScene());
    }
    if (watched > 0) AddToAncestors(watched);

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Divides out the new parent's scale per axis: world scale 2 under a parent of 4 becomes
        // 0.5. An axis where the parent's scale is 0 cannot be divided, so it takes the world
        // value.
        const Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
        localScale = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                      parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                      parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z};
    }
    // Needed even when the local pose is kept, because the same local numbers under another parent
    // give another world pose.
    Touch();
    const bool nowActive = owner->ActiveInHierarchy();
    // Told last, when links, counts, scene and pose are all final.
    if (wasActive != nowActive) world.OnActiveChanged(*owner, nowActive);
}

int Transform::SiblingIndex() const {
    if (parent) {
        auto& s = parent->children;
        return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
    }
    if (Scene* scene = owner->GetScene()) {
        auto& r = scene->roots;
        return static_cast<int>(std::find(r.begin(), r.end(), owner) - r.begin());
    }
    return 0;
}

// The index is a place in the list after the item has been taken out. With three siblings, index 5
// is clamped to 2, the end of the remaining two.
void Transform::SetSiblingIndex(int index) {
    auto move = [index](auto& list, auto item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + clamped, item);
    };
    if (parent) {
        move(parent->children, this);
    } else if (Scene* scene = owner->GetScene()) {
        move(scene->roots, owner);
    }
}

void Transform::SetAsLastSibling() {
    // Far above any real child count, so the clamp turns it into the end of the list.
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Takes the first child that matches each part and does not go back to try a later one of the same
// name. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* c : current->children) {
            if (c->owner->Name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition = p;
    Touch();
}

void Transform::SetLocalRotation(Quaternion q) {
    localRotation = q.Normalized();
    Touch();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale = s;
    Touch();
}

Vector3 Transform::Position() const {
    if (!parent) return localPosition;
    // Worked out again only after a move: labels, lamps and bodies ask many times a frame, each
    // time down a chain of parents.
    const uint64_t at = WorldVersion();
    if (at != positionAt) {
        worldPosition = parent->TransformPoint(localPosition);
        positionAt = at;
    }
    return worldPosition;
}

// Converts into the parent's space, since only local values are stored.
void Transform::SetPosition(Vector3 p) {
    localPosition = parent ? parent->InverseTransformPoint(p) : p;
    Touch();
}

Quaternion Transform::Rotation() const {
    if (!parent) return localRotation;
    const uint64_t at = WorldVersion();
    if (at != rotationAt) {
        // Normalised at each level so that rounding errors do not build up down a long chain.
        worldRotation = (parent->Rotation() * localRotation).Normalized();
        rotationAt = at;
    }
    return worldRotation;
}

void Transform::SetRotation(Quaternion q) {
    // Solves parent * local = q for the local rotation.
    localRotation = parent ? (parent->Rotation().Inverse() * q).Normalized() : q.Normalized();
    Touch();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

// Multiplies scales per axis and ignores the rotations between levels.
Vector3 Transform::LossyScale() const {
    Vector3 s = localScale;
    for (const Transform* p = parent; p; p = p->parent) s = Scale(s, p->localScale);
    return s;
}

void Transform::SetForward(Vector3 direction) {
    // The limit is on the squared length, so directions shorter than about 1e-6 are ignored and
    // the rotation stays.
    if (direction.SqrLength() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, Vector3::Up()));
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
    const Vector3 d = worldTarget - Position();
    if (d.SqrLength() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, up));
}

Matrix4 Transform::LocalToWorldMatrix() const {
    const Matrix4 local = Matrix4::TRS(localPosition, localRotation, localScale);
    return parent ? parent->LocalToWorldMatrix() * local : local;
}

// Scale, then rotation, then offset, then the same in each parent. Unrotated, with scale 2 and
// offset 5, a local 1 becomes 7.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = localRotation * Scale(localScale, local) + localPosition;
    return parent ? parent->TransformPoint(p) : p;
}

// Undoes TransformPoint from the root down, so the parent's inverse comes first: 7 less offset 5,
// over scale 2, gives 1. An axis with scale 0 yields 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 p = parent ? parent->InverseTransformPoint(world) : world;
    const Vector3 unrotated = localRotation.Inverse() * (p - localPosition);
    return {localScale.x != 0 ? unrotated.x / localScale.x : 0.0f,
            localScale.y != 0 ? unrotated.y / localScale.y : 0.0f,
            localScale.z != 0 ? unrotated.z / localScale.z : 0.0f};
}

// ---------------------------------------------------------------- GameObject
GameObject::GameObject(std::string name_) : name(std::move(name_)), transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int value) {
    if (value < 0 || value > 31) {
        Log::Error("Layer " + std::to_string(value) + " is outside 0..31 on \"" + name + "\"");
        return;
    }
    if (layer == value) return;
    layer = value;
    transform.Journal();  // queries must see a station leave or join its layer at once
}

void GameObject::SetLayerRecursively(int value) {
    SetLayer(value);
    for (Transform* c : transform.Children()) c->GetGameObject().SetLayerRecursively(value);
}

// World hears only of a change in the effective state: under an inactive parent the flag flips
// without a notice.
void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    const bool wasActive = ActiveInHierarchy();
    activeSelf = value;
    const bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive) world->OnActiveChanged(*this, nowActive);
}

std::string GameObject::Path() const {
    std::string path = name;
    for (const Transform* p = transform.Parent(); p; p = p->Parent()) {
        path = p->GetGameObject().Name() + "/" + path;
    }
    return path;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, ComponentHooks hooks) {
    // The reference stays valid after the move below, which hands over the pointer and leaves the
    // component where it is.
    Component& c = *component;
    c.owner_ = this;
    c.hooks_ = hooks;
    components.push_back(std::move(component));
    // Comes after the owner, hooks and list entry are set, so World sees a fully attached
    // component.
    world->OnComponentAttached(c);
}

// ---------------------------------------------------------------- Component
const std::string& Component::Name() const {
    // The owner is set in AttachComponent, after the constructor has run, so a component's
    // constructor cannot use this or the routine and scheduling calls.
    return owner_->Name();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Sent even when the object is inactive; nothing here checks the hierarchy.
    owner_->GetWorld().OnComponentEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return owner_->GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    owner_->GetWorld().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    owner_->GetWorld().Routines().StopAllOf(*this);
}

void Component::Schedule(std::string_view name, float delaySeconds, std::function<void()> call) {
    // Period 0 marks a one-time call, which is why ScheduleRepeating refuses it.
    owner_->GetWorld().ScheduleCall(*this, name, delaySeconds, 0.0f, std::move(call));
}

void Component::ScheduleRepeating(std::string_view name, float delaySeconds, float periodSeconds,
                                  std::function<void()> call) {
    if (periodSeconds <= 0.0f) {
        Log::Error("A repeating call needs a period above 0: " + std::string(name));
        return;
    }
    owner_->GetWorld().ScheduleCall(*this, name, delaySeconds, periodSeconds, std::move(call));
}

void Component::CancelScheduled(std::string_view name) {
    owner_->GetWorld().CancelCall(*this, name);
}

void Component::CancelAllScheduled() {
    owner_->GetWorld().CancelAllCalls(*this);
}

bool Component::IsScheduled(std::string_view name) const {
    return owner_->GetWorld().IsCallScheduled(*this, name);
}

}  // namespace engine
