// The scoreboard: "Score N" and "Best M", the level's best kept in stored settings, a medal by
// the best, two pulsing images, and (play scenes) the carried score "ContScore" every frame.
#pragma once

#include <cstdint>

#include "gameflow/score_members.hpp"
#include "roster/class_names.hpp"
#include "runtime/behaviour.hpp"
#include "runtime/refs.hpp"
#include "runtime/registry.hpp"

namespace game {

template <class Traits>
class Scoreboard : public runtime::Behaviour {
public:
    static inline std::int32_t score = 0;
    std::int32_t highscore = 0;
    runtime::Sprite bronzeStar;
    runtime::Sprite silverStar;
    runtime::Sprite goldStar;
    runtime::Sprite platStar;
    runtime::ComponentRef<runtime::Image> image;
    runtime::ComponentRef<runtime::Image> image2;

    void onCreate() override;
    void onFrame() override;

    static void describe(runtime::ClassBuilder<Scoreboard>& c);

private:
    runtime::ObjectRef yourimage;
    runtime::ComponentRef<runtime::Text> text;
    float pongTime = 0.25f;
};

}  // namespace game
