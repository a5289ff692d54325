// The background music: a quiet 32-second loop at 90 beats a minute, twelve bars of soft pads,
// a sine bass and a light plucked melody with an echo, over three four-bar phrases that share
// their opening but go different ways, so it stays easy on the tenth game. Made round: every
// note and echo that runs past the end continues at the start, so the loop has no seam.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace audio {

inline constexpr int kMusicBars = 12;
inline constexpr float kMusicBeatsPerMinute = 90.0f;

// Makes the loop in a few dozen short steps, so a host without threads can spread the work
// over its first frames (the whole loop costs some 100 ms of one core).
class MusicComposer {
public:
    MusicComposer();
    // Does the next step; true once the loop is finished.
    bool step();
    // The finished loop: 48 kHz mono, peaking at −18 dBFS.
    std::vector<float> take() { return std::move(loop_); }

private:
    void addPadBar(int bar);
    void addBassBar(int bar);
    void addMelodyBar(int bar);

    std::vector<float> loop_;
    std::vector<float> melody_;  // the melody's own bus, for its echo
    std::vector<std::pair<const void*, std::vector<float>>> pads_;  // one made pad per chord
    std::uint32_t dice_ = 0;
    int melodyPosition_ = 0;
    int next_ = 0;
};

// All steps at once.
std::vector<float> composeMusic();

}  // namespace audio
