// The sound toggle in the menu. Sound is on or off for the whole game, stored as the float
// "volume" (1.0 on, 0.0 off) and applied to the global listener volume; the toggle's label and
// icon are dimmed to alpha 0.4 while it is off. At its start the toggle only shows the stored
// state; the listener volume is applied by the behaviours that play sound.
#pragma once

#include "runtime/behaviour.hpp"
#include "runtime/refs.hpp"
#include "runtime/registry.hpp"

namespace game {

class Sound : public runtime::Behaviour {
public:
    static inline float volume = 1.0f;            // stored volume as the last toggle start read it
    runtime::ComponentRef<runtime::Image> image;  // the icon: only its alpha changes
    bool isMute = false;

    void onFirstFrame() override;
    void PlaySound();

    static void describe(runtime::ClassBuilder<Sound>& c);

private:
    void showLook(float alpha);
};

}  // namespace game
