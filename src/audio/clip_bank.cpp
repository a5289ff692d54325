#include "audio/clip_bank.hpp"

#include <algorithm>
#include <cmath>
#include <span>

#include "audio/effect_recipes.hpp"
#include "audio/music.hpp"
#include "audio/synth/filters.hpp"
#include "audio/synth/sample_rate.hpp"

namespace audio {

namespace {

// A little silence after the last release, so the low-pass has settled when the clip ends.
constexpr float kTail = 0.01f;

// The low-pass only tends to silence (its last samples are tiny, or a denormal it cannot leave):
// its ringing over the tail is faded along a smooth ramp whose last gain is 0, so every effect
// ends on exactly 0.
void fadeTail(std::span<float> samples, std::size_t tail) {
    tail = std::min(tail, samples.size());
    if (tail == 0) return;
    const std::span<float> end = samples.last(tail);
    const float steps = static_cast<float>(std::max<std::size_t>(tail - 1, 1));
    for (std::size_t i = 0; i < tail; ++i) {
        const float x = static_cast<float>(tail - 1 - i) / steps;  // 1 at the tail's start, 0 last
        end[i] *= x * x * (3.0f - 2.0f * x);
    }
    end.back() = 0.0f;  // not -0.0
}

Clip makeEffect(const EffectRecipe& recipe) {
    float end = 0.0f;
    for (const Tone& tone : recipe.tones) end = std::max(end, tone.start + tone.length);
    Clip clip{std::string(recipe.name),
              std::vector<float>(static_cast<std::size_t>(samplesFor(end + kTail)), 0.0f), false};
    for (const Tone& tone : recipe.tones) addTone(clip.samples, tone);
    // Two poles: 12 dB an octave, enough to keep a thud's noise from hissing.
    lowPass(clip.samples, recipe.lowPassHz);
    lowPass(clip.samples, recipe.lowPassHz);
    fadeTail(clip.samples, static_cast<std::size_t>(samplesFor(kTail)));
    normalise(clip.samples, std::pow(10.0f, recipe.peakDb / 20.0f));
    return clip;
}

}  // namespace

ClipBank::ClipBank(MusicMaking making) {
    for (const EffectRecipe& recipe : effectRecipes()) clips_.push_back(makeEffect(recipe));
    musicId_ = static_cast<ClipId>(clips_.size());
    clips_.push_back(Clip{"music", {}, true});
    composer_ = std::make_unique<MusicComposer>();
    switch (making) {
        case MusicMaking::AtOnce:
            while (!composeStep()) {
            }
            break;
        case MusicMaking::OnWorker:
            worker_ = std::thread([this] {
                while (!stopWorker_.load(std::memory_order_relaxed) && !composeStep()) {
                }
            });
            break;
        case MusicMaking::InSteps:
            inSteps_ = true;
            break;
    }
}

ClipBank::~ClipBank() {
    stopWorker_.store(true, std::memory_order_relaxed);
    if (worker_.joinable()) worker_.join();
}

bool ClipBank::makeMusicStep() {
    if (inSteps_ && composer_ != nullptr) return composeStep();
    return musicReady_.load(std::memory_order_acquire);
}

bool ClipBank::composeStep() {
    if (!composer_->step()) return false;
    clips_[musicId_].samples = composer_->take();
    composer_.reset();
    musicReady_.store(true, std::memory_order_release);
    return true;
}

std::optional<ClipId> ClipBank::find(std::string_view name) const {
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name == name) return static_cast<ClipId>(i);
    }
    return std::nullopt;
}

}  // namespace audio
