// Member definitions of the tile picker family. assembly/tile_picker_classes.cpp instantiates
// the six game classes; tests include this file to instantiate the family over stand-in partners.
#pragma once

#include "platform/picking.hpp"
#include "platform/runtime.hpp"
#include "player/tile_picker.hpp"
#include "player/tile_table.hpp"
#include "scene/roster.hpp"

namespace game {

template <class Traits>
void TilePicker<Traits>::onFirstFrame() {
    scriptInstance = findBehaviour<PlayerPieceClass>(objects::kPlayerPiece);
    scriptCantouch = findBehaviour<GuideClass>(objects::kGuide);
}

// Without its piece or its guide the picker takes no taps.
template <class Traits>
void TilePicker<Traits>::onFrame() {
    const GuideClass* guide = scriptCantouch.get();
    PlayerPieceClass* piece = scriptInstance.get();
    if (guide == nullptr || piece == nullptr) return;
    // While the guide demonstrates, taps are ignored and the flags keep their values.
    if (!guide->canMove) return;

    const platform::Input& input = runtime().input();
    if (input.touchCount() > 0) {
        // Only the first touch counts, and only in the frame it begins.
        const platform::Touch& first = input.touch(0);
        if (first.phase == platform::TouchPhase::Began && piece->touchytouchy) {
            pickAt(first.position, *piece);
            return;
        }
    }
    isTouched = false;
}

// isTouched is up only in a frame that took a tile: a began touch that misses, or hits the tile
// taken last, must not let the piece repeat the previous step.
template <class Traits>
void TilePicker<Traits>::pickAt(platform::Vec2 screenPoint, PlayerPieceClass& piece) {
    isTouched = false;
    platform::Scene& scene = runtime().scene();
    const platform::GameObject* camera = platform::mainCamera(scene);
    if (camera == nullptr) return;
    ++rayCasts_;
    const auto hit =
        platform::raycast(scene, platform::screenRay(*camera, screenPoint, runtime().screenSize()));
    if (!hit || hit->object == nullptr) return;
    const TileRow* row = tileTaken(hit->object->name(), Traits::kTileRows, code);
    if (row == nullptr) return;
    piece.xtile = row->xtile;
    piece.ztile = row->ztile;
    code = row->code;
    isTouched = true;
}

template <class Traits>
void TilePicker<Traits>::describe(platform::ClassBuilder<TilePicker>& c) {
    c.field("isTouched", &TilePicker::isTouched).field("code", &TilePicker::code);
}

}  // namespace game
