/*
 * Plays a timed burst of notes from one template. OnStart resolves the two children and schedules
 * all the spawns at once; each spawn then builds, launches and times the removal of its own note.
 */
#include "checkout/money_instantiate_system.h"

#include <string>

#include "engine/core/tween.h"

namespace game {

namespace {

engine::GameObject* ChildNamed(engine::Transform& parent, std::string_view name) {
    for (engine::Transform* child : parent.Children()) {
        if (child->GetGameObject().Name() == name) return &child->GetGameObject();
    }
    return nullptr;
}

}  // namespace

void MoneyInstantiateSystem::OnStart() {
    engine::Transform& self = GetTransform();
    // A reference already set is kept; the lookup by name, among direct children only, just fills
    // a gap.
    if (!pathMoney) pathMoney = ChildNamed(self, kPathMoneyName);
    if (!moneySpawnPoint) moneySpawnPoint = ChildNamed(self, kSpawnPointName);
    if (engine::GameObject* note = pathMoney.Get()) note->SetActive(false);
    for (int i = 0; i < kBurstCount; ++i) {
        // The delays run 0, 0.05, up to 0.35 seconds for the eight notes.
        Schedule("MoneyBurst" + std::to_string(i), kBurstIntervalSeconds * static_cast<float>(i),
                 [this] { SpawnOne(); });
    }
}

void MoneyInstantiateSystem::SpawnOne() {
    const engine::GameObject* point = moneySpawnPoint.Get();
    if (!noteTemplate.build || !point) return;
    engine::GameObject* note = engine::Instantiate(noteTemplate, point->GetTransform().Position(),
                                                   point->GetTransform().Rotation(), &GetTransform());
    if (!note) return;
    note->SetActive(true);
    // Up and out to a slightly different spot each, so the burst fans rather than stacks.
    const float side = kFlightReach * static_cast<float>(spawned % 3 - 1);
    // The sideways offset cycles through -0.35, 0 and 0.35 as spawned counts up; a failed copy
    // does not advance it.
    engine::Transform& t = note->GetTransform();
    engine::tween::Jump(t, t.Position() + engine::Vector3{side, kFlightRise, -kFlightReach}, kFlightRise, 1,
                        kNoteLifeSeconds);
    ++spawned;
    // The same time as the jump, so a note goes as its flight ends.
    engine::Destroy(note, kNoteLifeSeconds);
}

}  // namespace game
