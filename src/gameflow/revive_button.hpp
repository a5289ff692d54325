// The revive button: offers a rewarded video after a lost game and, when it was watched to the
// end, continues in the level's revive scene (which takes the score from "ContScore" and the
// difficulty from "moves123" and "movementDuration"). Every frame the button, a second button
// (restartImage) and three indicator images follow whether a video is ready: the button can be
// pressed only while one is, the second button only while none is.
//
// The video's result arrives from the advertising service at the start of a later frame,
// possibly after this scene is gone; it reaches the button only if the button still exists.
#pragma once

#include <string>

#include "gameflow/revive_members.hpp"
#include "roster/roster.hpp"
#include "runtime/ads.hpp"
#include "runtime/behaviour.hpp"
#include "runtime/refs.hpp"
#include "runtime/registry.hpp"

namespace game {

template <class Traits>
class ReviveButton : public runtime::Behaviour {
public:
    std::string placementId{placements::kRewardedVideo};
    runtime::ComponentRef<runtime::Button> restartImage;  // interactable while no video is ready
    runtime::ObjectRef image;                             // opaque while no video is ready
    runtime::ObjectRef image2;                            // opaque while a video is ready
    runtime::ObjectRef image3;                            // opaque while a video is ready

    void onFirstFrame() override;
    void onFrame() override;

    // Shows the rewarded video; bound to the button's click at the first frame.
    void ShowAd();
    // The video's outcome: finished continues in the revive scene, the others only log.
    void HandleShowResult(runtime::ShowResult result);

    static void describe(runtime::ClassBuilder<ReviveButton>& c);

private:
    runtime::ComponentRef<runtime::Button> adButton;
    std::string gameId{kAdGameId};
};

using Revive = ReviveButton<EasyReviveButtonTraits>;
using Revive2 = ReviveButton<HardReviveButtonTraits>;
using Revive3 = ReviveButton<CrazyReviveButtonTraits>;

}  // namespace game
