// The medal a level's best score earns, shown by the game over and by the menu beside the best:
// bronze from 1, silver from 11, gold from 51, platinum from 101; no medal at 0 or below (the
// medal image then keeps the sprite scene data gave it).
#pragma once

#include <cstdint>

namespace game {

enum class Medal { None, Bronze, Silver, Gold, Platinum };

constexpr Medal medalFor(std::int32_t best) {
    if (best < 1) return Medal::None;
    if (best < 11) return Medal::Bronze;
    if (best < 51) return Medal::Silver;
    if (best < 101) return Medal::Gold;
    return Medal::Platinum;
}

}  // namespace game
