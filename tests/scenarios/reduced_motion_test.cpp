// Reduced motion changes looks only. The menu sphere rests at the middle of its swing, also when
// the wish is switched on while the menu runs; and whole games played by the autoplayer with and
// without it go through the same states frame by frame: every object's place, turn and
// visibility (but the two looks that move by themselves), every behaviour-visible play value and
// every stored setting.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "bot/autoplayer.hpp"
#include "bot/play_view.hpp"
#include "presentation/floatingsphere.hpp"
#include "presentation/mirror_line_look.hpp"
#include "roster/roster.hpp"
#include "runtime/ui_layout.hpp"
#include "scenarios/game_fixture.hpp"

namespace {

using runtime::Vec3;

hosts::HeadlessOptions withMotion(bool reduced) {
    hosts::HeadlessOptions options;
    options.reducedMotion = reduced;
    return options;
}

// The sphere and the drawn line are what reduced motion holds still; nothing reads them.
bool isMovingLook(const runtime::GameObject& object) {
    for (const runtime::GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (o->behaviour<game::floatingsphere>() != nullptr ||
            o->behaviour<game::MirrorLineLook>() != nullptr) {
            return true;
        }
    }
    return false;
}

// What the rules could read this frame, as text (so a difference shows where it is).
std::string ruleState(runtime::Runtime& rt) {
    std::ostringstream out;
    out << rt.sceneName() << '\n';
    for (const runtime::GameObject* o : rt.scene().objects()) {
        if (isMovingLook(*o)) continue;
        const Vec3 p = o->worldPosition();
        const runtime::Quat q = o->worldRotation();
        out << o->name() << ' ' << o->activeInHierarchy() << ' ' << p.x << ',' << p.y << ',' << p.z
            << ' ' << q.w << ',' << q.x << ',' << q.y << ',' << q.z << '\n';
    }
    if (const auto view = game::bot::readPlayView(rt.scene())) {
        out << "play " << view->canMove << view->touchytouchy << view->timerstop << view->wrongStep
            << view->timeUp << view->gameOver << ' ' << view->moves << ' ' << view->clearMeter
            << ' ' << view->score << ' ' << view->barElapsed << ' ' << view->expected->size()
            << '\n';
    }
    for (const auto& [key, value] : rt.settings().ints()) out << key << '=' << value << '\n';
    for (const auto& [key, value] : rt.settings().floats()) out << key << '=' << value << '\n';
    return out.str();
}

TEST(ReducedMotion, TheMenuSphereRestsAtTheMiddleOfItsSwing) {
    scenarios::GameFixture moving(withMotion(false));
    scenarios::GameFixture still(withMotion(true));
    for (scenarios::GameFixture* game : {&moving, &still})
        ASSERT_TRUE(game->host().loadScene(game::scenes::kMenu));
    const auto sphere = [](scenarios::GameFixture& game) {
        return game.runtime().scene().find("MenuSphere")->worldPosition();
    };
    float movingLow = 1.0f, movingHigh = -1.0f;
    for (int frame = 0; frame < 240; ++frame) {
        moving.host().step();
        still.host().step();
        EXPECT_EQ(sphere(still), Vec3(0.0f)) << "frame " << frame;
        movingLow = std::min(movingLow, sphere(moving).y);
        movingHigh = std::max(movingHigh, sphere(moving).y);
    }
    EXPECT_GT(movingHigh - movingLow, 1.0f) << "without the wish it swings";

    // Switched on while the menu runs (the page's media query), it rests from the next frame.
    moving.host().session().setReducedMotion(true);
    moving.host().step();
    EXPECT_EQ(sphere(moving), Vec3(0.0f));
    moving.host().session().setReducedMotion(false);
    moving.host().step();
    EXPECT_NE(sphere(moving), Vec3(0.0f));
}

// Where a panel stands on the screen and how much of it shows (its first picture's alpha).
struct PanelLook {
    runtime::Vec2 at;
    float alpha;
};
const runtime::Image* firstImage(const runtime::GameObject& object) {
    if (const auto* image = object.get<runtime::Image>()) return image;
    for (const runtime::GameObject* child : object.children()) {
        if (const runtime::Image* found = firstImage(*child)) return found;
    }
    return nullptr;
}
std::optional<PanelLook> panelLook(runtime::Runtime& rt, const char* name) {
    const runtime::GameObject* panel = rt.scene().find(name);
    if (panel == nullptr || !runtime::shownOnScreen(*panel)) return std::nullopt;
    const auto rect = runtime::screenRect(*panel, rt.screenSize());
    const runtime::Image* image = firstImage(*panel);
    if (!rect || image == nullptr) return std::nullopt;
    return PanelLook{rect->min, image->colour.a};
}

// Each panel that slides as it comes in only fades under reduced motion, where it stands.
TEST(ReducedMotion, PanelsFadeInWhereTheyStand) {
    struct Case {
        const char* button;  // on the menu; nullptr: a game over by a wrong tile
        const char* panel;
    };
    for (const Case& c : {Case{"TutorialButton", "TutorialCard"}, Case{"ResetButton", "ResetPanel"},
                          Case{nullptr, "GameOverCard"}}) {
        SCOPED_TRACE(c.panel);
        scenarios::GameFixture::resetClassWideValues();
        scenarios::GameFixture game(withMotion(true));
        ASSERT_TRUE(game.host().loadScene(game::scenes::kMenu));
        game.host().step();
        if (c.button != nullptr) {
            const auto rect = runtime::screenRect(*game.runtime().scene().find(c.button),
                                                  game.runtime().screenSize());
            ASSERT_TRUE(rect);
            game.host().tap(rect->centre());
        } else {
            game::bot::Autoplayer bot({.rounds = 0});
            game.play(
                bot, [&] { return panelLook(game.runtime(), c.panel).has_value(); }, 60 * 60);
        }
        std::vector<PanelLook> seen;
        for (int frame = 0; frame < 40; ++frame) {
            game.host().step();
            if (const auto look = panelLook(game.runtime(), c.panel)) seen.push_back(*look);
        }
        ASSERT_GT(seen.size(), 20u);
        for (const PanelLook& look : seen) EXPECT_EQ(look.at, seen.back().at);
        EXPECT_LT(seen.front().alpha, 0.5f * seen.back().alpha) << "it fades in";
    }
}

// A refused unlock shakes its button with random turns; under reduced motion the button stands
// still, and the same random numbers are drawn (the game's generator runs on as ever).
TEST(ReducedMotion, ARefusedUnlockStandsStillAndDrawsTheSameRandomNumbers) {
    float next[2] = {};
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced" : "moving");
        scenarios::GameFixture::resetClassWideValues();
        scenarios::GameFixture game(withMotion(reduced));
        ASSERT_TRUE(game.host().loadScene(game::scenes::kMenu));
        game.host().step();
        runtime::GameObject& button = *game.runtime().scene().find("UnlockHardButton");
        const runtime::Quat rest = button.worldRotation();
        const auto rect = runtime::screenRect(button, game.runtime().screenSize());
        ASSERT_TRUE(rect);
        game.host().tap(rect->centre());
        bool turned = false;
        for (int frame = 0; frame < 30; ++frame) {
            game.host().step();
            turned = turned || button.worldRotation() != rest;
        }
        EXPECT_EQ(turned, !reduced);
        next[reduced ? 1 : 0] = game.runtime().random().value();
    }
    EXPECT_EQ(next[0], next[1]);
}

struct Script {
    const char* name;
    game::bot::BotOptions options;
};

TEST(ReducedMotion, GamesGoThroughTheSameRuleStatesWithAndWithoutIt) {
    const Script scripts[] = {
        // round clears with confetti, a wrong tile, the game-over panel, a revive and a restart
        {"revive then restart",
         {.level = game::bot::Level::Easy, .rounds = 3, .after = game::bot::After::Revive}},
        {"time runs out, back to the menu",
         {.level = game::bot::Level::Easy,
          .rounds = 2,
          .miss = game::bot::Miss::Wait,
          .after = game::bot::After::Menu,
          .games = 2}},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.name);
        std::vector<std::string> traces[2];
        for (const bool reduced : {false, true}) {
            scenarios::GameFixture::resetClassWideValues();
            scenarios::GameFixture game(withMotion(reduced));
            ASSERT_TRUE(game.host().loadScene(game::scenes::kMenu));
            game.host().step();
            game::bot::Autoplayer bot(script.options);
            std::vector<std::string>& trace = traces[reduced ? 1 : 0];
            const auto status = game.play(bot, [&] {
                trace.push_back(ruleState(game.runtime()));
                return false;
            });
            EXPECT_EQ(status, game::bot::Autoplayer::Status::Quit) << bot.message();
        }
        ASSERT_EQ(traces[0].size(), traces[1].size());
        ASSERT_GT(traces[0].size(), 600u);
        for (std::size_t i = 0; i < traces[0].size(); ++i)
            ASSERT_EQ(traces[0][i], traces[1][i]) << "first differs at frame " << i;
    }
}

}  // namespace
