// Plays a clip from the start whenever the space key goes down.
#pragma once

#include "platform/behaviour.hpp"
#include "platform/refs.hpp"
#include "platform/registry.hpp"

namespace game {

class AudioScript : public platform::Behaviour {
public:
    platform::AudioClip clip1;
    platform::ComponentRef<platform::AudioSource> MusicSource;

    void onFirstFrame() override;
    void onFrame() override;

    static void describe(platform::ClassBuilder<AudioScript>& c);
};

}  // namespace game
