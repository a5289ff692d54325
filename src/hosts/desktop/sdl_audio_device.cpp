#include "hosts/desktop/sdl_audio_device.hpp"

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include <string>

#include "audio/synth/sample_rate.hpp"

namespace hosts {

namespace {

#if defined(__linux__)
// ALSA's error handler type, as alsa/error.h declares it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);

void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
#endif

// ALSA prints its own errors to the standard error stream: without a sound card, eight lines of
// them before SDL gives up on it and the log says so in one. SDL loads ALSA at run time, so it is
// not linked here; its error hook is found the same way, in the one copy of the library that SDL
// then uses, and handed a handler that drops the messages (SDL's error text still says what
// failed). The library stays loaded, so the handler holds for the program's life, and it is set
// before SDL starts any thread that could use it.
void quietAlsaMessages() {
#if defined(__linux__)
    static const bool done = [] {
        void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (alsa == nullptr) return false;  // no ALSA: nothing to quieten
        using SetHandler = int (*)(AlsaErrorHandler);
        void* symbol = ::dlsym(alsa, "snd_lib_error_set_handler");
        if (symbol == nullptr) return false;
        reinterpret_cast<SetHandler>(symbol)(&dropAlsaMessage);
        return true;
    }();
    (void)done;
#endif
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(runtime::Runtime& runtime)
    : ownClips_(std::make_unique<audio::ClipBank>(audio::MusicMaking::OnWorker)),
      audio_(runtime, *ownClips_) {
    open(runtime);
}

SdlAudioDevice::SdlAudioDevice(runtime::Runtime& runtime, audio::ClipBank& clips)
    : audio_(runtime, clips) {
    open(runtime);
}

void SdlAudioDevice::open(runtime::Runtime& runtime) {
    quietAlsaMessages();
    if (openDevice()) return;
    const std::string reason = SDL_GetError();
    // No sound device (a server, a container): the dummy driver takes the samples and drops
    // them, so the mixer and everything else run as they would with sound. The override is
    // taken back at once, so it outlives neither this device nor SDL_AUDIODRIVER.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    openDevice();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    silent_ = true;
    runtime.log().warning("no sound device (" + reason + "); the game runs silent");
}

bool SdlAudioDevice::openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = audio::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudioDevice::callback;
    wanted.userdata = this;
    // No changes allowed: SDL converts to whatever the device wants; the mixer always sees this.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    audioInitialised_ = true;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audioInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::callback(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float) * kChannels);
    device->audio_.render(reinterpret_cast<float*>(stream), frames, kChannels);
}

}  // namespace hosts
