// A headless board for the player's tests: the tiles as box colliders at (x, 0, z) named by the
// tile table, a perspective camera looking straight down at the board's centre, the ground
// around the board (a collider that is no tile), "Sphere", "Character" with its effects and
// sound sources, "Canvas" with a game-over screen, and "Plane". The behaviour classes are given
// by name, so the same board serves the stand-in partners and the game's own classes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/math.hpp"

namespace player_testing {

struct BoardScene {
    int rows = 9;  // 9: the 3x3 board, 16: a 4x4 board
    std::string pickerClass = "Picker";
    std::string pieceClass = "Piece";
    std::string guideClass = "Guide";
    std::string gameOverClass = "GameOver";
    bool withCamera = true;       // the object "Main Camera" with the picker
    bool cameraComponent = true;  // ... and with a camera on it
    bool withGuide = true;
    bool withPiece = true;
    bool withCanvas = true;
    bool pieceLight = false;  // a light on "Character", off at start
    std::string guideFields;  // more JSON members for the guide's fields
    std::string pieceFields;  // more JSON members for the piece's fields
};

std::string boardSceneJson(const BoardScene& scene);

// The tiles as this test lays them out, independent of the game's table: name and position.
struct PlacedTile {
    std::string_view name;
    std::int32_t x;
    std::int32_t z;
    std::int32_t code;  // the code the game must give it
};
extern const std::array<PlacedTile, 16> kPlacedTiles;

inline runtime::Vec3 tilePoint(std::int32_t x, std::int32_t z) {
    return {static_cast<float>(x), 0.0f, static_cast<float>(z)};
}
// Points whose ray hits no tile: the ground beside the board, and beyond the ground.
inline constexpr runtime::Vec3 kGroundPoint{-2.0f, 0.0f, 1.0f};
inline constexpr runtime::Vec3 kEmptyPoint{1.0f, 0.0f, 8.5f};
// Where the 3x3 board carries a stray object named like a tile of the 4x4 boards.
inline constexpr runtime::Vec3 kStrayCube13{3.0f, 0.0f, 3.0f};

}  // namespace player_testing
