#include "presentation/banner_ads.hpp"

#include "runtime/runtime.hpp"

namespace game {

void Ads::onFirstFrame() {
    runtime().ads().initialize(gameId, testMode);
    begin(ShowBannerWhenReady());
}

// Runs until the banner is shown or this behaviour ends with its scene.
runtime::Routine Ads::ShowBannerWhenReady() {
    while (!runtime().ads().isReady(placementId)) co_await runtime::seconds(0.5f);
    runtime().ads().showBanner(placementId);
}

void Ads::describe(runtime::ClassBuilder<Ads>& c) {
    c.field("gameId", &Ads::gameId)
        .field("placementId", &Ads::placementId)
        .field("testMode", &Ads::testMode);
}

}  // namespace game
