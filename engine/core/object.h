// Object and Ref<T>: the identity of scene objects and components, and handles that know when their
// target is gone.
//
// Rationale: every GameObject and Component takes a slot in one handle table. A Ref<T> keeps the
// slot and the slot's generation; when the object is destroyed (at the end of the frame in which
// Destroy was asked) the generation moves on, so every Ref to it reads empty from then on and a
// recycled slot can never be mistaken for the old object. A Ref costs two integers and one table
// read; it never owns.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t HandleSlot() const { return handleSlot_; }
    uint32_t HandleGeneration() const { return handleGeneration_; }
    // True once Destroy was asked for this object (it still exists until the end of the frame).
    bool IsDestroyRequested() const { return destroyRequested_; }

    // Number of live objects of any kind (tests and leak checks).
    static size_t LiveCount();
    // Looks up a slot; null when the generation does not match or the object is gone.
    static Object* Resolve(uint32_t slot, uint32_t generation);

  protected:
    friend class World;
    // Internals end in an underscore so that game components never shadow them by accident.
    bool destroyRequested_ = false;

  private:
    uint32_t handleSlot_ = 0;
    uint32_t handleGeneration_ = 0;
};

template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: a Ref is made from null as a pointer is
    Ref(T* target) {        // NOLINT: and from a pointer
        if (target) {
            slot = static_cast<const Object*>(target)->HandleSlot();
            generation = static_cast<const Object*>(target)->HandleGeneration();
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT: derived to base

    T* Get() const {
        if (generation == 0) return nullptr;
        return static_cast<T*>(Object::Resolve(slot, generation));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsSet() const { return Get() != nullptr; }
    // Whether the target still lives; unlike IsSet it needs no complete T, so a folder that only
    // forward-declares a class above it can still ask whether one is referenced.
    bool IsLive() const { return generation != 0 && Object::Resolve(slot, generation) != nullptr; }
    void Reset() { slot = generation = 0; }

    // A destroyed target compares equal to nothing, and to every other empty Ref.
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

  private:
    uint32_t slot = 0;
    uint32_t generation = 0;
};

}  // namespace engine
