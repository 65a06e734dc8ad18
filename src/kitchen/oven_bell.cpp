/*
 * Answers a ring by sending a recognised dish to the pass if there is room, then shakes the bell
 * whatever the outcome. The highlight is closed before the shake starts and opened again by its
 * completion callback.
 */
#include "kitchen/oven_bell.h"

#include "engine/audio/audio_source.h"
#include "engine/core/tween.h"
#include "frame/registries.h"
#include "frame/settings.h"
#include "kitchen/kitchen_links.h"
#include "kitchen/ordering_table_plate_area.h"

namespace game {

void OvenBell::OnCreate() {
    InteractableObject::OnCreate();
    OpenFrame();
}

void OvenBell::Interact() {
    InteractableObject::Interact();
    // Null when no dish is recognised; the ring then skips both the pass and the sound.
    if (const Food* dish = links::RecogniseDish()) {
        const OrderingTablePlateArea* pass =
            FromScene(&SceneRegistry::kitchenComponents, &KitchenComponents::orderingTablePlateArea);
        // A full pass keeps the plate assembled and says nothing: only the shake answers.
        if (pass && !pass->IsFull()) {
            links::SendPlateToPass(*dish);
            if (Settings::IsSoundEffectsOpen()) {
                if (engine::AudioSource* ring = audioSource.Get()) ring->Play();
            }
        }
    }
    CloseFrame();
    shaking = true;
    engine::GameObject* model = bell.Get();
    // Without a separate model the bell's own object shakes.
    engine::Transform& shaken = model ? model->GetTransform() : GetTransform();
    const engine::Vector3 strength{kShakeStrength, kShakeStrength, kShakeStrength};
    // The callback runs after the shake, when the bell may be gone, so it goes through a Ref and
    // tests it.
    engine::Ref<OvenBell> self = this;
    engine::tween::ShakeRotation(shaken, kShakeSeconds, strength, kShakeVibrato, kShakeRandomness, true)
        .OnComplete([self] {
            if (OvenBell* b = self.Get()) {
                b->shaking = false;
                b->OpenFrame();
            }
        });
}

}  // namespace game
