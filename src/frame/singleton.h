// Singleton<T>: base of the components that exist once, with a static slot per class.
//
// Registration happens in the creation step. A second instance logs
// "Multiple singletons found for script {0}" with its object's name and destroys its own whole
// object; the first stays registered. The slot is never cleared: once the registered object is
// destroyed it reads empty (a Ref) and the next instance to be created registers itself.
// Singletons run their creation step with the registries' priority, before the other components
// of their scene, because many components read them in their own creation step.
#pragma once

#include <mutex>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace game {

template <typename T>
class Singleton : public engine::Component {
  public:
    // The registered instance, or null before registration and after its destruction.
    static T* Instance() { return instance.Get(); }

    int ExecutionPriority() const override { return kRegistryPriority; }

    // Derived classes that override it call this first and stop when it returns false.
    void OnCreate() override { RegisterSingleton(); }

  protected:
    // True when this component now holds the slot.
    bool RegisterSingleton() {
        const std::lock_guard<std::mutex> guard(Lock());
        T* current = instance.Get();
        if (current && current != static_cast<T*>(this)) {
            engine::Log::Error(
                engine::Format("Multiple singletons found for script {0}", {GetGameObject().Name()}));
            engine::Destroy(&GetGameObject());
            return false;
        }
        instance = static_cast<T*>(this);
        return true;
    }

  private:
    // Created once when the type is first used; guards check-and-register.
    static std::mutex& Lock() {
        static std::mutex lock;
        return lock;
    }
    static inline engine::Ref<T> instance;
};

}  // namespace game
