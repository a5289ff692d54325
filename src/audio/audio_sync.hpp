// The link from the scene to the mixer. After every frame (and once more just before a scene is
// replaced) it reads each audio source the scene holds and posts what changed: a raised play
// count is a new play (from the start), playing turning false is a stop, a changed volume is a
// volume change, a changed listener volume is the sound toggle. A source that is gone stops if it
// was looping; a one-shot plays on to its end, so a click that loads the next scene is heard.
// Runs on the frame loop's thread only.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "audio/clip_bank.hpp"
#include "audio/mixer.hpp"
#include "runtime/log.hpp"
#include "runtime/scene.hpp"

namespace audio {

class AudioSync {
public:
    AudioSync(Mixer& mixer, const ClipBank& clips, runtime::Log& log);

    void update(const runtime::Scene& scene, float listenerVolume);
    void pause(bool paused);

    // The key the mixer knows an object's audio source by.
    static SourceKey keyOf(runtime::ObjectId id) {
        return (static_cast<SourceKey>(id.generation) << 32) | id.index;
    }

private:
    static constexpr std::size_t kBacklogLimit = 4096;

    struct Seen {
        int playCount = 0;
        bool playing = false;
        bool loop = false;
        float volume = 1.0f;
        bool present = false;
    };

    void post(const MixerCommand& command);
    void flushBacklog();
    void sync(const runtime::GameObject& object, const runtime::AudioSource& source);
    void reportUnknownClip(const runtime::GameObject& object, const std::string& clip);

    Mixer& mixer_;
    const ClipBank& clips_;
    runtime::Log& log_;
    std::unordered_map<SourceKey, Seen> seen_;
    std::vector<MixerCommand> backlog_;  // posted while the queue was full, in order
    std::unordered_set<std::string> reported_;
    float listenerVolume_ = 1.0f;
};

}  // namespace audio
