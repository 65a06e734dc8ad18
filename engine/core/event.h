// Event<Args...>: a multicast event raised synchronously.
//
// Subscribe returns a Subscription that unsubscribes when it is destroyed, so a component that
// keeps its subscriptions as fields can never be called after it is gone. Listeners may subscribe
// or unsubscribe while the event is being raised: newcomers are first called by the next raise, and
// a removed listener is not called again, not even later in the same raise.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void Remove(uint64_t id) = 0;
};
}  // namespace detail

class Subscription {
  public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventStateBase> state_, uint64_t id_)
        : state(std::move(state_)), id(id_) {}
    Subscription(Subscription&& other) noexcept : state(std::move(other.state)), id(other.id) {
        other.id = 0;
    }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Unsubscribe();
            state = std::move(other.state);
            id = other.id;
            other.id = 0;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Unsubscribe(); }

    void Unsubscribe() {
        if (id != 0) {
            if (auto s = state.lock()) s->Remove(id);
            id = 0;
        }
        state.reset();
    }
    bool Active() const { return id != 0 && !state.expired(); }

  private:
    std::weak_ptr<detail::EventStateBase> state;
    uint64_t id = 0;
};

template <typename... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    Event() : state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Listener listener) {
        const uint64_t id = ++state->nextId;
        state->listeners.push_back({id, std::move(listener)});
        return Subscription(state, id);
    }

    void Raise(Args... args) {
        // Keep the state alive even if a listener destroys the owner of this event.
        std::shared_ptr<State> keep = state;
        ++keep->raising;
        const size_t count = keep->listeners.size();
        for (size_t i = 0; i < count; ++i) {
            if (keep->listeners[i].id == 0) continue;
            // Copy: the listener may unsubscribe itself while it runs.
            Listener call = keep->listeners[i].call;
            call(args...);
        }
        if (--keep->raising == 0 && keep->dirty) keep->Compact();
    }

    size_t ListenerCount() const {
        size_t n = 0;
        for (const auto& l : state->listeners) n += l.id != 0 ? 1 : 0;
        return n;
    }
    bool HasListeners() const { return ListenerCount() > 0; }
    // Drops every listener (a fresh world in tests).
    void Clear() {
        for (auto& l : state->listeners) l.id = 0;
        state->dirty = true;
        if (state->raising == 0) state->Compact();
    }

  private:
    struct Entry {
        uint64_t id;
        Listener call;
    };
    struct State : detail::EventStateBase {
        std::vector<Entry> listeners;
        uint64_t nextId = 0;
        int raising = 0;
        bool dirty = false;
        void Remove(uint64_t id) override {
            for (auto& l : listeners) {
                if (l.id == id) {
                    l.id = 0;
                    dirty = true;
                }
            }
            if (raising == 0) Compact();
        }
        void Compact() {
            std::erase_if(listeners, [](const Entry& e) { return e.id == 0; });
            dirty = false;
        }
    };
    std::shared_ptr<State> state;
};

}  // namespace engine
