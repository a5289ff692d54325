#include "audio/audio_sync.hpp"

#include "runtime/game_object.hpp"

namespace audio {

using Kind = MixerCommand::Kind;

AudioSync::AudioSync(Mixer& mixer, const ClipBank& clips, runtime::Log& log)
    : mixer_(mixer), clips_(clips), log_(log) {}

void AudioSync::post(const MixerCommand& command) {
    if (backlog_.empty() && mixer_.post(command)) return;
    // A mixer that takes nothing for a long while (no device at all) must not make the
    // backlog grow without end: past the limit new commands are dropped.
    if (backlog_.size() < kBacklogLimit) backlog_.push_back(command);
}

void AudioSync::flushBacklog() {
    std::size_t sent = 0;
    while (sent < backlog_.size() && mixer_.post(backlog_[sent])) ++sent;
    backlog_.erase(backlog_.begin(), backlog_.begin() + static_cast<std::ptrdiff_t>(sent));
}

void AudioSync::update(const runtime::Scene& scene, float listenerVolume) {
    flushBacklog();
    if (listenerVolume != listenerVolume_) {
        listenerVolume_ = listenerVolume;
        post({Kind::SetListenerVolume, 0, 0, listenerVolume, false});
    }
    for (auto& [key, seen] : seen_) seen.present = false;
    for (const runtime::GameObject* object : scene.objects()) {
        // A destroyed object is silent from the frame it goes (the music player's copies are).
        if (object->destroyed()) continue;
        if (const runtime::AudioSource* source = object->get<runtime::AudioSource>())
            sync(*object, *source);
    }
    for (auto it = seen_.begin(); it != seen_.end();) {
        if (it->second.present) {
            ++it;
            continue;
        }
        if (it->second.playing && it->second.loop) post({Kind::Stop, it->first, 0, 0.0f, false});
        it = seen_.erase(it);
    }
}

void AudioSync::sync(const runtime::GameObject& object, const runtime::AudioSource& source) {
    const SourceKey key = keyOf(object.id());
    Seen& seen = seen_[key];  // a source seen for the first time counts as never played
    seen.present = true;
    if (source.playCount != seen.playCount && source.playing) {
        const std::optional<ClipId> clip = clips_.find(source.clip);
        if (!clip) {
            reportUnknownClip(object, source.clip);
        } else if (!clips_.ready(*clip)) {
            return;  // still being made (the music, in the first frames): asked again next time
        } else {
            post({Kind::Play, key, *clip, source.volume, source.loop});
        }
    } else if (seen.playing && !source.playing) {
        post({Kind::Stop, key, 0, 0.0f, false});
    } else if (source.volume != seen.volume) {
        post({Kind::SetVolume, key, 0, source.volume, false});
    }
    seen.playCount = source.playCount;
    seen.playing = source.playing;
    seen.loop = source.loop;
    seen.volume = source.volume;
}

void AudioSync::reportUnknownClip(const runtime::GameObject& object, const std::string& clip) {
    if (!reported_.insert(object.name() + '\n' + clip).second) return;
    log_.warning("audio source on object \"" + object.name() + "\": clip \"" + clip +
                 "\" is not a sound the game makes; it stays silent");
}

void AudioSync::pause(bool paused) {
    post({paused ? Kind::Pause : Kind::Resume, 0, 0, 0.0f, false});
}

}  // namespace audio
