// The user-interface pass in pixels: text upright inside its rectangle, the countdown bar's
// drawn width following the countdown, a button that cannot be pressed looking different, turned
// elements drawn (and touched) turned with their children, a refused unlock seen to shake.
#include <algorithm>

#include "render/render_stage.hpp"
#include "runtime/runtime.hpp"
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
    // The mean luminance of a rectangle of the frame, drawn now.
    float meanLuminanceIn(const runtime::ScreenRect& rect) {
        draw();
        float sum = 0.0f;
        int n = 0;
        for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.min.y + rect.size.y);
             ++y) {
            for (int x = static_cast<int>(rect.min.x);
                 x < static_cast<int>(rect.min.x + rect.size.x); ++x) {
                sum += pixel(x, y).luminance();
                ++n;
            }
        }
        return sum / static_cast<float>(n);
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
    const auto meanLuminance = [&] { return meanLuminanceIn(*rect); };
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

// A mouse resting on a button (no press) lifts it: lighter and a little larger. Resting beside it,
// on a button that cannot be pressed, or under the advert's video, it names and lifts nothing.
TEST_F(UiPixels, AHoveredButtonIsDrawnLighterAndNamedForTheCursor) {
    load("Menu");
    host().step();
    auto& button = object("PlayButton");
    const auto rect = runtime::screenRect(button, screen());
    ASSERT_TRUE(rect.has_value());
    const auto meanLuminance = [&] { return meanLuminanceIn(*rect); };
    const auto restAt = [&](std::optional<runtime::Vec2> at) {
        host().nextInput().hover = at;
        host().step();
    };
    restAt(std::nullopt);
    const float idle = meanLuminance();
    EXPECT_FALSE(runtime().hoveredButton().has_value());

    restAt(rect->centre());
    ASSERT_EQ(runtime().hoveredButton(), button.id());
    const float hovered = meanLuminance();
    EXPECT_GT(hovered, idle + 0.02f) << "idle " << idle << ", hovered " << hovered;

    restAt(rect->centre() + runtime::Vec2(0.0f, rect->size.y * 3.0f));  // beside it
    EXPECT_NE(runtime().hoveredButton(), button.id());
    button.get<runtime::Button>()->interactable = false;
    restAt(rect->centre());
    EXPECT_FALSE(runtime().hoveredButton().has_value());
    // A hover is no touch: nothing was pressed or clicked on the way.
    EXPECT_EQ(runtime().sceneName(), "Menu");
    EXPECT_FALSE(runtime().buttonHeld(button.id()));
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

// A bar with a marker at its right end and a "T" on it, turned by a quarter and then a half turn:
// the marker and the letter go round with the bar, and a touch finds the bar where it is drawn.
TEST_F(UiPixels, ATurnedElementIsDrawnAndTouchedTurnedWithItsChildren) {
    testing_support::TempDir dir;
    dir.write("Turned.json",
              R"({"objects": [{"name": "Canvas", "components": [{"type": "canvas"}],
      "children": [
        {"name": "Card", "components": [{"type": "rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                                        {"type": "image", "sprite": "blank", "colour": [0, 0, 0, 255]}]},
        {"name": "Bar", "components": [{"type": "rect", "size": [800, 160]},
                                       {"type": "image", "sprite": "button", "colour": [0, 0, 255, 255]},
                                       {"type": "button"}],
         "children": [
           {"name": "Tip", "components": [{"type": "rect", "anchor": [1, 0.5], "pivot": [1, 0.5], "size": [120, 120]},
                                          {"type": "image", "sprite": "blank", "colour": [255, 0, 0, 255]}]},
           {"name": "Letter", "components": [{"type": "rect", "size": [300, 160]},
                                             {"type": "text", "text": "T", "fontSize": 150, "colour": [255, 255, 255, 255]}]}]}]}]})");
    useSceneFolder(dir.path());
    load("Turned");
    host().step();
    auto& bar = object("Bar");
    const auto barRect = runtime::screenRect(bar, screen());
    const auto tipRect = runtime::screenRect(object("Tip"), screen());
    ASSERT_TRUE(barRect && tipRect);
    const Vec2 centre = barRect->centre();
    const Vec2 tip = tipRect->centre() - centre;  // to the right of the centre
    const auto red = [](Rgb c) { return c.r > 0.6f && c.g < 0.3f && c.b < 0.3f; };
    const auto blue = [](Rgb c) { return c.b > 0.6f && c.r < 0.3f && c.g < 0.3f; };
    // White ink of the letter, in a window around the bar's centre (clear of the marker).
    const auto letterInk = [&] {
        Ink ink;
        const int reach = static_cast<int>(barRect->size.y);
        for (int y = static_cast<int>(centre.y) - reach; y <= static_cast<int>(centre.y) + reach;
             ++y) {
            for (int x = static_cast<int>(centre.x) - reach;
                 x <= static_cast<int>(centre.x) + reach; ++x) {
                const Rgb c = pixel(x, y);
                if (c.r < 0.7f || c.g < 0.7f || c.b < 0.7f) continue;
                ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
            }
        }
        return ink;
    };
    const auto whiteInRow = [&](int y, const Ink& within) {
        int count = 0;
        for (int x = within.minX; x <= within.maxX; ++x) {
            const Rgb c = pixel(x, y);
            count += c.r >= 0.7f && c.g >= 0.7f && c.b >= 0.7f;
        }
        return count;
    };
    const auto whiteInColumn = [&](int x, const Ink& within) {
        int count = 0;
        for (int y = within.minY; y <= within.maxY; ++y) {
            const Rgb c = pixel(x, y);
            count += c.r >= 0.7f && c.g >= 0.7f && c.b >= 0.7f;
        }
        return count;
    };

    draw();
    ASSERT_TRUE(red(pixel(centre + tip)));
    ASSERT_TRUE(blue(pixel(centre + tip * 0.5f)));
    EXPECT_EQ(runtime::touchTargetAt(runtime().scene(), centre + tip * 0.5f, screen()), &bar);

    // A quarter turn anticlockwise: the right end goes up.
    bar.localRotation = runtime::rotationFromEulerDegrees({0.0f, 0.0f, 90.0f});
    draw();
    const Vec2 up(tip.y, -tip.x);
    EXPECT_TRUE(red(pixel(centre + up))) << "the marker did not go round";
    EXPECT_FALSE(red(pixel(centre + tip))) << "the marker stayed";
    EXPECT_TRUE(blue(pixel(centre + up * 0.5f))) << "the bar's face did not go round";
    EXPECT_FALSE(blue(pixel(centre + tip * 0.5f))) << "the bar's face stayed";
    EXPECT_EQ(runtime::touchTargetAt(runtime().scene(), centre + up * 0.5f, screen()), &bar);
    EXPECT_EQ(runtime::touchTargetAt(runtime().scene(), centre + tip * 0.5f, screen()), nullptr);
    // The letter lies on its side, turned the same way: its top (the T's bar) to the left.
    Ink ink = letterInk();
    ASSERT_TRUE(ink.any());
    int width = ink.maxX - ink.minX;
    EXPECT_GT(whiteInColumn(ink.minX + width / 10, ink),
              3 * whiteInColumn(ink.maxX - width / 10, ink));

    // A half turn: the marker on the left, the letter upside down.
    bar.localRotation = runtime::rotationFromEulerDegrees({0.0f, 0.0f, 180.0f});
    draw();
    EXPECT_TRUE(red(pixel(centre - tip)));
    ink = letterInk();
    ASSERT_TRUE(ink.any());
    const int height = ink.maxY - ink.minY;
    EXPECT_GT(whiteInRow(ink.maxY - height / 10, ink), 3 * whiteInRow(ink.minY + height / 10, ink));
}

// A tap on an unlock button with too few stars turns it to and fro: its pixels change within
// 0.4 s, and once the shake is over it is drawn as it was.
TEST_F(UiPixels, ARefusedUnlockIsSeenToShake) {
    load("Menu");
    host().step(3);
    auto& button = object("UnlockHardButton");
    const auto rect = runtime::screenRect(button, screen());
    ASSERT_TRUE(rect.has_value());
    const auto drawRect = [&] {
        draw();
        std::vector<Rgb> out;
        for (int y = static_cast<int>(rect->min.y);
             y < static_cast<int>(rect->min.y + rect->size.y); ++y) {
            for (int x = static_cast<int>(rect->min.x);
                 x < static_cast<int>(rect->min.x + rect->size.x); ++x) {
                out.push_back(pixel(x, y));
            }
        }
        return out;
    };
    const auto changed = [](const std::vector<Rgb>& a, const std::vector<Rgb>& b) {
        int n = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            n += std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b) >
                 0.1f;
        }
        return n;
    };
    const std::vector<Rgb> before = drawRect();
    // The click is on the lift; from then on the button is no longer held (a held one is drawn
    // smaller), so what changes is the shake's.
    host().touchDown(rect->centre(), 4);
    host().step();
    host().touchUp(4);
    int most = 0;
    for (int frame = 0; frame < 24; ++frame) {  // 0.4 s at 60 frames a second
        host().step();
        ASSERT_FALSE(runtime().buttonHeld(button.id()));
        most = std::max(most, changed(before, drawRect()));
    }
    EXPECT_GT(most, static_cast<int>(before.size()) / 20)
        << most << " of " << before.size() << " pixels changed";
    host().step(60);
    EXPECT_LT(changed(before, drawRect()), static_cast<int>(before.size()) / 200);
}

}  // namespace
}  // namespace render_tests
