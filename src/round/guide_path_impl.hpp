// How the guide draws each tile of a round's path: the first-tile rule, the check that a round
// does not begin where the previous one ended, and the check that a hop never stays in place.
// Coordinates come from 0..2 on every board; redraws take x from 1..2, so they end quickly.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "round/guide.hpp"
#include "runtime/runtime.hpp"

namespace game {

template <class Traits>
runtime::Vec3 Guide<Traits>::drawFirstTile() {
    runtime::Random& random = runtime().random();
    int a = random.range(0, 3);
    int b = random.range(0, 3);
    // The guide's very first tile is never the corner at the origin.
    if (a == 0 && b == 0 && !secondround) {
        a = random.range(1, 3);
        b = random.range(0, 3);
    }
    // A later round never begins on the previous round's last tile, where the guide stands.
    if (secondround && EscapeLoop == 0.0f) {
        while (true) {
            arrayList2x.push_back(static_cast<float>(a));
            arrayList2z.push_back(static_cast<float>(b));
            // Scene data may set secondround in a first round: then there is no tile to avoid.
            if (arrayListx.empty() || arrayListz.empty()) break;
            if (arrayList2x[0] != arrayListx.back()) break;
            if (arrayList2z[0] != arrayListz.back()) break;
            arrayList2x.pop_back();
            arrayList2z.pop_back();
            a = random.range(1, 3);
            b = random.range(0, 3);
            EscapeLoop = 0.0f;
        }
        EscapeLoop = 1.0f;
    }
    arrayList2x.clear();
    arrayList2z.clear();
    arrayListx.clear();
    arrayListz.clear();
    arrayListx.push_back(static_cast<float>(a));
    arrayListz.push_back(static_cast<float>(b));
    return {static_cast<float>(a), 0.0f, static_cast<float>(b)};
}

template <class Traits>
runtime::Vec3 Guide<Traits>::drawNextTile() {
    runtime::Random& random = runtime().random();
    int a = random.range(0, 3);
    int b = random.range(0, 3);
    arrayListx.push_back(static_cast<float>(a));
    arrayListz.push_back(static_cast<float>(b));
    if (EscapeLoop == 0.0f) {
        // Only the tile before is avoided: A, B, A is a fine path.
        while (sameAsPreviousTile()) {
            arrayListx.pop_back();
            arrayListz.pop_back();
            a = random.range(1, 3);
            b = random.range(0, 3);
            arrayListx.push_back(static_cast<float>(a));
            arrayListz.push_back(static_cast<float>(b));
            EscapeLoop = 0.0f;
        }
        EscapeLoop = 1.0f;
        if (x < std::numeric_limits<std::int32_t>::max()) ++x;
    }
    return {static_cast<float>(a), 0.0f, static_cast<float>(b)};
}

// `x` indexes the previous tile and `x` + 1 the one just drawn. Scene data may set `x` anywhere;
// then the tile just drawn is compared with the one before it, so the guide still never stays put.
template <class Traits>
bool Guide<Traits>::sameAsPreviousTile() const {
    const std::size_t count = std::min(arrayListx.size(), arrayListz.size());
    std::size_t previous = 0;
    if (x >= 0 && static_cast<std::size_t>(x) + 1 < count) {
        previous = static_cast<std::size_t>(x);
    } else if (count >= 2) {
        previous = count - 2;
    } else {
        return false;
    }
    return arrayListx[previous] == arrayListx[previous + 1] &&
           arrayListz[previous] == arrayListz[previous + 1];
}

}  // namespace game
