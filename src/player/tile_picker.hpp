// The tile picker on "Main Camera": turns the first touch's began frame into a tile taken, by a
// ray from the main camera through the touch point. Writes the tile into the player piece and
// raises isTouched, which the piece reads in the same frame's late-frame hook.
//
// Member definitions: tile_picker_impl.hpp (tests instantiate it over stand-in partners). Relies
// on the guide's canMove and the piece's touchytouchy; the tile names are in tile_table.hpp.
#pragma once

#include <cstdint>

#include "platform/behaviour.hpp"
#include "platform/refs.hpp"
#include "platform/registry.hpp"
#include "player/tile_picker_members.hpp"
#include "scene/class_names.hpp"

namespace game {

template <class Traits>
class TilePicker : public platform::Behaviour {
public:
    using PlayerPieceClass = typename Traits::PlayerPiece;
    using GuideClass = typename Traits::Guide;

    bool isTouched = false;
    std::int32_t code = 0;  // tile code taken last; 0 and 17 name no tile

    void onFirstFrame() override;
    void onFrame() override;

    // Ray casts made since the scene started: one per began touch at most, for tests.
    std::int64_t rayCasts() const { return rayCasts_; }

    static void describe(platform::ClassBuilder<TilePicker>& c);

private:
    // The tile under a screen point, taken when it is not the tile taken last.
    void pickAt(platform::Vec2 screenPoint, PlayerPieceClass& piece);

    platform::BehaviourRef<PlayerPieceClass> scriptInstance;
    platform::BehaviourRef<GuideClass> scriptCantouch;
    std::int64_t rayCasts_ = 0;
};

}  // namespace game
