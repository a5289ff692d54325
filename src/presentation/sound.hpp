// The sound toggle in the menu. Sound is on or off for the whole game, stored as the float
// "volume" (1.0 on, 0.0 off) and applied to the global listener volume. Off reads as muted, not
// as switched off: with an off picture from scene data (`offSprite`) the icon shows the
// crossed-out speaker while the sound is off and its own picture while it is on, label and icon
// at full strength; a toggle given no off picture dims its label and icon to alpha 0.4 instead.
// At its start the toggle only shows the stored state; the listener volume is applied by the
// behaviours that play sound.
#pragma once

#include "runtime/behaviour.hpp"
#include "runtime/refs.hpp"
#include "runtime/registry.hpp"

namespace game {

class Sound : public runtime::Behaviour {
public:
    static inline float volume = 1.0f;            // stored volume as the last toggle start read it
    runtime::ComponentRef<runtime::Image> image;  // the icon: its picture or its alpha changes
    runtime::Sprite offSprite;                    // the crossed-out speaker
    bool isMute = false;

    void onFirstFrame() override;
    void PlaySound();

    static void describe(runtime::ClassBuilder<Sound>& c);

private:
    void showLook(bool muted);

    runtime::Sprite onSprite_;  // the icon's picture as the scene starts: the speaker
};

}  // namespace game
