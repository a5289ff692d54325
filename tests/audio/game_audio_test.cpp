// The game's scenes heard through the mixer, without a device: a behaviour's play reaches the
// next buffer, the music runs on through scene loads, a click that loads a scene plays to its
// end, the sound toggle, stops and pauses, and a clip the game does not make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "assembly/registration.hpp"
#include "audio/game_audio.hpp"
#include "gameflow/restart_button.hpp"
#include "presentation/game_music_player.hpp"
#include "runtime/game_object.hpp"
#include "support/headless_fixture.hpp"
#include "test_clips.hpp"

namespace {

constexpr int kBuffer = 512;

// The space key plays a chime; a retry button plays a click and loads the play scene; the menu
// music player keeps its loop across loads.
const char* kStage = R"({"objects": [
  {"name": "SpaceSound", "components": [{"type": "audio", "clip": "chime"}],
   "behaviours": [{"class": "AudioScript", "fields": {"clip1": {"clip": "chime"},
                                                      "MusicSource": {"object": "SpaceSound"}}}]},
  {"name": "GameMusic", "components": [{"type": "audio", "clip": "music", "loop": true}],
   "behaviours": [{"class": "GameMusicPlayer", "fields": {"clip7": {"clip": "music"},
                                                          "MusicSource7": {"object": "GameMusic"}}}]},
  {"name": "RetryButton", "components": [{"type": "audio", "clip": "click"}],
   "behaviours": [{"class": "Restart", "fields": {"MusicSource9": {"object": "RetryButton"}}}]},
  {"name": "Hum", "components": [{"type": "audio", "clip": "hurry", "loop": true}]},
  {"name": "Oddity", "components": [{"type": "audio", "clip": "kazoo"}]}
]})";

float peak(std::span<const float> s) {
    float p = 0.0f;
    for (const float x : s) p = std::max(p, std::abs(x));
    return p;
}

class GameAudioTest : public testing::Test {
protected:
    GameAudioTest() : f(game::gameRegistry()) {
        f.writeScene("Stage", kStage);
        f.writeScene("SampleScene", R"({"objects": [{"name": "Board"}]})");
        f.runtime().log().capture();
        sound.emplace(f.runtime(), audio_tests::clips());
        EXPECT_TRUE(f.host().loadScene("Stage"));
    }
    // One frame, then the audio link, as a host does it.
    void frame() {
        f.host().step();
        sound->update();
    }
    std::vector<float> render(std::size_t frames) {
        std::vector<float> out(frames);
        for (std::size_t done = 0; done < frames; done += kBuffer) {
            const int n = static_cast<int>(std::min<std::size_t>(kBuffer, frames - done));
            sound->render(out.data() + done, n, 1);
        }
        return out;
    }
    runtime::AudioSource& source(const char* object) {
        return *f.runtime().scene().find(object)->get<runtime::AudioSource>();
    }
    std::size_t lengthOf(const char* clip) {
        return sound->clips().samples(*sound->clips().find(clip)).size();
    }
    // Mutes the music so a test hears only the effects.
    void muteMusic() {
        source("GameMusic").volume = 0.0f;
        frame();
        render(kBuffer);
    }

    testing_support::HeadlessFixture f;
    std::optional<audio::GameAudio> sound;
};

TEST_F(GameAudioTest, AKeyPressIsHeardInTheBufferAfterItsFrame) {
    muteMusic();
    EXPECT_EQ(peak(render(kBuffer)), 0.0f);
    f.host().pressKey(runtime::Key::Space);
    frame();
    const std::vector<float> next = render(kBuffer);
    EXPECT_GT(peak(std::span(next).first(240)), 0.05f);
}

TEST_F(GameAudioTest, MusicStartsOnceAndRunsOnThroughSceneLoads) {
    frame();
    const std::vector<float> before = render(4 * kBuffer);
    EXPECT_GT(peak(before), 0.01f);
    // Restart twice (into the play scene and, through the menu's scene, back): the kept player
    // never restarts its loop, so the mixer keeps exactly its one voice.
    for (const char* scene : {"SampleScene", "Stage", "SampleScene"}) {
        SCOPED_TRACE(scene);
        f.runtime().requestSceneLoad(scene);
        frame();
        render(kBuffer);
        EXPECT_EQ(sound->mixer().activeVoices(), 1);
        EXPECT_EQ(source("GameMusic").playCount, 1);
        EXPECT_GT(peak(render(kBuffer)), 0.005f);
    }
}

// The retry button plays its click and loads the play scene in the same frame: the click's
// object is gone before the frame is over, and the click is still heard to its end.
TEST_F(GameAudioTest, AClickThatLoadsASceneIsHeardToItsEnd) {
    muteMusic();
    auto* restart = f.runtime().scene().find("RetryButton")->behaviour<game::Restart>();
    ASSERT_NE(restart, nullptr);
    restart->RestartGame();
    frame();
    ASSERT_EQ(f.runtime().sceneName(), "SampleScene");
    // The whole click, sample for sample, from the start of the next buffer.
    const std::vector<float> out = render(lengthOf("click") + 2 * kBuffer);
    const std::span<const float> click = sound->clips().samples(*sound->clips().find("click"));
    for (std::size_t i = 0; i < click.size(); ++i) ASSERT_NEAR(out[i], click[i], 1e-6f) << i;
    EXPECT_EQ(peak(std::span(out).subspan(click.size())), 0.0f);
}

TEST_F(GameAudioTest, SoundOffSilencesEverythingWithinOneBufferAndOnBringsItBack) {
    frame();
    render(2 * kBuffer);
    f.runtime().setListenerVolume(0.0f);
    frame();
    const std::vector<float> off = render(4 * kBuffer);
    EXPECT_EQ(peak(std::span(off).subspan(audio::Mixer::kRampFrames)), 0.0f);
    f.runtime().setListenerVolume(1.0f);
    frame();
    EXPECT_GT(peak(render(2 * kBuffer)), 0.01f);
}

TEST_F(GameAudioTest, AStoppedOrVanishedLoopFallsSilentAndAPauseHoldsIt) {
    muteMusic();
    source("Hum").play();
    frame();
    EXPECT_GT(peak(render(48000)), 0.05f);  // the ticks come 2–3 times a second

    f.host().stepWith(0.0f);
    sound->pause(true);
    render(kBuffer);
    EXPECT_EQ(peak(render(48000)), 0.0f);
    sound->pause(false);
    EXPECT_GT(peak(render(48000)), 0.05f);

    source("Hum").stop();
    frame();
    render(kBuffer);
    EXPECT_EQ(peak(render(48000)), 0.0f);

    source("Hum").play();
    frame();
    EXPECT_GT(peak(render(48000)), 0.05f);
    f.runtime().destroy(*f.runtime().scene().find("Hum"));
    frame();
    render(kBuffer);
    EXPECT_EQ(peak(render(48000)), 0.0f);
}

TEST_F(GameAudioTest, AClipTheGameDoesNotMakeIsReportedOnceAndStaysSilent) {
    muteMusic();
    for (int i = 0; i < 3; ++i) {
        source("Oddity").play();
        frame();
    }
    EXPECT_EQ(peak(render(4 * kBuffer)), 0.0f);
    EXPECT_EQ(f.runtime().log().count(runtime::LogLevel::Warning,
                                      "audio source on object \"Oddity\": clip \"kazoo\" is not a "
                                      "sound the game makes; it stays silent"),
              1u);
}

}  // namespace
