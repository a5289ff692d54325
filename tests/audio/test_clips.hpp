// One bank of every clip for the whole test binary: making the music costs more than a test.
#pragma once

#include "audio/clip_bank.hpp"

namespace audio_tests {

inline audio::ClipBank& clips() {
    static audio::ClipBank bank(audio::MusicMaking::AtOnce);
    return bank;
}

}  // namespace audio_tests
