// Every sound the scenes name, made by our own synthesizer when the bank is built: the short
// effects from their recipes and the music loop from its composer. Clips are mono 48 kHz float
// and never change once made, so the mixer reads them from the audio thread without a lock.
//
//   audio::ClipBank clips(audio::MusicMaking::OnWorker);  // the effects now, the music soon
//   std::optional<audio::ClipId> id = clips.find("right_step");
//   if (clips.ready(*id)) ...                              // play it
//
// The effects take under 20 ms; the music loop about 100 ms of one core, so a host makes
// it on a worker thread or, without threads (the web), a step per frame through makeMusicStep().
// A clip is published once complete; ready() tells the frame loop when it may be played.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace audio {

using ClipId = std::uint32_t;

struct Clip {
    std::string name;
    std::vector<float> samples;
    bool seamless = false;  // made to loop: the last sample runs on into the first
};

enum class MusicMaking {
    AtOnce,    // in the constructor (tests, tools)
    OnWorker,  // on a thread of the bank's own
    InSteps,   // a step at each makeMusicStep() call
};

class MusicComposer;

class ClipBank {
public:
    explicit ClipBank(MusicMaking making = MusicMaking::AtOnce);
    ~ClipBank();
    ClipBank(const ClipBank&) = delete;
    ClipBank& operator=(const ClipBank&) = delete;

    // Whether a clip's samples are made (any thread).
    bool ready(ClipId id) const {
        return id != musicId_ || musicReady_.load(std::memory_order_acquire);
    }
    // One more step of the music when it is made in steps (nothing when it is made otherwise);
    // true once it is ready. Frame loop only.
    bool makeMusicStep();

    // The clip of this name, or nothing for a name the synthesizer does not make.
    std::optional<ClipId> find(std::string_view name) const;
    // A clip's samples may be read once ready() says so.
    const Clip& clip(ClipId id) const { return clips_[id]; }
    std::span<const float> samples(ClipId id) const { return clips_[id].samples; }
    std::size_t size() const { return clips_.size(); }
    const std::vector<Clip>& clips() const { return clips_; }

private:
    bool composeStep();

    std::vector<Clip> clips_;
    ClipId musicId_ = 0;
    std::atomic<bool> musicReady_{false};
    std::unique_ptr<MusicComposer> composer_;
    bool inSteps_ = false;
    std::atomic<bool> stopWorker_{false};
    std::thread worker_;
};

}  // namespace audio
