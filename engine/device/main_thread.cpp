#include "engine/device/main_thread.h"

namespace engine {

namespace {
// Posted before any world existed (a service started by the app before the boot scene).
std::vector<std::function<void()>>& Homeless() {
    static std::vector<std::function<void()>> calls;
    return calls;
}
}  // namespace

MainThreadCalls& MainThreadCalls::Of(World& world) {
    return world.GetOrAddSystem<MainThreadCalls>();
}

void MainThreadCalls::Post(std::function<void()> call) {
    if (!call) return;
    if (World* world = World::CurrentOrNull()) {
        Of(*world).pending.push_back(std::move(call));
    } else {
        Homeless().push_back(std::move(call));
    }
}

void MainThreadCalls::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    auto& homeless = Homeless();
    if (!homeless.empty()) {
        pending.insert(pending.begin(), std::make_move_iterator(homeless.begin()),
                       std::make_move_iterator(homeless.end()));
        homeless.clear();
    }
    if (pending.empty()) return;
    // Run a copy of the list: a call may post again (it waits for the next frame) or reach this
    // system through the world.
    running.swap(pending);
    for (auto& call : running) call();
    running.clear();
}

size_t MainThreadCalls::PendingCount() {
    size_t n = Homeless().size();
    if (World* world = World::CurrentOrNull()) {
        if (auto* system = world->GetSystem<MainThreadCalls>()) n += system->pending.size();
    }
    return n;
}

void MainThreadCalls::DropAll() {
    Homeless().clear();
    if (World* world = World::CurrentOrNull()) {
        if (auto* system = world->GetSystem<MainThreadCalls>()) system->pending.clear();
    }
}

}  // namespace engine
