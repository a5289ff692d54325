#include "hosts/web/web_audio_output.hpp"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>

#include "audio/synth/sample_rate.hpp"
#include "hosts/web/page_bridge.hpp"

namespace {

hosts::web::WebAudioOutput* output = nullptr;

// clang-format off
// The page (web/app.js) owns the audio graph and the way samples reach it; it asks for them here.
EM_JS(void, ms_audio_connect, (float* buffer, int frames, int sampleRate), {
    if (!Module.mirrorstepOnSound) return;
    Module.mirrorstepOnSound({
        frames: frames,
        render: function (n) {
            Module._mirrorstep_audio_render(n);
            // A fresh heap view each time: memory growth replaces the old one.
            return HEAPF32.subarray(buffer >> 2, (buffer >> 2) + n);
        },
        // One bus (0 the music, 1 the effects), without the listener volume and the limiter.
        renderBus: function (bus, n) {
            Module._mirrorstep_audio_render_bus(bus, n);
            return HEAPF32.subarray(buffer >> 2, (buffer >> 2) + n);
        },
    }, sampleRate);
});
// Tops up the page's queue after a frame; answers how many blocks of music were played as
// silence so far.
EM_JS(int, ms_audio_top_up, (), {
    return Module.mirrorstepTopUpSound ? Module.mirrorstepTopUpSound(true) : 0;
});
EM_JS(void, ms_audio_volume, (float volume), {
    if (Module.mirrorstepSoundVolume) Module.mirrorstepSoundVolume(volume);
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void mirrorstep_audio_render(int frames) {
    if (output != nullptr) output->render(frames);
}

extern "C" EMSCRIPTEN_KEEPALIVE void mirrorstep_audio_render_bus(int bus, int frames) {
    if (output != nullptr)
        output->renderBus(bus == 0 ? audio::Bus::Music : audio::Bus::Effects, frames);
}

namespace hosts::web {

WebAudioOutput::WebAudioOutput(runtime::Runtime& runtime)
    : runtime_(runtime), audio_(runtime, clips_) {
    output = this;
    ms_audio_connect(buffer_.data(), kBufferFrames, audio::kSampleRate);
}

WebAudioOutput::~WebAudioOutput() {
    output = nullptr;
}

void WebAudioOutput::update() {
    audio_.update();
    // The worklet applies the sound toggle to both buses as it plays them, not as they are mixed.
    if (const float volume = runtime_.listenerVolume(); volume != volume_) {
        volume_ = volume;
        ms_audio_volume(volume);
    }
    if (const int underruns = ms_audio_top_up(); underruns != underruns_) {
        underruns_ = underruns;
        runtime_.log().info("sound: " + std::to_string(underruns) +
                            " blocks played as silence (the queue ran dry)");
    }
}

void WebAudioOutput::pause(bool paused) {
    audio_.pause(paused);
    pauseSound(paused);
}

void WebAudioOutput::render(int frames) {
    audio_.render(buffer_.data(), std::clamp(frames, 0, kBufferFrames), 1);
}

void WebAudioOutput::renderBus(audio::Bus bus, int frames) {
    audio_.renderBus(bus, buffer_.data(), std::clamp(frames, 0, kBufferFrames));
}

}  // namespace hosts::web
