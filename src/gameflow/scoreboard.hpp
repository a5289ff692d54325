// The scoreboard: "Score N" and "Best M", the level's best kept in stored settings, a medal by
// the best, two pulsing images, and (play scenes) the carried score "ContScore" every frame.
#pragma once

#include <cstdint>

#include "gameflow/score_members.hpp"
#include "platform/behaviour.hpp"
#include "platform/refs.hpp"
#include "platform/registry.hpp"
#include "scene/class_names.hpp"

namespace game {

template <class Traits>
class Scoreboard : public platform::Behaviour {
public:
    static inline std::int32_t score = 0;
    std::int32_t highscore = 0;
    platform::Sprite bronzeStar;
    platform::Sprite silverStar;
    platform::Sprite goldStar;
    platform::Sprite platStar;
    platform::ComponentRef<platform::Image> image;
    platform::ComponentRef<platform::Image> image2;

    void onCreate() override;
    void onFrame() override;

    static void describe(platform::ClassBuilder<Scoreboard>& c);

private:
    platform::ObjectRef yourimage;
    platform::ComponentRef<platform::Text> text;
    float pongTime = 0.25f;
};

}  // namespace game
