// The SDL2 backend of AudioDevice: the only file of the audio module that includes SDL.
#include <SDL.h>

#include <string>

#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"

namespace engine {

namespace {

constexpr int kSampleRate = AudioClip::kSampleRate;

// SDL calls this on the device's own thread while output runs, so Mix runs alongside game code.
// `user` is the mixer address TryOpen put in want.userdata, so the mixer must stay alive until
// Close.
void SDLCALL PullFromMixer(void* user, Uint8* stream, int bytes) {
    auto* mixer = static_cast<Mixer*>(user);
    // Bytes to stereo frames: 8192 bytes / (4 bytes x 2 channels) = 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * AudioDevice::kChannels);
    mixer->Mix(reinterpret_cast<float*>(stream), frames, AudioDevice::kChannels);
}

}  // namespace

AudioDevice::~AudioDevice() {
    Close();
}

const char* AudioDevice::BackendName(Backend value) {
    switch (value) {
        case Backend::Silent:
            return "silent";
        case Backend::Sdl:
            return "sdl";
        case Backend::SdlDummy:
            return "sdl-dummy";
    }
    return "?";
}

// On failure `failure` holds SDL's message and no member has changed. On success the device id,
// driver name and subsystem flag are set, while `backend` is left to Open.
bool AudioDevice::TryOpen(const char* forcedDriver, std::string& failure) {
    // An override hint beats SDL_AUDIODRIVER from the environment, which is what a fallback needs.
    if (forcedDriver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, forcedDriver, SDL_HINT_OVERRIDE);
    const bool up = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // Reset whether or not the start worked, or the forced driver would still rule the default
    // attempt of a later Open.
    if (forcedDriver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!up) {
        failure = SDL_GetError();
        return false;
    }

    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(kChannels);
    want.samples = static_cast<Uint16>(kBufferFrames);
    want.callback = PullFromMixer;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware takes, so the mixer always
    // produces exactly this format.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        // The message is copied before the shutdown can disturb it. SDL counts subsystem starts,
        // so the quit below balances the successful init above.
        failure = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    deviceId = id;
    subsystemUp = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    driverName = driver ? driver : "";
    // SDL opens a device paused; the callback starts being called only from here.
    SDL_PauseAudioDevice(id, 0);
    return true;
}

AudioDevice::Backend AudioDevice::Open(Attempt attempt) {
    // Close also puts `backend` back to Silent, which is why the silent paths below return it
    // without assigning it.
    Close();
    if (attempt == Attempt::SilentOnly) {
        Log::Info("Audio: silent backend (no sound device asked for)");
        return backend;
    }
    std::string defaultFailure;
    if (TryOpen(nullptr, defaultFailure)) {
        // The default attempt can itself land on the dummy driver, for instance when
        // SDL_AUDIODRIVER names it.
        backend = driverName == "dummy" ? Backend::SdlDummy : Backend::Sdl;
        Log::Info(Format("Audio: SDL driver '{0}', {1} Hz, {2} channels",
                         {driverName, std::to_string(kSampleRate), std::to_string(kChannels)}));
        return backend;
    }
    std::string dummyFailure;
    if (TryOpen("dummy", dummyFailure)) {
        backend = Backend::SdlDummy;
        Log::Info(
            Format("Audio: SDL's dummy driver, nothing is heard (no sound device: {0})", {defaultFailure}));
        return backend;
    }
    Log::Info(Format("Audio: silent backend (no sound device: {0}; dummy driver: {1})",
                     {defaultFailure, dummyFailure}));
    return backend;
}

void AudioDevice::Close() {
    // The device is closed before the subsystem it runs on. Each handle is cleared as it is
    // released, so a repeated Close, such as from Open and then the destructor, releases nothing
    // twice.
    if (deviceId != 0) {
        // Joins the device thread: no Mix runs after this returns.
        SDL_CloseAudioDevice(deviceId);
        deviceId = 0;
    }
    if (subsystemUp) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemUp = false;
    }
    backend = Backend::Silent;
    driverName.clear();
}

void AudioDevice::SetMasterVolume(float volume) {
    // The volume is kept by the mixer, not here, so closing and reopening the device leaves it
    // alone.
    mixer.SetMasterVolume(volume);
}
float AudioDevice::MasterVolume() const {
    return mixer.MasterVolume();
}

}  // namespace engine
