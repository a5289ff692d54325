// Member definitions of the scoreboard family; assembly/scoreboard_classes.cpp instantiates the
// six game classes. The scoreboard stores only the level's best: the star count in "starsscore"
// belongs to the star counter (menu/starscount.hpp), which every round clear raises, so a new
// best never overwrites stars earned or spent.
#pragma once

#include <string>

#include "gameflow/ping_pong.hpp"
#include "gameflow/scoreboard.hpp"
#include "roster/medal.hpp"
#include "roster/roster.hpp"
#include "runtime/runtime.hpp"

namespace game {

namespace scoreboard_detail {

inline void setScale(const runtime::ComponentRef<runtime::Image>& image, float s) {
    if (runtime::GameObject* o = image.object()) o->localScale = runtime::Vec3(s);
}

}  // namespace scoreboard_detail

template <class Traits>
void Scoreboard<Traits>::onCreate() {
    if (object().template get<runtime::Text>() != nullptr)
        text = runtime::ComponentRef<runtime::Text>(&object());
    runtime::Settings& settings = runtime().settings();
    if constexpr (!Traits::kRevive) score = 0;
    highscore = settings.getInt(Traits::kBestKey, highscore);
    yourimage = find(objects::kMedalImage);
    if constexpr (Traits::kRevive) score = settings.getInt(keys::kContScore, 0);
}

template <class Traits>
void Scoreboard<Traits>::onFrame() {
    runtime::Settings& settings = runtime().settings();
    // 1. Pulse, in phase for every scoreboard: it follows the clock, not the scene. Under reduced
    // motion it rests at the middle of its swing.
    const float s = runtime().reducedMotion()
                        ? 0.125f + 0.1f
                        : pingPong(runtime().clock().time() * pongTime, 0.25f) + 0.1f;
    scoreboard_detail::setScale(image2, s);
    scoreboard_detail::setScale(image, s);
    // 2. Text, with the best as it was before this frame.
    if (runtime::Text* shown = text.get()) {
        shown->text = "Score " + std::to_string(score) + "\r\nBest " + std::to_string(highscore);
    }
    // 3. The score a revive scene continues from, kept current during play and after it.
    if constexpr (!Traits::kRevive) settings.setInt(keys::kContScore, score);
    // 4. A strictly greater score is the level's new best.
    if (highscore < score) {
        highscore = score;
        settings.setInt(Traits::kBestKey, highscore);
    }
    // 5. The medal of the best.
    runtime::GameObject* medalObject = yourimage.get();
    runtime::Image* medal = medalObject != nullptr ? medalObject->get<runtime::Image>() : nullptr;
    if (medal == nullptr) return;
    switch (medalFor(highscore)) {
        case Medal::None:
            break;
        case Medal::Bronze:
            medal->sprite = bronzeStar;
            break;
        case Medal::Silver:
            medal->sprite = silverStar;
            break;
        case Medal::Gold:
            medal->sprite = goldStar;
            break;
        case Medal::Platinum:
            medal->sprite = platStar;
            break;
    }
}

template <class Traits>
void Scoreboard<Traits>::describe(runtime::ClassBuilder<Scoreboard>& c) {
    c.field("highscore", &Scoreboard::highscore)
        .field("bronzeStar", &Scoreboard::bronzeStar)
        .field("silverStar", &Scoreboard::silverStar)
        .field("goldStar", &Scoreboard::goldStar)
        .field("platStar", &Scoreboard::platStar)
        .field("image", &Scoreboard::image)
        .field("image2", &Scoreboard::image2);
}

}  // namespace game
