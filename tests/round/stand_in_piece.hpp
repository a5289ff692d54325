// A stand-in for the player piece, for testing the guide without the player family: it carries
// the two flags the guide touches, notes what its late-frame hook saw of the guide's canMove, and
// on request clears every round the moment the player's turn begins.
#pragma once

#include "round/guide.hpp"
#include "runtime/behaviour.hpp"
#include "runtime/registry.hpp"

namespace round_testing {

template <class GuideClass>
class StandInPiece : public runtime::Behaviour {
public:
    bool MoveOnToNextRound = false;
    bool touchytouchy = false;
    bool clearsRounds = false;
    bool sawCanMove = false;  // the guide's canMove, as this frame's late-frame hook saw it

    void onLateFrame() override {
        auto guide = findBehaviour<GuideClass>("Sphere");
        sawCanMove = guide && guide->canMove;
        if (clearsRounds && sawCanMove) MoveOnToNextRound = true;
    }

    static void describe(runtime::ClassBuilder<StandInPiece>& c) {
        c.field("clearsRounds", &StandInPiece::clearsRounds);
    }
};

// A guide class with a real member's constants and the stand-in as its player piece. Each one is
// its own class, with its own class-wide `m`.
template <class Real>
struct WithStandIn : Real {
    using PlayerPiece = StandInPiece<game::Guide<WithStandIn>>;
};

using EasyPlayGuide = game::Guide<WithStandIn<game::EasyPlayGuideTraits>>;
using HardPlayGuide = game::Guide<WithStandIn<game::HardPlayGuideTraits>>;
using CrazyPlayGuide = game::Guide<WithStandIn<game::CrazyPlayGuideTraits>>;
using EasyReviveGuide = game::Guide<WithStandIn<game::EasyReviveGuideTraits>>;
using HardReviveGuide = game::Guide<WithStandIn<game::HardReviveGuideTraits>>;
using CrazyReviveGuide = game::Guide<WithStandIn<game::CrazyReviveGuideTraits>>;

}  // namespace round_testing
