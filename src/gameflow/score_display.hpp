// The score display: shows the rounds cleared in the current game. Its counter is class-wide;
// the player piece raises it at each round clear; the display only sets it at creation and
// shows it.
#pragma once

#include <cstdint>

#include "gameflow/score_members.hpp"
#include "platform/behaviour.hpp"
#include "platform/registry.hpp"
#include "scene/class_names.hpp"

namespace game {

template <class Traits>
class ScoreDisplay : public platform::Behaviour {
public:
    static inline std::int32_t score = 0;
    std::int32_t highscore = 0;  // unused

    void onCreate() override;
    void onFrame() override;

    static void describe(platform::ClassBuilder<ScoreDisplay>& c);

private:
    platform::ComponentRef<platform::Text> text;
};

}  // namespace game
