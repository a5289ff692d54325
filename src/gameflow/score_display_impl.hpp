// Member definitions of the score display family: play scenes count from 0, revive scenes from
// the score their play scene carried over in "ContScore". assembly/score_display_classes.cpp
// instantiates the four game classes.
#pragma once

#include <string>

#include "gameflow/score_display.hpp"
#include "roster/roster.hpp"
#include "runtime/runtime.hpp"

namespace game {

template <class Traits>
void ScoreDisplay<Traits>::onCreate() {
    if (object().template get<runtime::Text>() != nullptr)
        text = runtime::ComponentRef<runtime::Text>(&object());
    score = Traits::kRevive ? runtime().settings().getInt(keys::kContScore, 0) : 0;
}

template <class Traits>
void ScoreDisplay<Traits>::onFrame() {
    if (runtime::Text* shown = text.get()) shown->text = std::to_string(score);
}

template <class Traits>
void ScoreDisplay<Traits>::describe(runtime::ClassBuilder<ScoreDisplay>& c) {
    c.field("highscore", &ScoreDisplay::highscore);
}

}  // namespace game
