// The score display: shows the rounds cleared in the current game. Its counter is class-wide;
// the player piece raises it at each round clear; the display only sets it at creation and
// shows it.
#pragma once

#include <cstdint>

#include "gameflow/score_members.hpp"
#include "roster/class_names.hpp"
#include "runtime/behaviour.hpp"
#include "runtime/registry.hpp"

namespace game {

template <class Traits>
class ScoreDisplay : public runtime::Behaviour {
public:
    static inline std::int32_t score = 0;
    std::int32_t highscore = 0;  // unused

    void onCreate() override;
    void onFrame() override;

    static void describe(runtime::ClassBuilder<ScoreDisplay>& c);

private:
    runtime::ComponentRef<runtime::Text> text;
};

}  // namespace game
