// MainThreadCalls: answers that platform services hand back to the game, run from the frame loop.
//
// A service that answers later (an advert's success or failure) posts the answer here instead of
// calling it from where it stands: the game's handler then runs in a known place, the input phase
// of the next frame step, never inside the call that asked (Show) and never on another thread.
// Calls posted while the queue runs wait for the next frame, so an answer that asks again cannot
// loop within one frame.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/world.h"

namespace engine {

class MainThreadCalls : public System {
  public:
    // After the input queue (InputSystem, -100), before widgets see this frame's touches.
    static constexpr int kOrder = -90;

    int Order() const override { return kOrder; }
    void OnPhase(FramePhase phase) override;

    // The world's queue, added on first use.
    static MainThreadCalls& Of(World& world);
    // Queues `call` on the current world (adding this system to it when needed). Posted while no
    // world exists, it waits for the first world whose queue steps (one Post made there, or Of,
    // adds it).
    static void Post(std::function<void()> call);
    // Calls waiting on the current world and without one.
    static size_t PendingCount();
    // Drops every waiting call unrun (Services::Reset between tests).
    static void DropAll();

  private:
    std::vector<std::function<void()>> pending;
    std::vector<std::function<void()>> running;
};

}  // namespace engine
