// Playing and stopping the sounds and effects a behaviour's fields refer to. A reference scene
// data left empty, or whose object is gone, is skipped: a missing sound never stops play.
#pragma once

#include "runtime/refs.hpp"
#include "runtime/runtime.hpp"

namespace game {

inline void playSound(const runtime::ComponentRef<runtime::AudioSource>& source) {
    if (runtime::AudioSource* s = source.get()) s->play();
}

inline void stopSound(const runtime::ComponentRef<runtime::AudioSource>& source) {
    if (runtime::AudioSource* s = source.get()) s->stop();
}

inline void playEffect(const runtime::ComponentRef<runtime::ParticleEffect>& effect,
                       const runtime::Runtime& runtime) {
    if (runtime::ParticleEffect* e = effect.get()) e->play(runtime.clock().preciseTime());
}

inline void stopEffect(const runtime::ComponentRef<runtime::ParticleEffect>& effect) {
    if (runtime::ParticleEffect* e = effect.get()) e->stop();
}

}  // namespace game
