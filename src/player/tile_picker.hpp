// The tile picker on "Main Camera": turns the first touch's began frame into a tile taken, by a
// ray from the main camera through the touch point. Writes the tile into the player piece and
// raises isTouched, which the piece reads in the same frame's late-frame hook.
#pragma once

#include <cstdint>

#include "platform/behaviour.hpp"
#include "platform/registry.hpp"
#include "platform/refs.hpp"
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

    static void describe(platform::ClassBuilder<TilePicker>& c);

private:
    platform::BehaviourRef<PlayerPieceClass> scriptInstance;
    platform::BehaviourRef<GuideClass> scriptCantouch;
};

}  // namespace game
