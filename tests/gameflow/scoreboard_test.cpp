// The score display and the scoreboard on their real classes: the text, the medal by the best,
// the best per level shared by play and revive scenes, the carried "ContScore", and the star
// count left alone by a new best.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "assembly/registration.hpp"
#include "gameflow/score_display.hpp"
#include "gameflow/scoreboard.hpp"
#include "roster/roster.hpp"
#include "support/headless_fixture.hpp"

namespace {

namespace keys = game::keys;

// A scoreboard "Board" of the given class with its medal image and pulsing images, and a score
// display "Display" of the given class.
std::string boardScene(const std::string& board, const std::string& display) {
    // The two class names are spliced in as the behaviours of "Board" and "Display". "MedalImage"
    // starts with the sprite "from-scene", so a test can tell a medal that was left alone from one
    // that was set. The tests look objects up by these names, so a rename here must be followed
    // there.
    return R"({"objects": [
        {"name": "Board", "components": [{"type": "text"}], "behaviours": [{"class": ")" +
           board +
           R"(", "fields": {"bronzeStar": {"sprite": "bronze"}, "silverStar": {"sprite": "silver"},
            "goldStar": {"sprite": "gold"}, "platStar": {"sprite": "platinum"},
            "image": {"object": "PulseRight"}, "image2": {"object": "PulseLeft"}}}]},
        {"name": "MedalImage", "components": [{"type": "image", "sprite": "from-scene"}]},
        {"name": "PulseLeft", "components": [{"type": "image"}]},
        {"name": "PulseRight", "components": [{"type": "image"}]},
        {"name": "Display", "components": [{"type": "text"}], "behaviours": [{"class": ")" +
           display + R"("}]}]})";
}

// Settings belong to the fixture and therefore last from one load to the next, while the score
// counters are static members of the game classes and outlive even this object. A test that
// depends on a counter's start must set it or load a scene that does.
class Boards {
public:
    explicit Boards(float dt = 1.0f / 60.0f) : fixture_(game::gameRegistry(), options(dt)) {}

    // The scene is rewritten under the same name on each call, so one object can enter a scene
    // again or switch classes. Callers assert the result, because the accessors below need a
    // loaded scene.
    bool load(const std::string& board, const std::string& display) {
        fixture_.writeScene("Boards", boardScene(board, display));
        return fixture_.host().loadScene("Boards");
    }
    hosts::HeadlessHost& host() { return fixture_.host(); }
    runtime::Settings& settings() { return fixture_.runtime().settings(); }
    // The lookup result is dereferenced unchecked, so the name must be one of those in boardScene.
    // The text and sprite helpers look the object up anew on each call and so follow a reload.
    runtime::GameObject& object(const char* name) { return *fixture_.runtime().scene().find(name); }
    std::string boardText() { return object("Board").get<runtime::Text>()->text; }
    std::string displayText() { return object("Display").get<runtime::Text>()->text; }
    std::string medal() { return object("MedalImage").get<runtime::Image>()->sprite.name; }

private:
    // Static because the constructor calls it in its initializer list, before fixture_ exists.
    static hosts::HeadlessOptions options(float dt) {
        hosts::HeadlessOptions o;
        o.dt = dt;
        return o;
    }
    testing_support::HeadlessFixture fixture_;
};

// The line break is a carriage return and a line feed, and both count in the comparison: board(5,
// 4) is "Score 5\r\nBest 4".
std::string board(int score, int best) {
    return "Score " + std::to_string(score) + "\r\nBest " + std::to_string(best);
}

struct MedalCase {
    std::int32_t best;
    const char* sprite;
};

// GoogleTest finds this by argument type, so a failing case prints as "best 11: silver" rather
// than as raw bytes.
void PrintTo(const MedalCase& c, std::ostream* os) {
    *os << "best " << c.best << ": " << c.sprite;
}

class Medals : public testing::TestWithParam<MedalCase> {};

TEST_P(Medals, FollowTheStoredBestByTheThresholds) {
    Boards b;
    // The best is stored before the scene loads, so the board meets it as the result of earlier
    // games.
    b.settings().setInt(keys::kHighscoreEasy, GetParam().best);
    ASSERT_TRUE(b.load("ScoreboardManager", "ScoreManager"));
    b.host().step();
    EXPECT_EQ(b.medal(), GetParam().sprite);
    EXPECT_EQ(b.boardText(), board(0, GetParam().best));
}

// The values sit on both sides of each threshold: 10 is still bronze and 11 is silver, 50 and 51
// part silver from gold, 100 and 101 part gold from platinum. A best of 0 keeps the sprite the
// scene came with.
INSTANTIATE_TEST_SUITE_P(Thresholds, Medals,
                         testing::Values(MedalCase{0, "from-scene"}, MedalCase{1, "bronze"},
                                         MedalCase{10, "bronze"}, MedalCase{11, "silver"},
                                         MedalCase{50, "silver"}, MedalCase{51, "gold"},
                                         MedalCase{100, "gold"}, MedalCase{101, "platinum"}),
                         [](const testing::TestParamInfo<MedalCase>& p) {
                             return "best" + std::to_string(p.param.best);
                         });

struct Member {
    const char* board;
    const char* display;
    std::string_view bestKey;
    bool revive;
    // Functions rather than values: each returns a reference to a static counter, so the test can
    // both read and overwrite it knowing only the table row.
    std::int32_t& (*boardScore)();
    std::int32_t& (*displayScore)();
};

void PrintTo(const Member& m, std::ostream* os) {
    *os << m.board << " with " << m.display;
}

// Gives the counters of unrelated classes one common function type, which lets them share a table.
// C::score must be a static std::int32_t.
template <class C>
std::int32_t& counterOf() {
    return C::score;
}

// Each best key occurs twice, once for a play board and once for a revive board, which is how the
// shared best is checked. The play boards all use ScoreManager, while each revive board has a
// display class of its own.
const Member kMembers[] = {
    {"ScoreboardManager", "ScoreManager", keys::kHighscoreEasy, false,
     counterOf<game::ScoreboardManager>, counterOf<game::ScoreManager>},
    {"ScoreboardManager2", "ScoreManager", keys::kHighscoreHard, false,
     counterOf<game::ScoreboardManager2>, counterOf<game::ScoreManager>},
    {"ScoreboardManager3", "ScoreManager", keys::kHighscoreCrazy, false,
     counterOf<game::ScoreboardManager3>, counterOf<game::ScoreManager>},
    {"RScoreboardManager", "RScoreManager", keys::kHighscoreEasy, true,
     counterOf<game::RScoreboardManager>, counterOf<game::RScoreManager>},
    {"RRScoreboardManager2", "RRScoreManager2", keys::kHighscoreHard, true,
     counterOf<game::RRScoreboardManager2>, counterOf<game::RRScoreManager2>},
    {"RRRScoreboardManager3", "RRRScoreManager3", keys::kHighscoreCrazy, true,
     counterOf<game::RRRScoreboardManager3>, counterOf<game::RRRScoreManager3>},
};

class EveryScoreboard : public testing::TestWithParam<Member> {};

TEST_P(EveryScoreboard, KeepsTheLevelsBestAndLeavesTheStarCountAlone) {
    const Member& m = GetParam();
    Boards b;
    b.settings().setInt(m.bestKey, 4);
    b.settings().setInt(keys::kStarsScore, 40);
    b.settings().setInt(keys::kContScore, 4);
    m.boardScore() = 99;  // left over from an earlier scene
    m.displayScore() = 99;
    // The counters are checked before any frame runs, so loading itself has to replace the 99.
    ASSERT_TRUE(b.load(m.board, m.display));
    // Creation: play scenes count from 0, revive scenes from the carried score.
    EXPECT_EQ(m.boardScore(), m.revive ? 4 : 0);
    EXPECT_EQ(m.displayScore(), m.revive ? 4 : 0);

    // A score equal to the best writes nothing at all.
    m.boardScore() = 4;
    // Taken after loading, so only the next three frames are judged. A play board also carries its
    // score in ContScore, but that already holds 4, so the revision must stand still there too.
    const auto revision = b.settings().revision();
    b.host().step(3);
    EXPECT_EQ(b.settings().revision(), revision);
    EXPECT_EQ(b.boardText(), board(4, 4));

    // A greater one is the new best, stored under the level's key; the text shows it a frame on.
    m.boardScore() = 5;
    b.host().step();
    EXPECT_EQ(b.settings().getInt(m.bestKey, 0), 5);
    EXPECT_EQ(b.boardText(), board(5, 4));
    EXPECT_EQ(b.settings().getInt(keys::kStarsScore, 0), 40);
    // Only the play board moves the carried score on to 5; a revive board leaves the 4 it started
    // from.
    EXPECT_EQ(b.settings().getInt(keys::kContScore, 0), m.revive ? 4 : 5);
    EXPECT_EQ(b.medal(), "bronze");
    b.host().step();
    EXPECT_EQ(b.boardText(), board(5, 5));
    for (std::string_view other :
         {keys::kHighscoreEasy, keys::kHighscoreHard, keys::kHighscoreCrazy}) {
        // Asks whether the key exists at all, since a stored 0 would also be a stray write.
        if (other != m.bestKey) {
            EXPECT_FALSE(b.settings().hasInt(other)) << other;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Members, EveryScoreboard, testing::ValuesIn(kMembers),
                         [](const testing::TestParamInfo<Member>& p) {
                             // The board class is unique in each row and can name the test; the
                             // display class is not.
                             return std::string(p.param.board);
                         });

TEST(Scoreboard, PlaySceneCarriesItsScoreInContScoreFromTheFirstFrameOn) {
    Boards b;
    b.settings().setInt(keys::kContScore, 7);  // from a game before this one
    ASSERT_TRUE(b.load("ScoreboardManager2", "ScoreManager"));
    b.host().step();
    // The fallback of -1 tells a missing key from a stored 0, so this proves that the old 7 was
    // overwritten.
    EXPECT_EQ(b.settings().getInt(keys::kContScore, -1), 0);
    for (std::int32_t score : {1, 2, 3}) {
        game::ScoreboardManager2::score = score;
        b.host().step();
        EXPECT_EQ(b.settings().getInt(keys::kContScore, -1), score);
    }
}

TEST(Scoreboard, ReviveSceneEnteredTwiceStartsBothTimesFromTheCarriedScore) {
    Boards b;
    b.settings().setInt(keys::kContScore, 2);
    // First entry: the score starts at 2 over a best of 0, rises to 5 and stores 5 as the best.
    // Second entry: the static counters still hold 5, yet must return to the carried 2, now under
    // a best of 5.
    for (int entry = 0; entry < 2; ++entry) {
        ASSERT_TRUE(b.load("RRRScoreboardManager3", "RRRScoreManager3"));
        b.host().step();
        EXPECT_EQ(b.displayText(), "2");
        EXPECT_EQ(b.boardText(), board(2, entry == 0 ? 0 : 5));  // the best as before this frame
        // Board and display count separately, so both have to be raised.
        game::RRRScoreboardManager3::score += 3;
        game::RRRScoreManager3::score += 3;
        b.host().step();
        EXPECT_EQ(b.displayText(), "5");
    }
    EXPECT_EQ(b.settings().getInt(keys::kContScore, -1), 2);
    EXPECT_EQ(b.settings().getInt(keys::kHighscoreCrazy, -1), 5);
}

TEST(Scoreboard, BothImagesPulseInPhaseWithTheClock) {
    // Half a second a frame is a quarter of the cycle, so the samples fall on the middle, the top,
    // the middle, the bottom and the middle again; the middle is (0.1 + 0.35) / 2 = 0.225.
    Boards b(0.5f);
    ASSERT_TRUE(b.load("ScoreboardManager", "ScoreManager"));
    // Seconds since start 0.5, 1, 1.5, 2, 2.5: a 2 s cycle between 0.1 and 0.35.
    for (float expected : {0.225f, 0.35f, 0.225f, 0.1f, 0.225f}) {
        b.host().step();
        for (const char* image : {"PulseLeft", "PulseRight"}) {
            const runtime::Vec3 s = b.object(image).localScale;
            EXPECT_FLOAT_EQ(s.x, expected) << image;
            EXPECT_EQ(s.y, s.x);
            EXPECT_EQ(s.z, s.x);
        }
    }
}

TEST(Scoreboard, WithoutItsWidgetsItStillKeepsTheBest) {
    testing_support::HeadlessFixture f(game::gameRegistry());
    f.writeScene("Bare",
                 R"({"objects": [{"name": "Board", "behaviours": [{"class": "ScoreboardManager"}]},
                                         {"name": "Display", "behaviours": [{"class": "ScoreManager"}]}]})");
    ASSERT_TRUE(f.host().loadScene("Bare"));
    // Set after loading, because creating a play board puts its counter back to 0.
    game::ScoreboardManager::score = 3;
    f.host().step(2);
    EXPECT_EQ(f.runtime().settings().getInt(keys::kHighscoreEasy, -1), 3);
}

}  // namespace
