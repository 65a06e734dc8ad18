#include "services/sound_manager.h"

#include <algorithm>

#include "engine/storage/prefs.h"
#include "frame/settings.h"
#include "frame/tags.h"

namespace game {

void SoundManager::OnCreate() {
    if (!RegisterSingleton()) return;
    sounds = GetComponent<Sounds>();
    // It lives as long as the game; under the game-wide registry it is kept with it already.
    if (!GetTransform().Parent()) GetGameObject().GetWorld().KeepAcrossLoads(&GetGameObject());
}

void SoundManager::PlayEffect(const Sound& sound) {
    // A missing key counts as on, as Settings writes it at first launch.
    if (engine::Prefs::GetInt(Key::isSoundEffectsOpen, Settings::kSwitchOn) == Settings::kSwitchOff) return;

    // First idle source, else the last usable one.
    int chosen = -1;
    for (size_t i = 0; i < effectsSource.size(); ++i) {
        engine::AudioSource* source = effectsSource[i].Get();
        if (!source) continue;
        if (!source->IsPlaying()) {
            chosen = static_cast<int>(i);
            break;
        }
        chosen = static_cast<int>(i);  // the last usable so far
    }
    if (chosen < 0) return;

    engine::AudioSource* source = effectsSource[static_cast<size_t>(chosen)].Get();
    source->clip = sound.clip;
    source->volume = sound.volume;
    source->Play();
    // To the end of the list without allocating: the others keep their order.
    std::rotate(effectsSource.begin() + chosen, effectsSource.begin() + chosen + 1, effectsSource.end());
}

}  // namespace game
