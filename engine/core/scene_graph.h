// The scene graph: Transform, GameObject and Component.
//
// [SECTION] Lifecycle of a component (the order every hook runs in)
//   OnCreate     once, when the component first sits on an object that is active in the hierarchy
//                of an activated scene (even while the component itself is disabled). Inside one
//                creation batch (a scene activation, a prefab copy, an object shown for the first
//                time) the batch's components run OnCreate sorted by ExecutionPriority() (lower
//                first; registries use kRegistryPriority), then in the order they were added; each one's
//                OnEnable follows its own OnCreate at once.
//   OnEnable     each time the component becomes enabled and its object active in the hierarchy.
//   OnStart      once, before the component's first OnUpdate: at the start of the next update
//                phase after it was first enabled (the same frame when that happened earlier).
//   OnUpdate     every frame while enabled and active; OnLateUpdate after animation.
//   OnDisable    when disabled, deactivated, or before OnDestroy while enabled.
//   OnDestroy    at the end of the frame in which Destroy was asked, children before parents; only
//                for components whose OnCreate ran. Every Ref to the object reads empty after it.
//   OnAppPause(paused), OnAppQuit  sent to created components of active objects, in scene order.
//   Routines started on a component stop when its object is deactivated or destroyed; scheduled
//   calls stop when the component is destroyed or cancelled by name.
//
// [SECTION] Transform   [SECTION] GameObject   [SECTION] Component
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Collider;
class Component;
class GameObject;
class Scene;
class Transform;
class World;
struct Collision;
struct RoutineHandle;
class Routine;

// One touch or mouse press reaching a widget or a collider.
struct PointerEventData {
    int pointerId = 0;      // finger id; the mouse is finger 0
    Vector2 position;       // screen position in reference pixels (1920x1080 canvas space)
    Vector2 pressPosition;  // where the finger went down
    Vector2 delta;          // movement since the previous event of this finger
    Vector2 screenPixels;   // the same position in window pixels
};

// ---------------------------------------------------------------- [SECTION] Transform
// A record a system (physics) hangs on a transform to hear that its world pose may have changed.
// The transform keeps it in an intrusive list; the watcher owns it and takes it off before either
// goes. World::DrainMovedTransforms hands back the watches below every transform moved since the
// last drain, so a system visits what moved instead of everything it knows.
struct TransformWatch {
    void* user = nullptr;  // the watcher's own record
    int kind = 0;          // the watcher's tag for `user`
    Transform* on = nullptr;
    TransformWatch* next = nullptr;
};

class Transform {
  public:
    explicit Transform(GameObject& owner_) : owner(&owner_) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *owner; }

    // Hierarchy. Children keep their order (sibling index).
    Transform* Parent() const { return parent; }
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    size_t ChildCount() const { return children.size(); }
    Transform* GetChild(size_t index) const { return index < children.size() ? children[index] : nullptr; }
    const std::vector<Transform*>& Children() const { return children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Finds a descendant by a path of names relative to this transform ("Kitchen/Bell").
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    // Local pose.
    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 s);

    // World pose.
    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    // Turns the transform so that its forward axis points along `direction` (world).
    void SetForward(Vector3 direction);
    void LookAt(Vector3 worldTarget, Vector3 up = Vector3::Up());
    void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }

    Matrix4 LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Rotation().Inverse() * world; }

    // Grows whenever this transform or any ancestor moves (physics uses it to sync bodies).
    uint64_t WorldVersion() const;

    // Hangs `watch` on this transform (see TransformWatch); at most one transform at a time.
    void Watch(TransformWatch& watch);
    void Unwatch(TransformWatch& watch);
    bool IsWatchedBelow() const { return watchedBelow > 0; }

    ~Transform();

  private:
    friend class GameObject;
    friend class World;
    void Touch();
    // Lists the transform in the moved journal without moving it: its object changed in a way a
    // watcher must see (its layer).
    void Journal();
    // Adds `delta` watches to the counts of every ancestor (not this transform).
    void AddToAncestors(int delta);

    GameObject* owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();
    uint64_t version = 0;
    TransformWatch* watches = nullptr;  // watches on this transform
    uint32_t watchedBelow = 0;          // watches on this transform and its descendants
    bool journaled = false;             // listed in the world's moved journal since the last drain
    // The world pose as last worked out, and the WorldVersion it was worked out at: versions only
    // grow, so a pose is stale exactly when this or an ancestor moved since. Game thread only.
    mutable uint64_t positionAt = ~0ull;
    mutable uint64_t rotationAt = ~0ull;
    mutable Vector3 worldPosition;
    mutable Quaternion worldRotation;
};

// ---------------------------------------------------------------- [SECTION] Component
// Which hooks a component class overrides, found at compile time so that the frame loop only
// visits components that have per-frame work.
struct ComponentHooks {
    bool update = true;
    bool lateUpdate = true;
    bool pointer = false;  // overrides one of the pointer hooks: pointer routing stops at it
    template <typename T>
    static ComponentHooks Of();
};

class Component : public Object {
  public:
    // Registries run their creation step before every other component of their scene.
    static constexpr int kRegistryPriority = -1000;

    Component() = default;
    ~Component() override = default;

    GameObject& GetGameObject() const { return *owner_; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    bool IsCreated() const { return created_; }
    // Whether this component's class overrides a pointer hook (it takes fingers that reach it).
    bool HandlesPointer() const { return hooks_.pointer; }
    // A tag the base class of a runtime module sets (kFamilyUI), so a pass that visits every
    // component of many objects each frame can pick its own without a dynamic_cast per component.
    static constexpr uint8_t kFamilyNone = 0;
    static constexpr uint8_t kFamilyUI = 1;
    uint8_t Family() const { return family_; }

    // Lower runs earlier inside a creation batch and among first starts. Default 0.
    virtual int ExecutionPriority() const { return 0; }

    // Hooks (see the lifecycle at the top of this file).
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppQuit() {}
    // Physics contacts (both objects' components hear them).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    // A finger on this object's collider or widget.
    virtual void OnPointerDown(const PointerEventData& /*event*/) {}
    virtual void OnPointerUp(const PointerEventData& /*event*/) {}
    virtual void OnDrag(const PointerEventData& /*event*/) {}

    // Components on the same object and around it.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    // Routines (C++20 coroutines) owned by this component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Calls scheduled by name, in scaled time. A repeating call keeps its period exactly
    // (the next due time is the last due time plus the period, not "now" plus the period).
    void Schedule(std::string_view name, float delaySeconds, std::function<void()> call);
    void ScheduleRepeating(std::string_view name, float delaySeconds, float periodSeconds,
                           std::function<void()> call);
    void CancelScheduled(std::string_view name);
    void CancelAllScheduled();
    bool IsScheduled(std::string_view name) const;

  protected:
    uint8_t family_ = kFamilyNone;

  private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;
    ComponentHooks hooks_;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    int updateIndex_ = -1;
    int lateUpdateIndex_ = -1;
    uint64_t sequence_ = 0;  // creation order, the tie-breaker after priority
};

template <typename T>
ComponentHooks ComponentHooks::Of() {
    ComponentHooks h;
    h.update = !std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>;
    h.lateUpdate = !std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>;
    using PointerHook = void (Component::*)(const PointerEventData&);
    h.pointer = !std::is_same_v<decltype(&T::OnPointerDown), PointerHook> ||
                !std::is_same_v<decltype(&T::OnPointerUp), PointerHook> ||
                !std::is_same_v<decltype(&T::OnDrag), PointerHook>;
    return h;
}

// ---------------------------------------------------------------- [SECTION] GameObject
class GameObject final : public Object {
  public:
    explicit GameObject(std::string name);
    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }
    // Layer 0..31.
    int Layer() const { return layer; }
    void SetLayer(int value);
    void SetLayerRecursively(int value);

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool value);

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    Scene* GetScene() const { return scene; }
    World& GetWorld() const { return *world; }
    // "Root/Child/Grandchild".
    std::string Path() const;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    void GetComponents(std::vector<T*>& out) const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

  private:
    friend class World;
    friend class Transform;
    void AttachComponent(std::unique_ptr<Component> component, ComponentHooks hooks);
    template <typename T>
    T* FindInChildren(bool includeInactive) const;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    Scene* scene = nullptr;
    World* world = nullptr;
    size_t storageIndex = 0;
    Transform transform;
    std::vector<std::unique_ptr<Component>> components;
};

// ---------------------------------------------------------------- inline definitions
// Inline: the physics sync, the layout pass and most per-frame steps ask these of many objects
// every frame, and a call each (to an out-of-line one-liner) showed in profiles.
inline Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

inline bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = &transform; t; t = t->Parent()) {
        if (!t->GetGameObject().activeSelf) return false;
    }
    return true;
}

inline bool Component::IsActiveAndEnabled() const {
    return enabled_ && !IsDestroyRequested() && owner_->ActiveInHierarchy();
}

// ---------------------------------------------------------------- template definitions
template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    AttachComponent(std::move(owned), ComponentHooks::Of<T>());
    return raw;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : components) {
        if (c->IsDestroyRequested()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <typename T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components) {
        if (c->IsDestroyRequested()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
}

template <typename T>
T* GameObject::FindInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform.Children()) {
        if (T* t = child->GetGameObject().FindInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    return FindInChildren<T>(includeInactive);
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    GetComponents<T>(out);
    for (Transform* child : transform.Children()) {
        child->GetGameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform; t; t = t->Parent()) {
        if (T* found = t->GetGameObject().GetComponent<T>()) return found;
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

}  // namespace engine
