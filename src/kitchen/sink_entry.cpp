#include "kitchen/sink_entry.h"

namespace game {

void SinkEntry::OnStart() {}
void SinkEntry::OnPointerDown(const engine::PointerEventData& /*event*/) {}
void SinkEntry::OnPointerUp(const engine::PointerEventData& /*event*/) {}
void SinkEntry::OnClick() {}
void SinkEntry::PlateJumps(engine::GameObject& /*plate*/) {}
bool SinkEntry::IsHolding() const {
    return false;
}
engine::Routine SinkEntry::HoldingClick() {
    co_return;
}
void SinkEntry::StopHolding() {}
bool SinkEntry::PlayerLooksAtSink() const {
    return false;
}

}  // namespace game
