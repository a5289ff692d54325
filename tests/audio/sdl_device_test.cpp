// The desktop's real sound path, end to end: a behaviour plays a clip, the SDL device's callback
// mixes it and SDL's disk driver writes what a speaker would get. Also: no device at all.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "assembly/registration.hpp"
#include "hosts/desktop/sdl_audio_device.hpp"
#include "presentation/sound.hpp"
#include "support/headless_fixture.hpp"
#include "test_clips.hpp"

namespace {

using hosts::SdlAudioDevice;
using namespace std::chrono_literals;

constexpr std::size_t kBuffer = SdlAudioDevice::kBufferFrames;

const char* kStage = R"({"objects": [
  {"name": "SpaceSound", "components": [{"type": "audio", "clip": "right_step"}],
   "behaviours": [{"class": "AudioScript", "fields": {"clip1": {"clip": "right_step"},
                                                      "MusicSource": {"object": "SpaceSound"}}}]},
  {"name": "Ticks", "components": [{"type": "audio", "clip": "hurry"}]},
  {"name": "SoundButton", "behaviours": [{"class": "Sound"}]}
]})";

const char* kMenu = R"({"objects": [
  {"name": "GameMusic", "components": [{"type": "audio", "clip": "music", "loop": true}],
   "behaviours": [{"class": "GameMusicPlayer", "fields": {"clip7": {"clip": "music"},
                                                          "MusicSource7": {"object": "GameMusic"}}}]}
]})";

// SDL's audio driver for one test, put back afterwards.
class AudioDriver {
public:
    AudioDriver(const char* driver, const std::string& file) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    ~AudioDriver() {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
};

class SdlDevice : public testing::Test {
protected:
    SdlDevice() : f(game::gameRegistry()) {
        f.writeScene("Stage", kStage);
        f.runtime().log().capture();
    }
    std::string diskFile() const { return (f.dir().path() / "speaker.raw").string(); }

    // The first channel of what the disk driver wrote (stereo float frames).
    std::vector<float> written() const {
        std::ifstream in(diskFile(), std::ios::binary);
        std::vector<float> interleaved;
        float frame[SdlAudioDevice::kChannels];
        while (in.read(reinterpret_cast<char*>(frame), sizeof frame))
            interleaved.push_back(frame[0]);
        return interleaved;
    }
    // Waits until the device has mixed this many frames (the disk driver keeps real time).
    static void waitFor(const SdlAudioDevice& device, std::uint64_t frames) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (device.audio().mixer().framesRendered() < frames &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(5ms);
        }
    }
    std::size_t lengthOf(const char* clip) {
        return audio_tests::clips().samples(*audio_tests::clips().find(clip)).size();
    }

    testing_support::HeadlessFixture f;
};

struct Span {
    std::size_t first = 0;
    std::size_t end = 0;  // one past the last sample above the threshold
};

Span soundIn(const std::vector<float>& s, float threshold = 1e-4f) {
    Span span;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (std::abs(s[i]) <= threshold) continue;
        if (span.end == 0) span.first = i;
        span.end = i + 1;
    }
    return span;
}

TEST_F(SdlDevice, AKeyPressPlaysItsClipThroughTheDiskDriverForTheClipsLength) {
    for (const float listener : {1.0f, 0.0f}) {
        SCOPED_TRACE(listener);
        std::filesystem::remove(diskFile());
        const AudioDriver driver("disk", diskFile());
        ASSERT_TRUE(f.host().loadScene("Stage"));
        {
            SdlAudioDevice device(f.runtime(), audio_tests::clips());
            ASSERT_FALSE(device.silent());
            f.runtime().setListenerVolume(listener);
            f.host().pressKey(runtime::Key::Space);
            f.host().step();
            device.update();
            const std::uint64_t playedAt = device.audio().mixer().framesRendered();
            waitFor(device, playedAt + lengthOf("right_step") + 4 * kBuffer);
        }
        const std::vector<float> samples = written();
        const Span heard = soundIn(samples);
        if (listener == 0.0f) {
            EXPECT_EQ(heard.end, 0u) << "sound at listener volume 0";
            continue;
        }
        ASSERT_GT(heard.end, 0u) << "nothing was heard";
        const std::span<const float> clip =
            audio_tests::clips().samples(*audio_tests::clips().find("right_step"));
        const Span inClip = soundIn(std::vector<float>(clip.begin(), clip.end()));
        EXPECT_EQ(heard.end - heard.first, inClip.end - inClip.first);
        EXPECT_EQ((heard.first - inClip.first) % kBuffer, 0u);  // it starts with a buffer
    }
}

// The sound toggle turned off in the middle of the ticks: silent from the callback after the
// frame that turned it off (the one being mixed at that moment may still carry sound).
TEST_F(SdlDevice, SoundOffMidClipIsSilentWithinOneCallback) {
    const AudioDriver driver("disk", diskFile());
    ASSERT_TRUE(f.host().loadScene("Stage"));
    std::uint64_t toggledAt = 0;
    {
        SdlAudioDevice device(f.runtime(), audio_tests::clips());
        f.runtime().scene().find("Ticks")->get<runtime::AudioSource>()->play();
        f.host().step();
        device.update();
        waitFor(device, device.audio().mixer().framesRendered() + 48000 / 2);
        f.runtime().scene().find("SoundButton")->behaviour<game::Sound>()->PlaySound();
        f.host().step();
        device.update();
        toggledAt = device.audio().mixer().framesRendered();
        waitFor(device, toggledAt + 8 * kBuffer);
    }
    EXPECT_EQ(f.runtime().listenerVolume(), 0.0f);
    const std::vector<float> samples = written();
    ASSERT_GE(samples.size(), toggledAt + 8 * kBuffer);
    const Span heard = soundIn(samples);
    EXPECT_LT(heard.first, toggledAt);  // the ticks were playing
    EXPECT_LE(heard.end, toggledAt + 2 * kBuffer);
}

// As the desktop host makes it: its own clips, the music composed on a worker while the frames
// run, and heard as soon as it is ready.
TEST_F(SdlDevice, TheMusicComposedOnItsWorkerStartsOnceReady) {
    f.writeScene("Menu", kMenu);
    const AudioDriver driver("disk", diskFile());
    ASSERT_TRUE(f.host().loadScene("Menu"));
    {
        SdlAudioDevice device(f.runtime());
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!device.audio().musicReady() && std::chrono::steady_clock::now() < deadline) {
            f.host().step();
            device.update();
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(device.audio().musicReady());
        f.host().step();
        device.update();
        waitFor(device, device.audio().mixer().framesRendered() + 8 * kBuffer);
    }
    EXPECT_GT(soundIn(written()).end, 0u);
}

TEST_F(SdlDevice, WithoutADeviceItRunsSilentWithOneWarning) {
    const AudioDriver driver("no_such_driver", diskFile());
    ASSERT_TRUE(f.host().loadScene("Stage"));
    SdlAudioDevice device(f.runtime(), audio_tests::clips());
    EXPECT_TRUE(device.silent());
    f.host().pressKey(runtime::Key::Space);
    for (int i = 0; i < 3; ++i) {
        f.host().step();
        device.update();
    }
    waitFor(device, 4 * kBuffer);
    EXPECT_GE(device.audio().mixer().framesRendered(), 4 * kBuffer);  // the dummy driver pulls
    std::size_t warnings = 0;
    for (const runtime::LogEntry& entry : f.runtime().log().captured())
        warnings += entry.level == runtime::LogLevel::Warning;
    EXPECT_EQ(warnings, 1u);
}

// ALSA speaks for itself on the standard error stream when there is no sound card (eight lines
// of it on a machine without one); the player is told once, by the log. Where a card is there,
// ALSA opens and there is nothing to say either way.
TEST_F(SdlDevice, AlsaAddsNothingOfItsOwnToTheStandardErrorStream) {
    const AudioDriver driver("alsa", diskFile());
    ASSERT_TRUE(f.host().loadScene("Stage"));
    testing::internal::CaptureStderr();
    {
        SdlAudioDevice device(f.runtime(), audio_tests::clips());
        f.host().step();
        device.update();
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("ALSA lib"), std::string::npos) << said;
}

}  // namespace
