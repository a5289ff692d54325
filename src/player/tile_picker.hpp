// The tile picker on "Main Camera": turns the first touch's began frame into a tile taken, by a
// ray from the main camera through the touch point. Writes the tile into the player piece and
// raises isTouched, which the piece reads in the same frame's late-frame hook.
//
// Member definitions: tile_picker_impl.hpp (tests instantiate it over stand-in partners). Relies
// on the guide's canMove and the piece's touchytouchy; the tile names are in tile_table.hpp.
#pragma once

#include <cstdint>

#include "player/tile_picker_members.hpp"
#include "roster/class_names.hpp"
#include "runtime/behaviour.hpp"
#include "runtime/refs.hpp"
#include "runtime/registry.hpp"

namespace game {

template <class Traits>
class TilePicker : public runtime::Behaviour {
public:
    using PlayerPieceClass = typename Traits::PlayerPiece;
    using GuideClass = typename Traits::Guide;

    bool isTouched = false;
    std::int32_t code = 0;  // tile code taken last; 0 and 17 name no tile

    void onFirstFrame() override;
    void onFrame() override;

    // Ray casts made since the scene started: one per began touch at most, for tests.
    std::int64_t rayCasts() const { return rayCasts_; }

    static void describe(runtime::ClassBuilder<TilePicker>& c);

private:
    // The tile under a screen point, taken when it is not the tile taken last.
    void pickAt(runtime::Vec2 screenPoint, PlayerPieceClass& piece);

    runtime::BehaviourRef<PlayerPieceClass> scriptInstance;
    runtime::BehaviourRef<GuideClass> scriptCantouch;
    std::int64_t rayCasts_ = 0;
};

}  // namespace game
