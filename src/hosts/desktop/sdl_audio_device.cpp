#include "hosts/desktop/sdl_audio_device.hpp"

#include <string>

#include "audio/synth/sample_rate.hpp"

namespace hosts {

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
