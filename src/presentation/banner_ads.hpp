// The banner advert: at its first frame it initialises the advertising service and then checks
// the banner placement at once and every 0.5 s after, showing the banner as soon as the service
// has one ready. It never hides the banner; each load of its scene starts over.
#pragma once

#include <string>

#include "roster/roster.hpp"
#include "runtime/behaviour.hpp"
#include "runtime/registry.hpp"

namespace game {

class Ads : public runtime::Behaviour {
public:
    std::string gameId{kAdGameId};
    std::string placementId{placements::kBanner};
    bool testMode = true;

    void onFirstFrame() override;

    static void describe(runtime::ClassBuilder<Ads>& c);

private:
    runtime::Routine ShowBannerWhenReady();
};

}  // namespace game
