// The user-interface pass in pixels: text upright inside its rectangle, the countdown bar's
// drawn width following the countdown, a button that cannot be pressed looking different.
#include <algorithm>

#include "render/render_stage.hpp"
#include "runtime/ui_layout.hpp"
#include "support/temp_dir.hpp"

namespace render_tests {
namespace {

using runtime::Vec2;

struct Ink {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool any() const { return maxX >= 0; }
};

class UiPixels : public RenderStage {
protected:
    // Bounds of the bright pixels (text on a black card).
    Ink inkBounds(float threshold = 0.5f) const {
        Ink ink;
        const int w = static_cast<int>(screen().x), h = static_cast<int>(screen().y);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (pixel(x, y).luminance() < threshold) continue;
                ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
            }
        }
        return ink;
    }
    int inkInRow(int y, const Ink& within) const {
        int count = 0;
        for (int x = within.minX; x <= within.maxX; ++x) count += pixel(x, y).luminance() >= 0.5f;
        return count;
    }
};

TEST_F(UiPixels, TextIsUprightAndInsideItsRectangle) {
    testing_support::TempDir dir;
    dir.write("TextCard.json",
              R"({"objects": [{"name": "Canvas", "components": [{"type": "canvas"}],
      "children": [
        {"name": "Card", "components": [{"type": "rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                                        {"type": "image", "sprite": "blank", "colour": [0, 0, 0, 255]}]},
        {"name": "Word", "components": [{"type": "rect", "anchor": [0.3, 0.25], "size": [400, 300]},
                                        {"type": "text", "text": "T", "fontSize": 240, "colour": [255, 255, 255, 255]}]}]}]})");
    useSceneFolder(dir.path());
    load("TextCard");
    host().step();
    draw();
    const auto rect = runtime::screenRect(object("Word"), screen());
    ASSERT_TRUE(rect.has_value());
    const Ink ink = inkBounds();
    ASSERT_TRUE(ink.any());
    EXPECT_GE(ink.minX, rect->min.x);
    EXPECT_LE(ink.maxX, rect->min.x + rect->size.x);
    EXPECT_GE(ink.minY, rect->min.y);
    EXPECT_LE(ink.maxY, rect->min.y + rect->size.y);
    // Centred in its rectangle.
    EXPECT_NEAR(static_cast<float>(ink.minX + ink.maxX) * 0.5f, rect->centre().x, 4.0f);
    EXPECT_NEAR(static_cast<float>(ink.minY + ink.maxY) * 0.5f, rect->centre().y,
                rect->size.y * 0.12f);
    // A "T" the right way up: the bar on top is far wider than the stem below.
    const int height = ink.maxY - ink.minY;
    const int top = inkInRow(ink.minY + height / 10, ink);
    const int bottom = inkInRow(ink.maxY - height / 10, ink);
    EXPECT_GT(top, 3 * bottom) << "top row " << top << ", bottom row " << bottom;
}

TEST_F(UiPixels, TheBarsDrawnWidthFollowsTheCountdown) {
    load("SampleScene");
    auto& bar = object("TimerBar");
    const auto full = runtime::screenRect(bar, screen());
    ASSERT_TRUE(full.has_value());
    auto* image = bar.get<runtime::Image>();
    // The bar's pixels: those of its row that change when it is hidden.
    const auto drawnWidth = [&] {
        const int y = static_cast<int>(full->centre().y);
        const int w = static_cast<int>(screen().x);
        std::vector<Rgb> shown(static_cast<std::size_t>(w));
        draw();
        for (int x = 0; x < w; ++x) shown[static_cast<std::size_t>(x)] = pixel(x, y);
        image->enabled = false;
        draw();
        image->enabled = true;
        int lo = -1, hi = -1;
        for (int x = 0; x < w; ++x) {
            const Rgb a = shown[static_cast<std::size_t>(x)], b = pixel(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.06f) continue;
            if (lo < 0) lo = x;
            hi = x;
        }
        return std::make_pair(lo, lo < 0 ? 0.0f : static_cast<float>(hi - lo + 1));
    };
    // Wait for the player's turn, then watch the bar run down.
    struct Seen {
        float scale;
        std::pair<int, float> drawn;  // left end, width
    };
    std::vector<Seen> seen;
    for (int frame = 0; frame < 60 * 30 && seen.size() < 3; ++frame) {
        host().step();
        const float scale = bar.localScale.x;
        const float wanted = seen.empty() ? 0.9f : seen.back().scale - 0.25f;
        if (scale < 1.0f && scale <= wanted && scale > 0.05f) seen.push_back({scale, drawnWidth()});
    }
    ASSERT_EQ(seen.size(), 3u) << "the countdown did not run";
    for (const Seen& s : seen) {
        EXPECT_NEAR(s.drawn.second, full->size.x * s.scale, 3.0f) << "scale " << s.scale;
        // It shrinks from its pivot: the left end stays put.
        EXPECT_NEAR(s.drawn.first, full->min.x, 2.0f) << "scale " << s.scale;
    }
}

TEST_F(UiPixels, AHeldButtonIsDrawnSmallerAndDarker) {
    load("Menu");
    host().step();
    auto& button = object("PlayButton");
    const auto rect = runtime::screenRect(button, screen());
    ASSERT_TRUE(rect.has_value());
    const auto meanLuminance = [&] {
        draw();
        float sum = 0.0f;
        int n = 0;
        for (int y = static_cast<int>(rect->min.y);
             y < static_cast<int>(rect->min.y + rect->size.y); ++y) {
            for (int x = static_cast<int>(rect->min.x);
                 x < static_cast<int>(rect->min.x + rect->size.x); ++x) {
                sum += pixel(x, y).luminance();
                ++n;
            }
        }
        return sum / static_cast<float>(n);
    };
    const float idle = meanLuminance();
    // A finger down on the button and kept there: held, not clicked.
    host().touchDown(rect->centre(), 3);
    host().step();
    const auto id = button.id();
    ASSERT_TRUE(runtime().buttonHeld(id));
    const float held = meanLuminance();
    EXPECT_LT(held, idle - 0.03f) << "idle " << idle << ", held " << held;
    // Lifted on it, the button clicks and PLAY replaces the scene: its object is gone, its id
    // stays.
    host().touchUp(3);
    host().step();
    EXPECT_FALSE(runtime().buttonHeld(id));
}

TEST_F(UiPixels, AButtonThatCannotBePressedLooksDifferent) {
    load("Menu");
    host().step();
    auto& button = object("PlayButton");
    const auto rect = runtime::screenRect(button, screen());
    ASSERT_TRUE(rect.has_value());
    const auto drawRect = [&] {
        draw();
        std::vector<Rgb> out;
        for (int y = static_cast<int>(rect->min.y);
             y < static_cast<int>(rect->min.y + rect->size.y); y += 2) {
            for (int x = static_cast<int>(rect->min.x);
                 x < static_cast<int>(rect->min.x + rect->size.x); x += 2) {
                out.push_back(pixel(x, y));
            }
        }
        return out;
    };
    button.get<runtime::Button>()->interactable = true;
    const auto pressable = drawRect();
    button.get<runtime::Button>()->interactable = false;
    const auto locked = drawRect();
    ASSERT_EQ(pressable.size(), locked.size());
    int changed = 0;
    for (std::size_t i = 0; i < pressable.size(); ++i) {
        const Rgb a = pressable[i], b = locked[i];
        changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.06f;
    }
    EXPECT_GT(changed, static_cast<int>(pressable.size()) / 4)
        << changed << " of " << pressable.size() << " pixels differ";
}

}  // namespace
}  // namespace render_tests
