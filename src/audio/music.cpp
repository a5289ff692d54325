#include "audio/music.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "audio/synth/filters.hpp"
#include "audio/synth/pitch.hpp"
#include "audio/synth/sample_rate.hpp"
#include "audio/synth/tone.hpp"

namespace audio {

namespace {

using namespace pitch;

constexpr float kBeat = 60.0f / kMusicBeatsPerMinute;
constexpr float kBar = 4.0f * kBeat;
constexpr float kPeakDb = -18.0f;

struct Chord {
    int bass;                // MIDI note of the bass
    std::array<int, 4> pad;  // the pad's voicing
};

// Voicings kept close together, so the pad moves by small steps from chord to chord.
constexpr Chord kC{C4 - 24, {E4 - 12, G4 - 12, C4, D4}};         // C add9
constexpr Chord kAm7{A4 - 24, {E4 - 12, G4 - 12, A4 - 12, C4}};  // A minor 7
constexpr Chord kFmaj7{F4 - 24, {F4 - 12, A4 - 12, C4, E4}};     // F major 7
constexpr Chord kG6{G4 - 24, {G4 - 12, B4 - 12, D4, E4}};        // G 6
constexpr Chord kEm7{E4 - 24, {E4 - 12, G4 - 12, B4 - 12, D4}};  // E minor 7
constexpr Chord kDm7{D4 - 24, {F4 - 12, A4 - 12, C4, D4}};       // D minor 7

constexpr std::array<const Chord*, kMusicBars> kProgression{
    &kC,   &kAm7,   &kFmaj7, &kG6,  // the theme
    &kC,   &kEm7,   &kFmaj7, &kG6,  // the answer
    &kAm7, &kFmaj7, &kDm7,   &kG6,  // away, and back to the top
};

// The melody's notes: C major pentatonic from C5 to E6.
constexpr std::array<int, 8> kMelodyScale{C4 + 12, D4 + 12, E4 + 12, G4 + 12,
                                          A4 + 12, C4 + 24, D4 + 24, E4 + 24};

// The melody is chosen by a fixed little generator: varied, and the same on every run.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    std::uint32_t next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
    std::uint32_t state() const { return state_; }

private:
    std::uint32_t state_;
};

Tone padVoice(float start, int note) {
    Tone t;
    t.start = start;
    t.frequency = hz(note);
    t.length = kBar + 1.0f;  // overlaps the next chord's rise
    t.level = 0.22f;
    t.attack = 0.9f;
    t.release = 1.1f;
    t.octave = 0.12f;
    t.detune = 7.0f;
    return t;
}

Tone bassNote(float start, int note, float length) {
    Tone t;
    t.start = start;
    t.frequency = hz(note);
    t.length = length;
    t.level = 0.5f;
    t.attack = 0.02f;
    t.decay = 1.2f;
    t.release = 0.3f;
    t.octave = 0.25f;
    return t;
}

Tone melodyNote(float start, int note, float level) {
    Tone t;
    t.start = start;
    t.frequency = hz(note);
    t.length = 0.7f;
    t.level = level;
    t.attack = 0.004f;
    t.decay = 0.22f;
    t.release = 0.15f;
    t.fmRatio = 2.0f;
    t.fmDepth = 0.18f;
    return t;
}

// One chord's pad, made once and laid into every bar that plays it.
std::vector<float> padSegment(const Chord& chord) {
    std::vector<float> segment(static_cast<std::size_t>(samplesFor(kBar + 1.0f)), 0.0f);
    for (const int note : chord.pad) addTone(segment, padVoice(0.0f, note));
    return segment;
}

void addAround(std::span<float> loop, std::span<const float> segment, std::size_t at) {
    const std::size_t size = loop.size();
    for (std::size_t i = 0; i < segment.size(); ++i) loop[(at + i) % size] += segment[i];
}

}  // namespace

MusicComposer::MusicComposer()
    : loop_(static_cast<std::size_t>(samplesFor(kBar * kMusicBars)), 0.0f),
      melody_(loop_.size(), 0.0f) {}

// Eighth notes, some left out, moving mostly by step; each bar goes on from where the last ended.
void MusicComposer::addMelodyBar(int bar) {
    static constexpr std::uint32_t kSeed = 20261223u;
    if (bar == 0) {
        dice_ = kSeed;
        melodyPosition_ = 3;  // G5
    }
    Dice dice(dice_);
    const bool phraseEnd = bar % 4 == 3;
    for (int slot = 0; slot < 8; ++slot) {
        const bool onBeat = slot % 2 == 0;
        const int restChance = phraseEnd ? (slot < 3 ? 45 : 85) : (onBeat ? 30 : 60);
        if (dice.below(100) < restChance) continue;
        // −2 … +2 scale steps, drawn back towards the middle of the range so the line neither
        // sticks at the top nor sinks to the bottom.
        int step = dice.below(5) - 2;
        if (melodyPosition_ >= 6 && step > 0) step = -step;
        if (melodyPosition_ <= 1 && step < 0) step = -step;
        melodyPosition_ =
            std::clamp(melodyPosition_ + step, 0, static_cast<int>(kMelodyScale.size()) - 1);
        const float level =
            (onBeat ? 0.32f : 0.24f) * (0.85f + 0.03f * static_cast<float>(dice.below(6)));
        const float at = static_cast<float>(bar) * kBar + static_cast<float>(slot) * kBeat * 0.5f;
        addTone(melody_,
                melodyNote(at, kMelodyScale[static_cast<std::size_t>(melodyPosition_)], level),
                true);
    }
    dice_ = dice.state();
}

void MusicComposer::addPadBar(int bar) {
    const Chord* chord = kProgression[static_cast<std::size_t>(bar)];
    auto it = std::find_if(pads_.begin(), pads_.end(),
                           [&](const auto& made) { return made.first == chord; });
    if (it == pads_.end()) {
        pads_.emplace_back(chord, padSegment(*chord));
        it = pads_.end() - 1;
    }
    addAround(loop_, it->second,
              static_cast<std::size_t>(samplesFor(static_cast<float>(bar) * kBar)));
}

void MusicComposer::addBassBar(int bar) {
    const Chord& chord = *kProgression[static_cast<std::size_t>(bar)];
    const float at = static_cast<float>(bar) * kBar;
    addTone(loop_, bassNote(at, chord.bass, 2.0f * kBeat + 0.3f), true);
    // The second half of every other bar walks up to the fifth.
    const int second = bar % 2 == 1 ? chord.bass + 7 : chord.bass;
    addTone(loop_, bassNote(at + 2.0f * kBeat, second, 2.0f * kBeat + 0.3f), true);
}

// The steps, in order: pads bar by bar, their low-pass, bass and melody bar by bar, the
// melody's echo and its mix, the final filters one by one, the level. Each is a few ms.
bool MusicComposer::step() {
    constexpr int kBars = kMusicBars;
    const int s = next_++;
    if (s < kBars) {
        addPadBar(s);
    } else if (s == kBars) {
        pads_.clear();
        lowPass(loop_, 2200.0f, true);  // the pads stay behind the effects
    } else if (s <= 2 * kBars) {
        addBassBar(s - kBars - 1);
    } else if (s <= 3 * kBars) {
        addMelodyBar(s - 2 * kBars - 1);
    } else if (s == 3 * kBars + 1) {
        circularEcho(melody_, 1.5f * kBeat * 0.5f, 0.32f);  // a dotted-eighth echo
    } else if (s == 3 * kBars + 2) {
        for (std::size_t i = 0; i < loop_.size(); ++i) loop_[i] += melody_[i];
        melody_ = {};
    } else if (s == 3 * kBars + 3) {
        lowPass(loop_, 6000.0f, true);
    } else if (s == 3 * kBars + 4) {
        highPass(loop_, 35.0f, true);
    } else {
        normalise(loop_, std::pow(10.0f, kPeakDb / 20.0f));
        return true;
    }
    return false;
}

std::vector<float> composeMusic() {
    MusicComposer composer;
    while (!composer.step()) {
    }
    return composer.take();
}

}  // namespace audio
