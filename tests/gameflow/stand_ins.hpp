// Stand-ins for the partners of the countdown bar and the game-over controller: a guide, a player
// piece and a bar that carry only the flags and paths those families read, set directly by the
// tests.
// The family templates are instantiated over them with a real member's constants.
#pragma once

#include <cstdint>
#include <vector>

#include "gameflow/countdown_bar_impl.hpp"
#include "gameflow/game_over_control_impl.hpp"
#include "runtime/behaviour.hpp"
#include "runtime/registry.hpp"

namespace flow_testing {

class StandInGuide : public runtime::Behaviour {
public:
    bool canMove = false;
    float moves123 = 3.0f;
    std::vector<runtime::Vec3> arrayList;  // the expected path
    static void describe(runtime::ClassBuilder<StandInGuide>&) {}
};

class StandInPiece : public runtime::Behaviour {
public:
    bool isOver = false;
    bool timerstop = false;
    bool MoveOnToNextRound = false;
    std::vector<runtime::Vec3> arrayList2;  // where the steps went
    std::int32_t moves = 0;
    static void describe(runtime::ClassBuilder<StandInPiece>&) {}
};

class StandInBar : public runtime::Behaviour {
public:
    bool isOver = false;
    static void describe(runtime::ClassBuilder<StandInBar>&) {}
};

template <class Real>
struct BarOverStandIns : Real {
    using Guide = StandInGuide;
    using PlayerPiece = StandInPiece;
};

template <class Real>
struct GameOverOverStandIns : Real {
    using Guide = StandInGuide;
    using PlayerPiece = StandInPiece;
    using CountdownBar = StandInBar;
};

using EasyPlayBar = game::CountdownBar<BarOverStandIns<game::EasyPlayTimerTraits>>;
using HardPlayBar = game::CountdownBar<BarOverStandIns<game::HardPlayTimerTraits>>;
using CrazyPlayBar = game::CountdownBar<BarOverStandIns<game::CrazyPlayTimerTraits>>;
using EasyReviveBar = game::CountdownBar<BarOverStandIns<game::EasyReviveTimerTraits>>;
using HardReviveBar = game::CountdownBar<BarOverStandIns<game::HardReviveTimerTraits>>;
using CrazyReviveBar = game::CountdownBar<BarOverStandIns<game::CrazyReviveTimerTraits>>;

using EasyPlayGameOver = game::GameOverControl<GameOverOverStandIns<game::EasyPlayGameOverTraits>>;

}  // namespace flow_testing
