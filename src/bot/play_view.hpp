// What the autoplayer reads of a play or revive scene: the guide's expected path and turn flag,
// the player piece's progress and the two game-over causes, whichever level's classes the scene
// holds. Read-only; taken anew every frame.
#pragma once

#include <optional>
#include <vector>

#include "runtime/scene.hpp"

namespace game::bot {

struct PlayView {
    bool canMove = false;
    float moves123 = 0.0f;
    const std::vector<runtime::Vec3>* expected = nullptr;  // the guide's arrayList
    int boardSize = 3;
    bool lineVertical = true;  // the rule's mirror line runs up the screen (else across it)

    int moves = 0;       // the player piece's steps so far
    int clearMeter = 0;  // right steps in this round
    bool touchytouchy = false;
    bool timerstop = false;
    bool wrongStep = false;   // the player piece's isOver
    bool timeUp = false;      // the countdown bar's isOver
    bool gameOver = false;    // the game-over controller's latch
    int score = 0;            // the scene's score display counter
    float barElapsed = 0.0f;  // the countdown bar's elapsed fraction of the turn
};

// Nothing when the scene holds no guide and player piece (the menu, say).
std::optional<PlayView> readPlayView(const runtime::Scene& scene);

// The star count as it stands. The menu's counter may still be running down to it after an
// unlock; what the count is, not each number on the way, is what to tell.
int starCount();

}  // namespace game::bot
