// What the player asked of the whole program rather than of one game: set by the host (a desktop
// flag, the page's media query, a stored choice) and read by whatever draws or moves things.
// Nothing here may change a rule: a behaviour reads a preference only for what it shows, never
// for what it stores or what another behaviour reads from the scene.
#pragma once

namespace runtime {

struct Preferences {
    // Movement is kept to the least that still tells what happened: decoration rests, bursts
    // and slides become short fades in place, and nothing flashes more than three times a second.
    bool reducedMotion = false;
};

// How long a motion that gives way under reducedMotion fades in or out instead.
inline constexpr float kCalmFadeSeconds = 0.2f;

}  // namespace runtime
