// Stand-in partners for the player families: a guide whose canMove, moves123 and expected path
// the test sets, a game-over controller whose gameOver it sets, and two score counters. The test
// traits put the real tile picker and player piece together over them, on a 3x3 board without a
// light and on a 4x4 board with one.
#pragma once

#include <cstdint>
#include <vector>

#include "menu/starscount.hpp"
#include "player/player_piece_impl.hpp"
#include "player/tile_picker_impl.hpp"
#include "runtime/behaviour.hpp"
#include "runtime/registry.hpp"

namespace player_testing {

class StandInGuide : public runtime::Behaviour {
public:
    float moves123 = 3.0f;
    bool canMove = false;
    std::vector<runtime::Vec3> arrayList;
    static inline std::int32_t m = 0;

    static void describe(runtime::ClassBuilder<StandInGuide>& c) {
        c.field("moves123", &StandInGuide::moves123).field("canMove", &StandInGuide::canMove);
    }
};

class StandInGameOver : public runtime::Behaviour {
public:
    bool gameOver = false;
    runtime::ObjectRef CanvasObject;

    static void describe(runtime::ClassBuilder<StandInGameOver>& c) {
        c.field("gameOver", &StandInGameOver::gameOver)
            .field("CanvasObject", &StandInGameOver::CanvasObject);
    }
};

struct DisplayCounter {
    static inline std::int32_t score = 0;
};
struct BoardCounter {
    static inline std::int32_t score = 0;
};

template <int Rows>
struct TestPieceTraits;

template <int Rows>
struct TestPickerTraits {
    using PlayerPiece = game::PlayerPiece<TestPieceTraits<Rows>>;
    using Guide = StandInGuide;
    static constexpr int kTileRows = Rows;
};

template <int Rows>
struct TestPieceTraits {
    using Guide = StandInGuide;
    using TilePicker = game::TilePicker<TestPickerTraits<Rows>>;
    using GameOver = StandInGameOver;
    using ScoreDisplayClass = DisplayCounter;
    using ScoreboardClass = BoardCounter;
    using StarCounter = game::starscount;
    static constexpr bool kHasLight = Rows > 9;  // as on the crazy board
    static constexpr bool kHasWeather = Rows <= 9;
};

}  // namespace player_testing
