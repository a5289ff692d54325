// The four score display classes: play scenes count from 0, revive scenes from the score their
// play scene carried over in "ContScore".
#include "gameflow/score_display.hpp"

#include <string>

#include "platform/runtime.hpp"
#include "scene/roster.hpp"

namespace game {

template <class Traits>
void ScoreDisplay<Traits>::onCreate() {
    if (object().template get<platform::Text>() != nullptr)
        text = platform::ComponentRef<platform::Text>(&object());
    score = Traits::kRevive ? runtime().settings().getInt(keys::kContScore, 0) : 0;
}

template <class Traits>
void ScoreDisplay<Traits>::onFrame() {
    if (platform::Text* shown = text.get()) shown->text = std::to_string(score);
}

template <class Traits>
void ScoreDisplay<Traits>::describe(platform::ClassBuilder<ScoreDisplay>& c) {
    c.field("highscore", &ScoreDisplay::highscore);
}

template class ScoreDisplay<PlayScoreDisplayTraits>;
template class ScoreDisplay<EasyReviveScoreDisplayTraits>;
template class ScoreDisplay<HardReviveScoreDisplayTraits>;
template class ScoreDisplay<CrazyReviveScoreDisplayTraits>;

}  // namespace game
