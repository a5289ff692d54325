// A small play or revive scene of the easy level for scenarios on the real classes: the camera
// with the tile picker, the 3x3 board, the guide, the player piece, and on "Canvas" the
// game-over controller with the score, the countdown bar and a hidden game-over screen holding
// the scoreboard, the medal, and (play scenes) the revive button.
#pragma once

#include <string>

#include "player/tile_table.hpp"

namespace flow_testing {

struct FlowSceneClasses {
    std::string guide, piece, picker, timer, gameOver, display, board;
    std::string revive;  // empty: no revive button
};

inline std::string flowScene(const FlowSceneClasses& c) {
    std::string tiles;
    for (int r = 0; r < 9; ++r) {
        const game::TileRow& row = game::kTileTable[static_cast<std::size_t>(r)];
        tiles +=
            R"({"name": ")" + std::string(row.name) + R"(", "position": [)" +
            std::to_string(row.xtile) + ", 0, " + std::to_string(row.ztile) +
            R"(], "scale": [0.9, 0.12, 0.9], "components": [{"type": "renderer"}, {"type": "collider"}]},
            )";
    }
    const std::string revive =
        c.revive.empty()
            ? ""
            : R"({"name": "ReviveButton", "components": [{"type": "rect", "anchor": [0.5, 0.5], "position": [0, 250],
                    "size": [700, 180]}, {"type": "image"}, {"type": "button"}],
                  "behaviours": [{"class": ")" +
                  c.revive + R"("}]},
              )";
    return R"({"objects": [
        {"name": "Main Camera", "position": [1, 7.65, 3.05], "lookAt": [1, 0, 0.65],
         "components": [{"type": "camera", "fieldOfView": 44}], "behaviours": [{"class": ")" +
           c.picker + R"("}]},
        )" +
           tiles +
           R"({"name": "Sphere", "components": [{"type": "renderer", "mesh": "sphere"}],
         "behaviours": [{"class": ")" +
           c.guide + R"("}]},
        {"name": "Character", "components": [{"type": "renderer"}], "behaviours": [{"class": ")" +
           c.piece + R"("}]},
        {"name": "Canvas", "components": [{"type": "canvas"}],
         "behaviours": [{"class": ")" +
           c.gameOver + R"(", "fields": {"CanvasObject": {"object": "GameOverScreen"},
             "clip3": {"clip": "game_over"}, "MusicSource3": {"object": "GameOverSound"}}}],
         "children": [
            {"name": "Score", "components": [{"type": "rect"}, {"type": "text"}], "behaviours": [{"class": ")" +
           c.display + R"("}]},
            {"name": "Timer", "components": [{"type": "rect"}], "behaviours": [{"class": ")" +
           c.timer +
           R"(", "fields": {"image2": {"object": "TimerBar"}, "clip4": {"clip": "hurry"},
                 "MusicSource4": {"object": "HurrySound"}}}],
             "children": [{"name": "TimerBar", "components": [{"type": "rect"}, {"type": "image"}]},
                          {"name": "HurrySound", "components": [{"type": "audio"}]}]},
            {"name": "GameOverScreen", "components": [{"type": "rect", "anchorMin": [0, 0], "anchorMax": [1, 1],
                "size": [0, 0]}, {"type": "canvas", "sortOrder": 1}],
             "children": [
                )" +
           revive +
           R"({"name": "Board", "components": [{"type": "rect"}, {"type": "text"}], "behaviours": [{"class": ")" +
           c.board + R"(", "fields": {"bronzeStar": {"sprite": "bronze"}}}]},
                {"name": "MedalImage", "components": [{"type": "rect"}, {"type": "image", "sprite": "none"}]},
                {"name": "GameOverSound", "components": [{"type": "audio"}]}]}]}]})";
}

}  // namespace flow_testing
