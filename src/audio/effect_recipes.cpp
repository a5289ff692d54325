#include "audio/effect_recipes.hpp"

#include <algorithm>
#include <string>

#include "audio/synth/pitch.hpp"

namespace audio {

namespace {

using pitch::hz;
using namespace pitch;

// A bright, short pluck: a sine with an FM shimmer that fades faster than the tone.
Tone pluck(float start, int note, float length, float level) {
    Tone t;
    t.start = start;
    t.frequency = hz(note);
    t.length = length;
    t.level = level;
    t.attack = 0.003f;
    t.decay = length * 0.35f;
    t.release = 0.06f;
    t.fmRatio = 2.0f;
    t.fmDepth = 0.35f;
    t.octave = 0.15f;
    return t;
}

// A bell: an inharmonic FM ratio and a long ring.
Tone bell(float start, int note, float length, float level) {
    Tone t = pluck(start, note, length, level);
    t.fmRatio = 3.5f;
    t.fmDepth = 0.25f;
    t.decay = length * 0.4f;
    t.release = 0.12f;
    t.octave = 0.0f;
    return t;
}

// The user-interface tap: a tiny wooden tock, falling a little in pitch.
std::vector<Tone> click() {
    Tone t;
    t.frequency = hz(E4 + 24);
    t.glide = 0.8f;
    t.length = 0.05f;
    t.attack = 0.002f;
    t.decay = 0.012f;
    t.release = 0.03f;
    t.octave = 0.2f;
    t.fmRatio = 1.5f;
    t.fmDepth = 0.1f;
    return {t};
}

// A lighter tap for the small buttons (sound, help, the level selector): the same tock a fifth
// higher, shorter and without the wooden partial, so it reads as the click's quieter sibling.
std::vector<Tone> softClick() {
    Tone t = click().front();
    t.frequency = hz(A4 + 24);
    t.glide = 0.9f;
    t.length = 0.04f;
    t.decay = 0.01f;
    t.fmDepth = 0.0f;
    t.octave = 0.1f;
    return {t};
}

// A panel put away: two soft plucks falling a fourth, the tutorial's close.
std::vector<Tone> close() {
    Tone low = pluck(0.05f, G4 + 12, 0.2f, 0.8f);
    low.fmDepth = 0.15f;
    Tone high = pluck(0.0f, C4 + 24, 0.12f, 0.7f);
    high.fmDepth = 0.15f;
    return {high, low};
}

// The guide's landing on tile `step` of its path: a soft sine drop, one pentatonic step higher
// per tile, so the path is heard climbing. Rounder and quieter than the player's right step.
std::vector<Tone> hop(int step) {
    static constexpr int kNotes[] = {G4,      A4,      C4 + 12, D4 + 12, E4 + 12, G4 + 12,
                                     A4 + 12, C4 + 24, D4 + 24, E4 + 24, G4 + 24, A4 + 24};
    static_assert(std::size(kNotes) == kHopTones);
    Tone t;
    t.frequency = hz(kNotes[step]);
    t.length = 0.16f;
    t.attack = 0.004f;
    t.decay = 0.06f;
    t.release = 0.06f;
    t.octave = 0.15f;
    t.fmRatio = 2.0f;
    t.fmDepth = 0.05f;
    return {t};
}

// The mirror line turning: a soft rising glide under a faint breath of noise, as long as the
// drawn turn (0.3 s), ending on a little bell as the line settles.
std::vector<Tone> lineTurn() {
    Tone sweep;
    sweep.frequency = hz(C4 + 12);
    sweep.glide = 1.5f;  // up a fifth
    sweep.length = 0.3f;
    sweep.attack = 0.03f;
    sweep.release = 0.1f;
    sweep.harmonics = 0.4f;
    sweep.detune = 8.0f;
    sweep.level = 0.6f;
    Tone air = sweep;
    air.harmonics = 0.0f;
    air.noise = 0.12f;
    air.level = 0.3f;
    return {sweep, air, bell(0.26f, G4 + 12, 0.4f, 0.5f)};
}

// Into a game: two plucked notes rising a fourth, with a soft pad under the second.
std::vector<Tone> play() {
    Tone pad;
    pad.start = 0.09f;
    pad.frequency = hz(C4 + 12);
    pad.length = 0.42f;
    pad.level = 0.35f;
    pad.attack = 0.02f;
    pad.decay = 0.25f;
    pad.release = 0.12f;
    pad.harmonics = 0.6f;
    pad.detune = 6.0f;
    return {pluck(0.0f, G4 + 12, 0.22f, 0.8f), pluck(0.09f, C4 + 24, 0.42f, 1.0f), pad};
}

// A right step: the brightest short sound of the game.
std::vector<Tone> rightStep() {
    Tone sparkle = pluck(0.0f, E4 + 36, 0.12f, 0.25f);
    sparkle.fmDepth = 0.1f;
    return {pluck(0.0f, E4 + 24, 0.24f, 1.0f), sparkle};
}

// A cleared round: a rising pentatonic run that lands on the tonic and rings.
std::vector<Tone> roundClear() {
    const int run[] = {C4 + 12, E4 + 12, G4 + 12, A4 + 12};
    std::vector<Tone> tones;
    float at = 0.0f;
    for (const int note : run) {
        tones.push_back(pluck(at, note, 0.25f, 0.7f));
        at += 0.065f;
    }
    tones.push_back(pluck(at, C4 + 24, 0.75f, 1.0f));
    tones.push_back(bell(at, G4 + 24, 0.7f, 0.3f));
    Tone warm = tones.back();
    warm.frequency = hz(C4 + 12);
    warm.fmRatio = 0.0f;
    warm.harmonics = 0.8f;
    warm.attack = 0.03f;
    warm.level = 0.35f;
    tones.push_back(warm);
    return tones;
}

// The countdown is low: soft tick-tock woodblock taps, quickening from 2.2 to 3 a second over
// six seconds and holding there, so it reads as a hurry without sounding an alarm. Nine seconds
// cover the last stretch of the longest bars; the countdown stops it when the turn ends.
std::vector<Tone> hurry() {
    constexpr float kQuicken = 6.0f;
    constexpr float kLength = 9.0f;
    std::vector<Tone> tones;
    float at = 0.0f;
    for (int i = 0; at < kLength; ++i) {
        Tone t;
        t.start = at;
        t.frequency = hz((i % 2 == 0) ? A4 + 12 : E4 + 12);
        t.length = 0.07f;
        t.attack = 0.002f;
        t.decay = 0.018f;
        t.release = 0.04f;
        t.fmRatio = 2.76f;  // the inharmonic partial of a wooden bar
        t.fmDepth = 0.12f;
        t.level = (i % 2 == 0) ? 1.0f : 0.8f;
        tones.push_back(t);
        const float progress = std::min(at / kQuicken, 1.0f);
        at += 1.0f / (2.2f + 0.8f * progress);
    }
    return tones;
}

// Game over: a falling minor third, soft triangle tones, the second sagging as it fades.
std::vector<Tone> gameOver() {
    Tone first;
    first.frequency = hz(C4 + 12);
    first.length = 0.32f;
    first.attack = 0.005f;
    first.decay = 0.5f;
    first.release = 0.08f;
    first.harmonics = 1.0f;
    first.detune = 5.0f;
    Tone second = first;
    second.start = 0.3f;
    second.frequency = hz(A4);
    second.length = 0.95f;
    second.decay = 0.45f;
    second.release = 0.3f;
    second.glide = 0.97f;
    Tone low = second;
    low.frequency = hz(A4 - 12);
    low.level = 0.4f;
    low.harmonics = 0.0f;
    return {first, second, low};
}

// A level unlocked: a quick bell arpeggio up the major chord to the octave.
std::vector<Tone> unlocked() {
    const int notes[] = {C4 + 24, E4 + 24, G4 + 24, C4 + 36};
    std::vector<Tone> tones;
    float at = 0.0f;
    for (const int note : notes) {
        tones.push_back(bell(at, note, 0.9f, 0.8f));
        at += 0.06f;
    }
    tones.back().level = 1.0f;
    return tones;
}

// Not enough stars: a muted low thud. Low, but not below what a phone's speaker gives back:
// the body starts at A3 and sags, with an octave partial to carry it.
std::vector<Tone> refused() {
    Tone body;
    body.frequency = hz(A4 - 12);
    body.glide = 0.6f;
    body.length = 0.2f;
    body.attack = 0.004f;
    body.decay = 0.06f;
    body.release = 0.08f;
    body.harmonics = 0.5f;
    body.octave = 0.3f;
    Tone knock = body;
    knock.frequency = hz(E4 - 12);
    knock.length = 0.06f;
    knock.decay = 0.015f;
    knock.release = 0.03f;
    knock.noise = 0.25f;
    knock.level = 0.5f;
    return {body, knock};
}

// The menu's space-key chime: one soft bell with a fifth above.
std::vector<Tone> chime() {
    Tone fifth = bell(0.0f, D4 + 24, 1.1f, 0.35f);
    fifth.start = 0.04f;
    return {bell(0.0f, G4 + 12, 1.2f, 1.0f), fifth};
}

}  // namespace

std::string hopClipName(int step) {
    return "hop_" + std::to_string(std::clamp(step, 0, kHopTones - 1));
}

std::vector<EffectRecipe> effectRecipes() {
    std::vector<EffectRecipe> recipes{
        {"click", click(), 8000.0f, -8.0f},
        {"soft_click", softClick(), 8000.0f, -10.0f},
        {"close", close(), 8000.0f, -9.0f},
        {"line_turn", lineTurn(), 6000.0f, -8.0f},
        {"play", play(), 10000.0f, -4.0f},
        {"right_step", rightStep(), 14000.0f, -4.0f},
        {"round_clear", roundClear(), 12000.0f, -3.0f},
        {"hurry", hurry(), 7000.0f, -5.0f},
        {"game_over", gameOver(), 5000.0f, -3.0f},
        {"unlocked", unlocked(), 12000.0f, -3.0f},
        {"refused", refused(), 700.0f, -4.0f},
        {"chime", chime(), 10000.0f, -6.0f},
    };
    for (int step = 0; step < kHopTones; ++step)
        recipes.push_back({hopClipName(step), hop(step), 6000.0f, -13.0f});
    return recipes;
}

}  // namespace audio
