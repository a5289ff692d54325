/*
 * Drives a session from plain options: input gathered between frames waits in one pending
 * FrameInput, which the next frame takes, and the frame time comes from the host's clock or from
 * the caller.
 */
#include "hosts/headless/headless_host.hpp"

#include "hosts/session/file_progress.hpp"

namespace hosts {

namespace {

SessionSetup setupFor(const HeadlessOptions& options) {
    SessionSetup setup;
    setup.seed = options.seed;
    setup.sceneFolder = options.sceneFolder;
    setup.screenSize = options.screenSize;
    setup.scriptedAds = options.ads;
    setup.reducedMotion = options.reducedMotion;
    return setup;
}

std::unique_ptr<ProgressStore> progressFor(runtime::Log& log, const HeadlessOptions& options) {
    if (!options.dataDir) return nullptr;
    return std::make_unique<FileProgress>(*options.dataDir, log, options.settingTypes);
}

}  // namespace

HeadlessHost::HeadlessHost(const runtime::BehaviourRegistry& registry, HeadlessOptions options)
    : clock_(options.dt, options.dtJitter, options.seed), session_(registry, setupFor(options)) {
    session_.runtime().log().setPrintLevel(options.logLevel);
    session_.setProgress(progressFor(session_.runtime().log(), options));
    session_.loadProgress();
}

void HeadlessHost::step(int frames) {
    for (int i = 0; i < frames; ++i) stepWith(clock_.next());
}

void HeadlessHost::stepWith(float dt) {
    // A move promises nothing about what stays behind, so clear() resets input_ before the next
    // frame's input is added to it.
    FrameInput input = std::move(input_);
    input_.clear();
    // Each frame overwrites the answer, so after step(3) only the third frame's is left.
    quitAsked_ = !session_.frame(dt, std::move(input));
}

}  // namespace hosts
