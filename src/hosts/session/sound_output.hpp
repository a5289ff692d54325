// The link from a session to a host's sound device (SDL's on the desktop, Web Audio on the
// page): the session tells it after every frame, and when the game goes out of sight and back.
#pragma once

namespace hosts {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // After every frame: the scene's sounds reach the mixer.
    virtual void update() = 0;
    // Every sound stands still with the frame clock while the game is out of sight.
    virtual void pause(bool paused) = 0;
};

}  // namespace hosts
