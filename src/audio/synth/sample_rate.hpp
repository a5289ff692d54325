// The one sample rate of every clip and of the mixer. Hosts open their device at this rate (SDL
// and Web Audio convert where a device wants another).
#pragma once

namespace audio {

inline constexpr int kSampleRate = 48000;
inline constexpr float kSampleRateF = 48000.0f;

inline constexpr int samplesFor(float seconds) {
    return static_cast<int>(seconds * kSampleRateF + 0.5f);
}

}  // namespace audio
