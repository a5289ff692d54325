#include "hosts/web/web_audio_output.hpp"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "audio/synth/sample_rate.hpp"
#include "hosts/web/page_bridge.hpp"

namespace {

hosts::web::WebAudioOutput* output = nullptr;

// clang-format off
EM_JS(void, ms_audio_connect, (float* buffer, int frames, int sampleRate), {
    if (!Module.mirrorstepOnSound) return;
    Module.mirrorstepOnSound(function (context, gain) {
        const node = context.createScriptProcessor(frames, 0, 2);
        node.onaudioprocess = function (event) {
            const out = event.outputBuffer;
            const n = Math.min(out.length, frames);
            Module._mirrorstep_audio_render(n);
            // Read the heap view anew each time: memory growth replaces it.
            const mono = HEAPF32.subarray(buffer >> 2, (buffer >> 2) + n);
            for (let channel = 0; channel < out.numberOfChannels; ++channel) {
                out.getChannelData(channel).set(mono);
            }
        };
        node.connect(gain);
        if (context.sampleRate !== sampleRate) {
            console.warn("Mirrorstep's sound is made at " + sampleRate + " Hz; this browser plays " +
                         context.sampleRate + " Hz");
        }
    }, sampleRate);
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void mirrorstep_audio_render(int frames) {
    if (output != nullptr) output->render(frames);
}

namespace hosts::web {

WebAudioOutput::WebAudioOutput(runtime::Runtime& runtime) : audio_(runtime, clips_) {
    output = this;
    ms_audio_connect(buffer_.data(), kBufferFrames, audio::kSampleRate);
}

WebAudioOutput::~WebAudioOutput() {
    output = nullptr;
}

void WebAudioOutput::pause(bool paused) {
    audio_.pause(paused);
    pauseSound(paused);
}

void WebAudioOutput::render(int frames) {
    audio_.render(buffer_.data(), std::clamp(frames, 0, kBufferFrames), 1);
}

}  // namespace hosts::web
