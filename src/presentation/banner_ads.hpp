// The banner advert: at its first frame it initialises the advertising service and then checks
// the banner placement at once and every 0.5 s after, showing the banner as soon as the service
// has one ready. It never hides the banner; each load of its scene starts over.
#pragma once

#include <string>

#include "platform/behaviour.hpp"
#include "platform/registry.hpp"
#include "scene/roster.hpp"

namespace game {

class Ads : public platform::Behaviour {
public:
    std::string gameId{kAdGameId};
    std::string placementId{placements::kBanner};
    bool testMode = true;

    void onFirstFrame() override;

    static void describe(platform::ClassBuilder<Ads>& c);

private:
    platform::Routine ShowBannerWhenReady();
};

}  // namespace game
