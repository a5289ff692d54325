// Plays a clip from the start whenever the space key goes down.
#pragma once

#include "runtime/behaviour.hpp"
#include "runtime/refs.hpp"
#include "runtime/registry.hpp"

namespace game {

class AudioScript : public runtime::Behaviour {
public:
    runtime::AudioClip clip1;
    runtime::ComponentRef<runtime::AudioSource> MusicSource;

    void onFirstFrame() override;
    void onFrame() override;

    static void describe(runtime::ClassBuilder<AudioScript>& c);
};

}  // namespace game
