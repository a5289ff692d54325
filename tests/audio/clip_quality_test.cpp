// Every clip the synthesizer makes: loud enough to hear, never past −1 dBFS, starting and ending
// without a click, and the music a quiet loop with no seam. Every clip the scenes name is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "audio/clip_bank.hpp"
#include "audio/limiter.hpp"
#include "audio/synth/sample_rate.hpp"
#include "roster/clip_names.hpp"
#include "test_clips.hpp"

namespace {

using audio::Clip;

const audio::ClipBank& bank() {
    return audio_tests::clips();
}

float smoothstep(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

float rms(std::span<const float> samples) {
    double sum = 0.0;
    for (const float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

float largestStep(std::span<const float> samples) {
    float largest = 0.0f;
    for (std::size_t i = 1; i < samples.size(); ++i)
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    return largest;
}

TEST(Clips, EachIsAudibleAndPeaksAtMostOneDecibelBelowFullScale) {
    for (const Clip& clip : bank().clips()) {
        SCOPED_TRACE(clip.name);
        ASSERT_FALSE(clip.samples.empty());
        const float peak =
            *std::max_element(clip.samples.begin(), clip.samples.end(),
                              [](float a, float b) { return std::abs(a) < std::abs(b); });
        EXPECT_LE(std::abs(peak), audio::SoftLimiter::kCeiling);
        EXPECT_GT(rms(clip.samples), 0.01f);  // about −40 dBFS: clearly there
    }
}

// The shortest attack and release any recipe may use is 2 ms: within that a sample may be no
// larger than full level times the smooth ramp at its place, and the first and last samples are
// exactly 0, so a start or an end never clicks.
TEST(Clips, OneShotsRiseFromAndFallToSilenceWithinTheirRamps) {
    const int ramp = audio::samplesFor(0.002f);
    for (const Clip& clip : bank().clips()) {
        if (clip.seamless) continue;
        SCOPED_TRACE(clip.name);
        const auto n = static_cast<int>(clip.samples.size());
        ASSERT_GT(n, 2 * ramp);
        for (int i = 0; i < ramp; ++i) {
            const float allowed =
                audio::SoftLimiter::kCeiling * smoothstep(float(i + 1) / float(ramp)) + 1e-4f;
            ASSERT_LE(std::abs(clip.samples[i]), allowed) << "sample " << i << " from the start";
            ASSERT_LE(std::abs(clip.samples[n - 1 - i]), allowed)
                << "sample " << i << " from the end";
        }
        EXPECT_EQ(clip.samples.front(), 0.0f);
        EXPECT_EQ(clip.samples.back(), 0.0f);
    }
}

TEST(Music, IsAQuietSeamlessLoopOfTwentyToFortySeconds) {
    const Clip& music = bank().clip(*bank().find("music"));
    ASSERT_TRUE(music.seamless);
    const float seconds = static_cast<float>(music.samples.size()) / audio::kSampleRateF;
    EXPECT_GE(seconds, 20.0f);
    EXPECT_LE(seconds, 40.0f);
    // Under the effects: at most −18 dBFS.
    for (const float s : music.samples) ASSERT_LE(std::abs(s), 0.1259f);

    // The step from the last sample back to the first is no larger than the steps around it,
    // and the sound on both sides of the seam is equally full (nothing fades in or out there).
    const std::size_t n = music.samples.size();
    const std::size_t edge = static_cast<std::size_t>(audio::samplesFor(0.02f));
    const std::span<const float> all(music.samples);
    const float around = std::max(largestStep(all.first(edge)), largestStep(all.last(edge)));
    EXPECT_LE(std::abs(music.samples[0] - music.samples[n - 1]), 1.5f * around);
    const float before = rms(all.last(edge * 5));
    const float after = rms(all.first(edge * 5));
    EXPECT_GT(before, 0.002f);
    EXPECT_GT(after / before, 1.0f / 3.0f);
    EXPECT_LT(after / before, 3.0f);
}

// Every clip name the scene files use, wherever it stands.
void collectClips(const nlohmann::json& node, std::set<std::string>& names) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (key == "clip" && value.is_string()) names.insert(value.get<std::string>());
            collectClips(value, names);
        }
    } else if (node.is_array()) {
        for (const auto& value : node) collectClips(value, names);
    }
}

TEST(Clips, EveryClipTheScenesNameIsMade) {
    std::set<std::string> named;
    for (const auto& entry : std::filesystem::directory_iterator(MIRRORSTEP_SCENE_DIR)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        collectClips(nlohmann::json::parse(in), named);
    }
    ASSERT_FALSE(named.empty());
    for (const std::string& name : named) EXPECT_TRUE(bank().find(name)) << name;
}

// Crossings of zero upwards per second: the pitch of a clip as simple as a hop's.
float upwardCrossingsPerSecond(std::span<const float> s) {
    int crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0.0f && s[i] >= 0.0f);
    return static_cast<float>(crossings) * audio::kSampleRateF / static_cast<float>(s.size());
}

// The guide's tones, by the names the game asks for: each one higher than the one before, and
// softer than the player's own right step, which they must not be taken for.
TEST(Clips, TheHopTonesRiseAlongThePathAndStayUnderTheRightStep) {
    const Clip& step = bank().clip(*bank().find("right_step"));
    const float stepPeak = *std::max_element(step.samples.begin(), step.samples.end());
    float previous = 0.0f;
    for (int k = 0; k < game::clips::kHopTones; ++k) {
        const std::string name = game::clips::hopClip(k);
        SCOPED_TRACE(name);
        const std::optional<audio::ClipId> id = bank().find(name);
        ASSERT_TRUE(id);
        const std::span<const float> samples = bank().samples(*id);
        const float pitch = upwardCrossingsPerSecond(samples);
        EXPECT_GT(pitch, previous * 1.05f);  // at least a pentatonic step (a whole tone is 12%)
        previous = pitch;
        EXPECT_LT(*std::max_element(samples.begin(), samples.end()), 0.5f * stepPeak);
    }
}

}  // namespace
