// The selected level's best on the menu: "BEST N" beside the medal that best earns, or a quiet
// "No best yet" while the level has none. It reads the stored best of the level the selector
// shows ("highscore", "highscore2", "highscore3", as the game over keeps them), so it follows a
// change of level and a reset on the next frame; it touches the texts only when what it shows
// changes.
#pragma once

#include <cstdint>
#include <string>

#include "roster/medal.hpp"
#include "runtime/behaviour.hpp"
#include "runtime/refs.hpp"
#include "runtime/registry.hpp"

namespace game {

// The words shown for a level's best; empty when there is none to show.
std::string levelBestText(std::int32_t best);

class LevelBest : public runtime::Behaviour {
public:
    runtime::ObjectRef selector;  // the level selector (a Difficulty): which level is shown
    runtime::ObjectRef score;     // text: "BEST N"
    runtime::ObjectRef medal;     // image: the medal of the best
    runtime::ObjectRef none;      // shown instead of both while there is no best
    runtime::Sprite bronze;
    runtime::Sprite silver;
    runtime::Sprite gold;
    runtime::Sprite platinum;

    void onFrame() override;

    static void describe(runtime::ClassBuilder<LevelBest>& c);

private:
    void show(std::int32_t best);

    int shownLevel_ = -1;  // none yet: the first frame always shows
    std::int32_t shownBest_ = 0;
};

}  // namespace game
