// A whole lost-and-revived game on fixture scenes with the real classes: two rounds cleared by
// tapping the expected tiles, the bar running out, the game over, a rewarded video watched to
// the end, and one more round in the revive scene with the score and the difficulty carried.
#include <gtest/gtest.h>

#include <cmath>

#include "assembly/registration.hpp"
#include "flow_scene.hpp"
#include "gameflow/countdown_bar.hpp"
#include "gameflow/game_over_control.hpp"
#include "gameflow/score_display.hpp"
#include "gameflow/scoreboard.hpp"
#include "menu/starscount.hpp"
#include "player/player_piece.hpp"
#include "roster/roster.hpp"
#include "round/guide.hpp"
#include "runtime/ui_layout.hpp"
#include "runtime/vibration.hpp"
#include "support/headless_fixture.hpp"

namespace {

namespace keys = game::keys;
using flow_testing::flowScene;

template <class T>
T* on(runtime::Runtime& runtime, std::string_view object) {
    runtime::GameObject* found = runtime.scene().find(object);
    return found != nullptr ? found->behaviour<T>() : nullptr;
}

// Runs frames until `done` holds; false after `limit` frames.
template <class Done>
bool stepUntil(testing_support::HeadlessFixture& f, Done done, int limit = 20000) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        f.host().step();
    }
    return done();
}

// Waits for the player's turn, taps this round's expected tiles and waits for the hand-back.
template <class Guide, class Piece>
bool clearRound(testing_support::HeadlessFixture& f) {
    Guide* guide = on<Guide>(f.runtime(), game::objects::kGuide);
    Piece* piece = on<Piece>(f.runtime(), game::objects::kPlayerPiece);
    if (guide == nullptr || piece == nullptr) return false;
    if (!stepUntil(f, [&] { return guide->canMove; })) return false;
    const auto length = static_cast<std::size_t>(std::floor(guide->moves123));
    const std::vector<runtime::Vec3> path = guide->arrayList;
    for (std::size_t i = path.size() - length; i < path.size(); ++i) {
        f.tapWorld(path[i]);
        f.host().step(2);
    }
    return !piece->isOver && stepUntil(f, [&] { return !guide->canMove; });
}

TEST(ReviveScenario, TwoRoundsTimeUpRewardedVideoAndARoundMoreInTheReviveScene) {
    game::NewBehaviourScript::m = 0;
    game::RNewBehaviourScript::m = 0;
    testing_support::HeadlessFixture f(game::gameRegistry());
    f.writeScene("SampleScene",
                 flowScene({"NewBehaviourScript", "Character", "CameraPerspective", "TimerEasy",
                            "GameoverManager", "ScoreManager", "ScoreboardManager", "Revive"}));
    f.writeScene("ReviveScene",
                 flowScene({"RNewBehaviourScript", "RCharacter", "RCameraPerspective", "RTimerEasy",
                            "RGameoverManager", "RScoreManager", "RScoreboardManager", ""}));
    auto& settings = f.runtime().settings();
    settings.setInt(keys::kStarsScore, 10);  // stars from earlier games
    ASSERT_TRUE(f.host().loadScene("SampleScene"));

    // Two rounds cleared.
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE((clearRound<game::NewBehaviourScript, game::Character>(f)))
            << "round " << round;
    }
    EXPECT_EQ(game::ScoreManager::score, 2);
    EXPECT_EQ(game::ScoreboardManager::score, 2);

    // The third turn runs out: moves123 is 3.4 now, so the bar takes 6.8 s.
    auto* guide = on<game::NewBehaviourScript>(f.runtime(), game::objects::kGuide);
    auto* bar = on<game::TimerEasy>(f.runtime(), game::objects::kTimer);
    auto* over = on<game::GameoverManager>(f.runtime(), game::objects::kCanvas);
    ASSERT_TRUE(stepUntil(f, [&] { return guide->canMove; }));
    int frames = 0;
    ASSERT_TRUE(stepUntil(f, [&] { return bar->isOver || (++frames, false); }));
    EXPECT_NEAR(frames, 3.4 * 2.0 * 60.0, 2.0);
    f.host().step();
    EXPECT_TRUE(over->gameOver);
    auto& scene = f.runtime().scene();
    EXPECT_TRUE(scene.find("GameOverScreen")->get<runtime::Canvas>()->enabled);
    EXPECT_EQ(scene.find("GameOverSound")->get<runtime::AudioSource>()->playCount, 1);
    EXPECT_EQ(dynamic_cast<runtime::CountingVibration&>(f.runtime().vibration()).count(), 1);
    EXPECT_EQ(settings.getInt(keys::kContScore, -1), 2);
    const float storedMoves = settings.getFloat(keys::kMoves123, 0.0f);
    const float storedDuration = settings.getFloat(keys::kMovementDuration, 0.0f);
    EXPECT_EQ(storedMoves, guide->moves123);
    EXPECT_EQ(storedDuration, guide->hopDuration());

    // The rewarded video, watched to the end in test mode, continues in the revive scene.
    auto& ads = dynamic_cast<runtime::TestAds&>(f.runtime().ads());
    EXPECT_TRUE(ads.testMode());
    runtime::GameObject* reviveButton = scene.find("ReviveButton");
    ASSERT_TRUE(reviveButton->get<runtime::Button>()->interactable);
    f.host().tap(runtime::screenRect(*reviveButton, f.runtime().screenSize())->centre());
    ASSERT_TRUE(stepUntil(
        f, [&] { return f.runtime().sceneName() == "ReviveScene"; }, 10));
    EXPECT_EQ(ads.videosShown(), 1);
    f.host().step();
    auto* reviveGuide = on<game::RNewBehaviourScript>(f.runtime(), game::objects::kGuide);
    ASSERT_NE(reviveGuide, nullptr);
    EXPECT_EQ(game::RScoreManager::score, 2);
    EXPECT_EQ(game::RScoreboardManager::score, 2);
    EXPECT_EQ(reviveGuide->moves123, storedMoves);
    EXPECT_EQ(reviveGuide->hopDuration(), storedDuration);

    // One round more: score 3 and a new best for the level; the stars earned are all kept.
    ASSERT_TRUE((clearRound<game::RNewBehaviourScript, game::RCharacter>(f)));
    f.host().step();
    EXPECT_EQ(game::RScoreManager::score, 3);
    EXPECT_EQ(game::RScoreboardManager::score, 3);
    EXPECT_EQ(settings.getInt(keys::kHighscoreEasy, -1), 3);
    EXPECT_EQ(settings.getInt(keys::kContScore, -1), 2);  // revive scenes never write it
    EXPECT_EQ(settings.getInt(keys::kStarsScore, -1), 13);
    EXPECT_EQ(f.runtime().scene().find("MedalImage")->get<runtime::Image>()->sprite.name, "bronze");
}

}  // namespace
