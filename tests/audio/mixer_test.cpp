// The mixer on its own: plays start in the next buffer, ten loud sources stay below full scale,
// stops, the sound toggle and pauses ramp instead of clicking, loops run on, one-shots end; the
// page's two buses sum to the ordinary render and keep their own clocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "allocation_count.hpp"
#include "audio/clip_bank.hpp"
#include "audio/limiter.hpp"
#include "audio/mixer.hpp"
#include "test_clips.hpp"

namespace {

using audio::Mixer;
using audio::MixerCommand;
using Kind = MixerCommand::Kind;

constexpr int kBuffer = 512;

const audio::ClipBank& bank() {
    return audio_tests::clips();
}

audio::ClipId clipNamed(const char* name) {
    return *bank().find(name);
}

std::size_t lengthOf(const char* name) {
    return bank().samples(clipNamed(name)).size();
}

class MixerTest : public testing::Test {
protected:
    Mixer mixer{bank()};

    // Renders `frames` mono frames in device-sized buffers.
    std::vector<float> render(std::size_t frames) {
        std::vector<float> out(frames);
        for (std::size_t done = 0; done < frames; done += kBuffer) {
            const int n = static_cast<int>(std::min<std::size_t>(kBuffer, frames - done));
            mixer.render(out.data() + done, n, 1);
        }
        return out;
    }
    void play(audio::SourceKey key, const char* clip, bool loop = false, float volume = 1.0f) {
        ASSERT_TRUE(mixer.post({Kind::Play, key, clipNamed(clip), volume, loop}));
    }
    void post(Kind kind, audio::SourceKey key = 0, float volume = 0.0f) {
        ASSERT_TRUE(mixer.post({kind, key, 0, volume, false}));
    }
};

float peak(std::span<const float> s) {
    float p = 0.0f;
    for (const float x : s) p = std::max(p, std::abs(x));
    return p;
}

float largestStep(std::span<const float> s) {
    float largest = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i)
        largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    return largest;
}

// Index one past the last sample louder than a whisper.
std::size_t soundEnd(std::span<const float> s) {
    for (std::size_t i = s.size(); i > 0; --i) {
        if (std::abs(s[i - 1]) > 1e-4f) return i;
    }
    return 0;
}

TEST_F(MixerTest, AClipPostedBeforeABufferStartsInThatBuffer) {
    EXPECT_EQ(peak(render(kBuffer)), 0.0f);
    play(1, "right_step");
    const std::vector<float> next = render(kBuffer);
    // Within the first 2 ms of the buffer the attack is well under way.
    EXPECT_GT(peak(std::span(next).first(96)), 0.05f);
    EXPECT_EQ(mixer.framesRendered(), 2u * kBuffer);
}

TEST_F(MixerTest, TenLoudSourcesAtOnceNeverPassTheCeiling) {
    const char* loudest[] = {"round_clear", "unlocked", "game_over", "play", "right_step"};
    audio::SourceKey key = 1;
    for (int copy = 0; copy < 2; ++copy) {
        for (const char* clip : loudest) play(key++, clip, true);
    }
    const std::vector<float> out = render(48000 * 2);
    EXPECT_LE(peak(out), audio::SoftLimiter::kCeiling);
    EXPECT_GT(peak(out), 0.5f);  // limited, not silenced
}

TEST_F(MixerTest, AOneShotEndsAfterItsLengthAndALoopRunsOn) {
    play(1, "click");
    play(2, "chime", true);
    const std::size_t chime = lengthOf("chime");
    render(chime + 2 * kBuffer);
    EXPECT_EQ(mixer.activeVoices(), 1);  // the click is done, the looping chime goes on
    EXPECT_GT(peak(render(chime)), 0.1f);
}

TEST_F(MixerTest, OneShotPlaysExactlyItsClip) {
    play(1, "right_step");
    const std::vector<float> out = render(lengthOf("right_step") + 4 * kBuffer);
    const std::span<const float> clip = bank().samples(clipNamed("right_step"));
    for (std::size_t i = 0; i < clip.size(); ++i) ASSERT_NEAR(out[i], clip[i], 1e-6f) << i;
    EXPECT_EQ(peak(std::span(out).subspan(clip.size())), 0.0f);
}

// Each gain change (a stop, the sound toggle, a pause) fades over 5 ms: silent after it, and no
// step larger than the clip's own.
TEST_F(MixerTest, StopsTheToggleAndPausesFadeWithinOneBuffer) {
    struct Case {
        const char* what;
        Kind off;
    };
    for (const Case c : {Case{"stop", Kind::Stop}, Case{"sound off", Kind::SetListenerVolume},
                         Case{"pause", Kind::Pause}}) {
        SCOPED_TRACE(c.what);
        Mixer m(bank());
        ASSERT_TRUE(m.post({Kind::Play, 7, clipNamed("music"), 1.0f, true}));
        std::vector<float> out(4 * kBuffer);
        m.render(out.data(), kBuffer, 1);
        m.render(out.data() + kBuffer, kBuffer, 1);
        ASSERT_TRUE(m.post({c.off, 7, 0, 0.0f, false}));
        m.render(out.data() + 2 * kBuffer, kBuffer, 1);
        m.render(out.data() + 3 * kBuffer, kBuffer, 1);
        const std::span<const float> all(out);
        EXPECT_GT(peak(all.subspan(kBuffer, kBuffer)), 0.01f);
        EXPECT_EQ(peak(all.subspan(2 * kBuffer + Mixer::kRampFrames)), 0.0f);
        EXPECT_LE(largestStep(all.subspan(2 * kBuffer - 1, kBuffer)),
                  largestStep(all.first(2 * kBuffer)) * 1.2f);
    }
}

TEST_F(MixerTest, APausedMixerHoldsEveryVoiceWhereItWas) {
    play(1, "game_over");
    render(4 * kBuffer);
    post(Kind::Pause);
    render(40 * kBuffer);
    EXPECT_EQ(mixer.activeVoices(), 1);
    post(Kind::Resume);
    const std::vector<float> rest = render(lengthOf("game_over"));
    // About what was left after the first four buffers (and the two half-faded ramps).
    const std::span<const float> clip = bank().samples(clipNamed("game_over"));
    EXPECT_NEAR(static_cast<double>(soundEnd(rest)),
                static_cast<double>(soundEnd(clip) - 5 * kBuffer), static_cast<double>(kBuffer));
}

TEST_F(MixerTest, ANewPlayOfASourceRestartsIt) {
    play(1, "chime");
    render(10 * kBuffer);
    play(1, "chime");
    render(kBuffer);
    EXPECT_EQ(mixer.activeVoices(), 1);  // the old voice faded out in the ramp
    // The new voice plays the whole clip: it still sounds where the clip does, one buffer in.
    const std::vector<float> out = render(lengthOf("chime"));
    const std::span<const float> clip = bank().samples(clipNamed("chime"));
    EXPECT_NEAR(static_cast<double>(soundEnd(out)), static_cast<double>(soundEnd(clip) - kBuffer),
                8.0);
}

TEST_F(MixerTest, VolumeScalesASourceAndTheListenerScalesAll) {
    play(1, "music", true, 0.5f);
    post(Kind::SetListenerVolume, 0, 0.5f);
    render(kBuffer);
    const std::vector<float> out = render(48000);
    const std::span<const float> music = bank().samples(clipNamed("music"));
    EXPECT_NEAR(peak(out), 0.25f * peak(music.subspan(kBuffer, 48000)), 1e-3f);
}

// Volumes out of range (bad scene data, a damaged settings file) are kept to [0, 1].
TEST_F(MixerTest, VolumesOutsideZeroToOneAreKeptInside) {
    struct Case {
        float source, listener, gain;
    };
    const std::span<const float> music = bank().samples(clipNamed("music"));
    for (const Case c : {Case{2.0f, 1.0f, 1.0f}, Case{1.0f, 7.0f, 1.0f}, Case{-1.0f, 1.0f, 0.0f},
                         Case{1.0f, -3.0f, 0.0f}, Case{std::nanf(""), 1.0f, 0.0f},
                         Case{1.0f, std::nanf(""), 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.source << " × " << c.listener);
        Mixer m(bank());
        ASSERT_TRUE(m.post({Kind::SetListenerVolume, 0, 0, c.listener, false}));
        ASSERT_TRUE(m.post({Kind::Play, 1, clipNamed("music"), c.source, true}));
        std::vector<float> out(4 * kBuffer);
        for (int b = 0; b < 4; ++b) m.render(out.data() + b * kBuffer, kBuffer, 1);
        EXPECT_NEAR(peak(out), c.gain * peak(music.first(out.size())), 1e-5f);
    }
}

// The callback's promise: whatever it is told, it takes nothing from the heap.
TEST_F(MixerTest, RenderingAllocatesNothing) {
    std::vector<float> out(2 * kBuffer);
    long allocations = 0;
    for (int i = 0; i < 40; ++i) {
        const auto key = static_cast<audio::SourceKey>(i % 12 + 1);
        play(key, i % 2 == 0 ? "music" : "chime", i % 3 == 0);
        if (i % 5 == 0) post(Kind::Stop, 3);
        if (i == 20) post(Kind::Pause);
        if (i == 25) post(Kind::Resume);
        const audio_tests::AllocationCounter counter;
        mixer.render(out.data(), kBuffer, 2);
        mixer.renderBus(i % 2 == 0 ? audio::Bus::Music : audio::Bus::Effects, out.data(), kBuffer);
        allocations += counter.count();
    }
    EXPECT_EQ(allocations, 0);
}

TEST_F(MixerTest, MoreSourcesThanVoicesTakeTheVoicesNearestTheirEnd) {
    for (int i = 0; i < Mixer::kVoices + 8; ++i)
        play(static_cast<audio::SourceKey>(i + 1), "chime");
    render(kBuffer);
    EXPECT_EQ(mixer.activeVoices(), Mixer::kVoices);
    EXPECT_LE(peak(render(48000)), audio::SoftLimiter::kCeiling);
}

// The page's two buses rendered in step, summed at the listener volume and limited as the
// page does, are the ordinary render: through a pile-up that the limiter must hold, a loop
// stopped and a pause and resume. (The pause comes after the pile-up has died away: a paused
// mixer stops its limiter's clock, the page's limiter runs on.)
TEST(MixerBuses, TheirLimitedSumIsTheOrdinaryRender) {
    Mixer single{bank()};
    Mixer buses{bank()};
    constexpr float kListener = 0.9f;
    const auto both = [&](const MixerCommand& command) {
        ASSERT_TRUE(single.post(command));
        ASSERT_TRUE(buses.post(command));
    };
    both({Kind::SetListenerVolume, 0, 0, kListener, false});
    audio::SoftLimiter limiter;
    std::vector<float> expected(kBuffer), music(kBuffer), effects(kBuffer);
    float largest = 0.0f;
    float loudest = 0.0f;
    for (int b = 0; b < 300; ++b) {
        if (b == 0) both({Kind::Play, 1, clipNamed("music"), 1.0f, true});
        if (b == 4) {
            audio::SourceKey key = 10;
            for (const char* clip :
                 {"round_clear", "unlocked", "game_over", "play", "right_step"}) {
                both({Kind::Play, key++, clipNamed(clip), 1.0f, false});
                both({Kind::Play, key++, clipNamed(clip), 1.0f, false});
            }
        }
        if (b == 200) both({Kind::Pause, 0, 0, 0.0f, false});
        if (b == 210) both({Kind::Resume, 0, 0, 0.0f, false});
        if (b == 220) both({Kind::Play, 2, clipNamed("chime"), 0.8f, false});
        if (b == 250) both({Kind::Stop, 1, 0, 0.0f, false});
        single.render(expected.data(), kBuffer, 1);
        buses.renderBus(audio::Bus::Music, music.data(), kBuffer);
        buses.renderBus(audio::Bus::Effects, effects.data(), kBuffer);
        for (int i = 0; i < kBuffer; ++i) {
            const float sum = limiter.process((music[i] + effects[i]) * kListener);
            largest = std::max(largest, std::abs(sum - expected[i]));
            loudest = std::max(loudest, std::abs(music[i] + effects[i]) * kListener);
        }
    }
    EXPECT_LT(largest, 1e-5f);
    EXPECT_GT(loudest, audio::SoftLimiter::kCeiling);  // the limiter had work to do
}

// Each bus runs on its own clock: the music rendered far ahead does not move the effects on, an
// effect posted after it starts in the effects' next buffer, and each bus holds only its voices.
TEST(MixerBuses, EachBusPlaysOnlyItsVoicesOnItsOwnClock) {
    Mixer buses{bank()};
    ASSERT_TRUE(buses.post({Kind::Play, 1, clipNamed("music"), 1.0f, true}));
    std::vector<float> music(40 * kBuffer);
    buses.renderBus(audio::Bus::Music, music.data(), static_cast<int>(music.size()));
    ASSERT_TRUE(buses.post({Kind::Play, 2, clipNamed("chime"), 1.0f, false}));
    std::vector<float> effects(lengthOf("chime") + kBuffer);
    buses.renderBus(audio::Bus::Effects, effects.data(), static_cast<int>(effects.size()));

    Mixer alone{bank()};
    ASSERT_TRUE(alone.post({Kind::Play, 2, clipNamed("chime"), 1.0f, false}));
    std::vector<float> chime(effects.size());
    alone.render(chime.data(), static_cast<int>(chime.size()), 1);
    float largest = 0.0f;
    for (std::size_t i = 0; i < chime.size(); ++i)
        largest = std::max(largest, std::abs(effects[i] - chime[i]));
    EXPECT_LT(largest, 1e-6f) << "the effects bus is the chime alone, from its first buffer";
    EXPECT_GT(peak(std::span(effects).first(kBuffer * 4)), 0.01f);

    Mixer loop{bank()};
    ASSERT_TRUE(loop.post({Kind::Play, 1, clipNamed("music"), 1.0f, true}));
    std::vector<float> ordinary(music.size());
    loop.render(ordinary.data(), static_cast<int>(ordinary.size()), 1);
    largest = 0.0f;
    for (std::size_t i = 0; i < music.size(); ++i)
        largest = std::max(largest, std::abs(music[i] - ordinary[i]));
    EXPECT_LT(largest, 1e-6f) << "the music bus is the music alone";
}

}  // namespace
