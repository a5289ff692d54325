// The drawing of every sprite, one function each, grouped by kind in sprites_*.cpp. Each draws
// into a canvas whose reference size is the sprite's (see sprite_catalogue.cpp).
#pragma once

#include "render/art/canvas.hpp"

namespace render::art::draw {

// sprites_interface.cpp: faces that are tinted by the image colour (drawn white) and 9-sliced.
void blank(Canvas& c);
void button(Canvas& c);
void buttonVideo(Canvas& c);
void panel(Canvas& c);
void focusRing(Canvas& c);
void bar(Canvas& c);
void barHurry(Canvas& c);
void barBack(Canvas& c);

// sprites_icons.cpp
void soundIcon(Canvas& c);
void soundIconOff(Canvas& c);
void videoIcon(Canvas& c);
void padlock(Canvas& c);
void padlockOpen(Canvas& c);
void star(Canvas& c);

// sprites_labels.cpp
void tryAgainLabel(Canvas& c);
void continueLabel(Canvas& c);

// sprites_medals.cpp
void medalNone(Canvas& c);
void medalBronze(Canvas& c);
void medalSilver(Canvas& c);
void medalGold(Canvas& c);
void medalPlatinum(Canvas& c);

// sprites_backgrounds.cpp
void easyBackground(Canvas& c);
void hardBackground(Canvas& c);
void crazyBackground(Canvas& c);

// sprites_tutorial.cpp
void tutorial(Canvas& c);
void tutorialTurn(Canvas& c);
void closeIcon(Canvas& c);
void dot(Canvas& c);

// sprites_particles.cpp: white light and paper, coloured by the renderer.
void particleGlow(Canvas& c);
void particleRing(Canvas& c);
void particleSparks(Canvas& c);
void particleConfetti(Canvas& c);
void particleSparkle(Canvas& c);
void blobShadow(Canvas& c);

}  // namespace render::art::draw
