// AudioDevice: the sound output, or its absence.
//
// Open tries, in order: SDL's default audio driver (or the one SDL_AUDIODRIVER names); SDL's
// "dummy" driver (a machine without a sound server: the mix is pulled and thrown away, so timing
// behaves as with a card); and finally the silent backend, which opens nothing and mixes nothing.
// Whatever it gets, it logs one info line naming it, and the game runs on: the sources' playing
// state never depends on the backend.
//
// The device pulls 48 kHz stereo 32-bit float from the mixer; SDL converts when the hardware
// wants another format.
#pragma once

#include <string>

namespace engine {

class Mixer;

class AudioDevice {
  public:
    enum class Backend { Silent, Sdl, SdlDummy };
    enum class Attempt {
        Any,         // default driver, then dummy, then silent
        SilentOnly,  // no SDL at all (headless runs, tests of the fallback)
    };
    static constexpr int kChannels = 2;
    static constexpr int kBufferFrames = 1024;  // ~21 ms at 48 kHz: latency against callback rate

    explicit AudioDevice(Mixer& mixer_) : mixer(mixer_) {}
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Closes any open output first. Never fails: the worst outcome is Backend::Silent.
    Backend Open(Attempt attempt = Attempt::Any);
    void Close();

    Backend GetBackend() const { return backend; }
    static const char* BackendName(Backend backend);
    // The SDL driver in use ("pulseaudio", "alsa", "dummy"), empty when silent.
    const std::string& DriverName() const { return driverName; }

    // 0..1, the whole mix; kept while silent so it applies once sound exists.
    void SetMasterVolume(float volume);
    float MasterVolume() const;

  private:
    bool TryOpen(const char* forcedDriver, std::string& failure);

    Mixer& mixer;
    Backend backend = Backend::Silent;
    std::string driverName;
    unsigned deviceId = 0;  // SDL_AudioDeviceID, 0 = none
    bool subsystemUp = false;
};

}  // namespace engine
