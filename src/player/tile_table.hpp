// The board's tiles by the name of their scene object: board coordinates and tile code. The
// 3x3 board uses the first nine rows, the 4x4 boards all sixteen. Codes follow the rows, not the
// names: in the column x = 3 "Cube15" has code 13 and "Cube13" code 15, and the first nine rows
// keep their 3x3 codes on the 4x4 board. Codes 0 and 17 name no tile.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

struct TileRow {
    std::string_view name;
    std::int32_t xtile;
    std::int32_t ztile;
    std::int32_t code;
};

inline constexpr std::array<TileRow, 16> kTileTable{{
    {"Cube", 0, 0, 1},
    {"Cube2", 0, 1, 2},
    {"Cube3", 0, 2, 3},
    {"Cube4", 1, 0, 4},
    {"Cube5", 1, 1, 5},
    {"Cube6", 1, 2, 6},
    {"Cube7", 2, 0, 7},
    {"Cube8", 2, 1, 8},
    {"Cube9", 2, 2, 9},
    {"Cube10", 0, 3, 10},
    {"Cube11", 1, 3, 11},
    {"Cube12", 2, 3, 12},
    {"Cube15", 3, 1, 13},
    {"Cube14", 3, 2, 14},
    {"Cube13", 3, 3, 15},
    {"Cube16", 3, 0, 16},
}};

// No tile code, set at every round clear so that the next tap may take any tile (as 0 does at
// the start of a scene).
inline constexpr std::int32_t kNoTileAfterClear = 17;

// The row a hit on `objectName` takes, walking the board's first `rows` rows in order, or
// nullptr: the name is no tile of this board, or it is the tile taken last (`lastCode`).
constexpr const TileRow* tileTaken(std::string_view objectName, int rows, std::int32_t lastCode) {
    for (int r = 0; r < rows && r < static_cast<int>(kTileTable.size()); ++r) {
        const TileRow& row = kTileTable[static_cast<std::size_t>(r)];
        if (row.name == objectName && row.code != lastCode) return &row;
    }
    return nullptr;
}

}  // namespace game
