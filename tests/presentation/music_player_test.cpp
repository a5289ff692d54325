// The background music: one player kept across scene loads, copies that remove themselves, and
// a kept instance that is forgotten once it is gone.
#include <gtest/gtest.h>

#include "assembly/registration.hpp"
#include "presentation/game_music_player.hpp"
#include "support/headless_fixture.hpp"

namespace {

using game::GameMusicPlayer;

// One object that is both the player and the holder of its audio source. Each load of this scene
// brings in another GameMusicPlayer, so a second visit creates the copy that has to remove itself.
const char* kMenu =
    R"({"objects": [{"name": "GameMusic", "components": [{"type": "audio", "loop": true}],
    "behaviours": [{"class": "GameMusicPlayer", "fields": {"clip7": {"clip": "music"},
                                                           "MusicSource7": {"object": "GameMusic"}}}]}]})";

class MusicPlayer : public testing::Test {
protected:
    MusicPlayer() : f(game::gameRegistry()) {
        f.writeScene("Menu", kMenu);
        f.writeScene("Level", R"({"objects": [{"name": "Board"}]})");
    }
    // The step lets the loaded behaviours run a frame before anything is counted. A failed ASSERT
    // here leaves only this helper, and the calling test carries on.
    void visit(const char* scene) {
        ASSERT_TRUE(f.host().loadScene(scene));
        f.host().step();
    }
    int livePlayers() {
        int n = 0;
        for (runtime::Behaviour* b : f.runtime().scene().behaviours()) {
            // The cast gives null for other behaviours, which add 0. A player already marked
            // destroyed adds 0 too, even while it is still listed.
            n += dynamic_cast<GameMusicPlayer*>(b) != nullptr && !b->isDestroyed();
        }
        return n;
    }
    testing_support::HeadlessFixture f;
};

TEST_F(MusicPlayer, OnePlayerPlaysOnAcrossThreeMenuVisits) {
    ASSERT_EQ(GameMusicPlayer::Instance(), nullptr);  // nothing left over from an earlier run
    visit("Menu");
    GameMusicPlayer* kept = GameMusicPlayer::Instance();
    ASSERT_NE(kept, nullptr);
    // Held across the later loads, which is valid only because the object that owns the source is
    // kept.
    const runtime::AudioSource& music = *kept->object().get<runtime::AudioSource>();
    EXPECT_EQ(music.clip, "music");
    EXPECT_EQ(music.playCount, 1);
    EXPECT_TRUE(kept->object().keptAcrossLoads());

    for (const float storedVolume : {1.0f, 0.0f}) {
        SCOPED_TRACE(storedVolume);
        visit("Level");
        EXPECT_EQ(livePlayers(), 1);
        f.runtime().settings().setFloat("volume", storedVolume);
        // 0.5 is neither of the stored volumes, so the check below fails if nobody applies the
        // setting.
        f.runtime().setListenerVolume(0.5f);
        visit("Menu");
        EXPECT_EQ(livePlayers(), 1);
        EXPECT_EQ(GameMusicPlayer::Instance(), kept);
        EXPECT_EQ(music.playCount, 1);                          // not restarted
        EXPECT_EQ(f.runtime().listenerVolume(), storedVolume);  // the copy applied it
    }
}

TEST_F(MusicPlayer, WhenTheKeptPlayerIsGoneTheNextOneIsKept) {
    visit("Menu");
    f.runtime().destroy(GameMusicPlayer::Instance()->object());
    f.host().step();
    EXPECT_EQ(GameMusicPlayer::Instance(), nullptr);
    visit("Menu");
    ASSERT_NE(GameMusicPlayer::Instance(), nullptr);
    EXPECT_TRUE(GameMusicPlayer::Instance()->object().keptAcrossLoads());
    EXPECT_EQ(livePlayers(), 1);
}

TEST(MusicPlayerRun, IsForgottenWhenTheRunEnds) {
    {
        // The inner block destroys the fixture before the last check. A fixture member would
        // outlive the test body.
        testing_support::HeadlessFixture f(game::gameRegistry());
        f.writeScene("Menu", kMenu);
        ASSERT_TRUE(f.host().loadScene("Menu"));
        ASSERT_NE(GameMusicPlayer::Instance(), nullptr);
    }
    EXPECT_EQ(GameMusicPlayer::Instance(), nullptr);
}

}  // namespace
