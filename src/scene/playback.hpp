// Playing and stopping the sounds and effects a behaviour's fields refer to. A reference scene
// data left empty, or whose object is gone, is skipped: a missing sound never stops play.
#pragma once

#include "platform/refs.hpp"
#include "platform/runtime.hpp"

namespace game {

inline void playSound(const platform::ComponentRef<platform::AudioSource>& source) {
    if (platform::AudioSource* s = source.get()) s->play();
}

inline void stopSound(const platform::ComponentRef<platform::AudioSource>& source) {
    if (platform::AudioSource* s = source.get()) s->stop();
}

inline void playEffect(const platform::ComponentRef<platform::ParticleEffect>& effect,
                       const platform::Runtime& runtime) {
    if (platform::ParticleEffect* e = effect.get()) e->play(runtime.clock().preciseTime());
}

inline void stopEffect(const platform::ComponentRef<platform::ParticleEffect>& effect) {
    if (platform::ParticleEffect* e = effect.get()) e->stop();
}

}  // namespace game
