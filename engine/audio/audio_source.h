// AudioSource: a component that plays one clip.
//
// Playback state belongs to the game, not to the sound card: the AudioSystem advances every
// playing source by each frame's unscaled duration, so a one-shot reports not playing once its
// clip's length has passed, on the same frame with or without a sound device. The mixer only
// makes audible what the sources say is playing.
//
// A source that is disabled, or whose object is inactive, is silent and not playing: disabling
// stops it, and Play on it does nothing. With playOnEnable it starts each time it becomes enabled
// (a looping pan sizzle that starts when the pan object is shown).
#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene_graph.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
  public:
    AudioClipPtr clip;
    float volume = 1.0f;  // 0..1, clamped when mixed; read every frame, so changes apply while playing
    bool loop = false;
    bool playOnEnable = false;

    // Starts the clip from 0, also when it was already playing. Nothing without a clip, with an
    // empty clip, or while the source is not active and enabled.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing; }
    // Seconds into the clip, [0, length); 0 when not playing. Without a sound device a loop whose
    // samples were never needed counts on past its length (nothing hears where it is).
    float Time() const { return static_cast<float>(time); }

    ~AudioSource() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AudioSystem;
    double time = 0.0;  // seconds of unscaled time since Play, wrapped by the clip length when looping
    bool playing = false;
    uint64_t playId = 0;            // new for every Play, so the mixer can tell a restart from a continuation
    int playingIndex = -1;          // slot in the system's playing list
    AudioSystem* system = nullptr;  // the system that lists it while playing
};

}  // namespace engine
