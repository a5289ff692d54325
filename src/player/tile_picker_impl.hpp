// Member definitions of the tile picker family. assembly/tile_picker_classes.cpp instantiates
// the six game classes; tests include this file to instantiate the family over stand-in partners.
#pragma once

#include "player/tile_picker.hpp"
#include "player/tile_table.hpp"
#include "roster/roster.hpp"
#include "runtime/picking.hpp"
#include "runtime/runtime.hpp"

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

    const runtime::Input& input = runtime().input();
    if (input.touchCount() > 0) {
        // Only the first touch counts, and only in the frame it begins.
        const runtime::Touch& first = input.touch(0);
        if (first.phase == runtime::TouchPhase::Began && piece->touchytouchy) {
            pickAt(first.position, *piece);
            return;
        }
    }
    isTouched = false;
}

// isTouched is up only in a frame that took a tile: a began touch that misses, or hits the tile
// taken last, must not let the piece repeat the previous step.
template <class Traits>
void TilePicker<Traits>::pickAt(runtime::Vec2 screenPoint, PlayerPieceClass& piece) {
    isTouched = false;
    runtime::Scene& scene = runtime().scene();
    const runtime::GameObject* camera = runtime::mainCamera(scene);
    if (camera == nullptr) return;
    ++rayCasts_;
    const auto hit =
        runtime::raycast(scene, runtime::screenRay(*camera, screenPoint, runtime().screenSize()));
    if (!hit || hit->object == nullptr) return;
    const TileRow* row = tileTaken(hit->object->name(), Traits::kTileRows, code);
    if (row == nullptr) return;
    piece.xtile = row->xtile;
    piece.ztile = row->ztile;
    code = row->code;
    isTouched = true;
}

template <class Traits>
void TilePicker<Traits>::describe(runtime::ClassBuilder<TilePicker>& c) {
    c.field("isTouched", &TilePicker::isTouched).field("code", &TilePicker::code);
}

}  // namespace game
