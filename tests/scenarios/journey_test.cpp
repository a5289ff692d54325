// Whole games on the real scene files, played by the autoplayer through the real input path.
#include <gtest/gtest.h>

#include "gameflow/score_display.hpp"
#include "menu/starscount.hpp"
#include "roster/roster.hpp"
#include "round/guide.hpp"
#include "scenarios/game_fixture.hpp"

namespace {

using game::bot::After;
using game::bot::Autoplayer;
using game::bot::BotOptions;
using game::bot::Level;
using game::bot::Miss;
namespace keys = game::keys;

BotOptions bot(int rounds, After after, Level level = Level::Easy, int games = 1) {
    BotOptions o;
    o.level = level;
    o.rounds = rounds;
    o.after = after;
    o.games = games;
    return o;
}

TEST(Journey, EasyGameOverThenRewardedVideoContinuesInTheReviveScene) {
    scenarios::GameFixture game;
    ASSERT_TRUE(game.host().loadScene("Menu"));
    Autoplayer first(bot(3, After::Revive));
    game.play(first, [&] { return game.runtime().sceneName() == "ReviveScene"; });
    ASSERT_EQ(game.runtime().sceneName(), "ReviveScene");
    EXPECT_EQ(first.roundsCleared(), 3);
    EXPECT_EQ(first.lastGameOver(), "wrong-tile");

    // What the play scene left for the revive scene: the score and the difficulty after three
    // advances.
    auto& settings = game.runtime().settings();
    EXPECT_EQ(settings.getInt(keys::kContScore, -1), 3);
    EXPECT_EQ(settings.getInt(keys::kHighscoreEasy, -1), 3);
    float moves = 3.0f;
    float duration = 1.4f;
    for (int i = 0; i < 3; ++i) {
        moves = moves + 0.2f;
        duration = std::max(duration - 0.05f, 1.1f);
    }
    EXPECT_EQ(settings.getFloat(keys::kMoves123, 0), moves);
    EXPECT_EQ(settings.getFloat(keys::kMovementDuration, 0), duration);
    EXPECT_EQ(game.ads().videosShown(), 1);

    game.host().step(2);
    auto* guide = game.runtime().scene().find("Sphere")->behaviour<game::RNewBehaviourScript>();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->moves123, moves);
    EXPECT_EQ(guide->hopDuration(), duration);
    EXPECT_EQ(game::RScoreManager::score, 3);

    // One round more in the revive scene, then back to the menu.
    Autoplayer second(bot(1, After::Menu, Level::Easy, 2));
    game.play(second, [&] { return game.runtime().sceneName() == "Menu"; });
    ASSERT_EQ(game.runtime().sceneName(), "Menu");
    EXPECT_EQ(second.lastScore(), 4);
    EXPECT_EQ(settings.getInt(keys::kHighscoreEasy, -1), 4);
    EXPECT_EQ(settings.getInt(keys::kStarsScore, -1), 4);
    EXPECT_EQ(settings.getInt(keys::kContScore, -1), 3);  // revive scenes never write it
    EXPECT_EQ(game.runtime().log().count(runtime::LogLevel::Info, "menu"), 1u);
}

TEST(Journey, VideoSkippedOrFailedKeepsTheGameOverScreen) {
    struct Case {
        runtime::ShowResult result;
        runtime::LogLevel level;
        const char* message;
    };
    for (const Case c :
         {Case{runtime::ShowResult::Skipped, runtime::LogLevel::Warning,
               "The player skipped the video - DO NOT REWARD!"},
          Case{runtime::ShowResult::Failed, runtime::LogLevel::Error, "Video failed to show"}}) {
        hosts::HeadlessOptions options;
        options.ads.result = c.result;
        scenarios::GameFixture game(options);
        ASSERT_TRUE(game.host().loadScene("Menu"));
        Autoplayer player(bot(1, After::Revive));
        EXPECT_EQ(game.playToEnd(player), Autoplayer::Status::Quit);
        EXPECT_EQ(game.runtime().sceneName(), "SampleScene");
        EXPECT_EQ(game.runtime().log().count(c.level, c.message), 1u);
        EXPECT_EQ(game.runtime().settings().getInt(keys::kContScore, -1), 1);
    }
}

TEST(Journey, RestartStartsAFreshGameAndKeepsTheBest) {
    scenarios::GameFixture game;
    ASSERT_TRUE(game.host().loadScene("Menu"));
    Autoplayer player(bot(2, After::Restart, Level::Easy, 2));
    EXPECT_EQ(game.playToEnd(player), Autoplayer::Status::Quit);
    EXPECT_EQ(player.roundsCleared(), 4);
    EXPECT_EQ(game.runtime().sceneName(), "SampleScene");
    EXPECT_EQ(game::ScoreManager::score, 2);  // the second game counted from 0 again
    EXPECT_EQ(game.runtime().settings().getInt(keys::kHighscoreEasy, -1), 2);
    EXPECT_EQ(game.runtime().settings().getInt(keys::kStarsScore, -1), 4);
}

TEST(Journey, FiftyStarsOverSeveralGamesUnlockTheHardLevel) {
    scenarios::GameFixture game;
    ASSERT_TRUE(game.host().loadScene("Menu"));
    Autoplayer locked(bot(1, After::Quit, Level::Hard));
    EXPECT_EQ(game.playToEnd(locked), Autoplayer::Status::NotEnoughStars);
    EXPECT_EQ(locked.message(), "the hard level is locked: 0 stars, 50 needed");

    // Five games of ten rounds, each back to the menu; the stars survive every menu visit.
    Autoplayer earner(bot(10, After::Menu, Level::Easy, 6));
    game.play(earner,
              [&] { return earner.roundsCleared() == 50 && game.runtime().sceneName() == "Menu"; });
    ASSERT_EQ(earner.roundsCleared(), 50);
    game.host().step(3);
    EXPECT_EQ(game::starscount::score, 50);
    EXPECT_EQ(game.runtime().settings().getInt(keys::kStarsScore, -1), 50);

    // The stars are still there after the program starts again.
    game.restartProgram();
    ASSERT_TRUE(game.host().loadScene("Menu"));
    Autoplayer unlocker(bot(1, After::Quit, Level::Hard));
    EXPECT_EQ(game.playToEnd(unlocker), Autoplayer::Status::Quit);
    EXPECT_EQ(unlocker.roundsCleared(), 1);
    EXPECT_EQ(game.runtime().settings().getInt(keys::kUnlocked, -1), 0);
    EXPECT_EQ(game.runtime().settings().getInt(keys::kStarsScore, -1),
              1);  // 50 spent, one earned on hard
    EXPECT_EQ(game.runtime().settings().getInt(keys::kHighscoreHard, -1), 1);
}

TEST(Journey, WaitingOutTheBarEndsTheGameByTime) {
    scenarios::GameFixture game;
    ASSERT_TRUE(game.host().loadScene("Menu"));
    BotOptions options = bot(1, After::Quit, Level::Easy);
    options.miss = Miss::Wait;
    Autoplayer player(options);
    EXPECT_EQ(game.playToEnd(player), Autoplayer::Status::Quit);
    EXPECT_EQ(player.lastGameOver(), "time");
    EXPECT_EQ(player.roundsCleared(), 1);
}

// Late in a long game a round's demonstration alone lasts longer than the autoplayer's three
// minutes of patience, and so does its countdown bar: both end by themselves, so neither is
// being stuck. A revive scene continues from the stored difficulty; stored at 130 tiles of 2 s
// each, the demonstration takes over four minutes and the bar as long.
TEST(Journey, ADemonstrationOrABarLongerThanThreeMinutesIsNoReasonToGiveUp) {
    for (const Miss miss : {Miss::WrongTile, Miss::Wait}) {
        SCOPED_TRACE(miss == Miss::Wait ? "waiting out the bar" : "a wrong tile");
        scenarios::GameFixture game;
        ASSERT_TRUE(game.host().loadScene("Menu"));
        Autoplayer first(bot(1, After::Revive));
        game.play(first, [&] { return game.runtime().sceneName() == "ReviveScene"; });
        ASSERT_EQ(game.runtime().sceneName(), "ReviveScene");
        game.runtime().settings().setFloat(keys::kMoves123, 130.0f);
        game.runtime().settings().setFloat(keys::kMovementDuration, 1.5f);

        BotOptions options = bot(1, After::Quit);
        options.miss = miss;
        Autoplayer second(options);
        EXPECT_EQ(game.playToEnd(second), Autoplayer::Status::Quit) << second.message();
        EXPECT_EQ(second.roundsCleared(), 1);
        EXPECT_EQ(second.lastGameOver(), miss == Miss::Wait ? "time" : "wrong-tile");
    }
}

}  // namespace
