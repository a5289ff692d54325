#include "presentation/banner_ads.hpp"

#include "platform/runtime.hpp"

namespace game {

void Ads::onFirstFrame() {
    runtime().ads().initialize(gameId, testMode);
    begin(ShowBannerWhenReady());
}

// Runs until the banner is shown or this behaviour ends with its scene.
platform::Routine Ads::ShowBannerWhenReady() {
    while (!runtime().ads().isReady(placementId)) co_await platform::seconds(0.5f);
    runtime().ads().showBanner(placementId);
}

void Ads::describe(platform::ClassBuilder<Ads>& c) {
    c.field("gameId", &Ads::gameId)
        .field("placementId", &Ads::placementId)
        .field("testMode", &Ads::testMode);
}

}  // namespace game
