// Words inside sprites (the continue and try-again labels, the tutorial's step numbers),
// drawn from the same baked distance atlas the renderer uses for text, so they match its type.
#pragma once

#include <glm/vec2.hpp>
#include <string_view>

#include "render/art/canvas.hpp"

namespace render::art {

// One line of text centred on `centre` (horizontally on its width, vertically on its capital
// height), `size` reference units per em. `softness` > 0 blurs it (text shadows); `grow` > 0
// thickens it by that many units (outlines).
void drawText(Canvas& canvas, std::string_view utf8, glm::vec2 centre, float size, Rgba colour,
              float softness = 0.0f, float grow = 0.0f);

}  // namespace render::art
