#include "render/art/palette.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "scene_art.hpp"

namespace {

using render::art::Colour8;
namespace palette = render::art::palette;
using render_art_test::componentColour;
using render_art_test::findObject;
using render_art_test::scenes;

std::vector<int> bytes(Colour8 c) {
    return {c.r, c.g, c.b, c.a};
}

const nlohmann::json& scene(const std::string& name) {
    for (const auto& [n, json] : scenes()) {
        if (n == name) return json;
    }
    static const nlohmann::json none = nlohmann::json::object();
    ADD_FAILURE() << "no scene " << name;
    return none;
}

// The tutorial picture and the menu backgrounds are drawn from the palette; the boards are
// coloured by the scenes. Both must show the same level.
TEST(Palette, AgreesWithTheBoardsTheScenesColour) {
    struct Level {
        const char* play;
        const char* revive;
        const palette::LevelPalette& colours;
    };
    const Level levels[] = {{"SampleScene", "ReviveScene", palette::kEasy},
                            {"HardScene", "HardReviveScene", palette::kHard},
                            {"CrazyScene", "CrazyReviveScene", palette::kCrazy}};
    for (const Level& level : levels) {
        for (const char* name : {level.play, level.revive}) {
            const nlohmann::json& s = scene(name);
            const auto* tile = findObject(s, "Cube");
            const auto* plane = findObject(s, "PlaneBase");
            const auto* guide = findObject(s, "Sphere");
            const auto* piece = findObject(s, "Character");
            const auto* bar = findObject(s, "TimerBar");
            ASSERT_TRUE(tile && plane && guide && piece && bar) << name;
            EXPECT_EQ(componentColour(*tile, "renderer"), bytes(level.colours.tile)) << name;
            EXPECT_EQ(componentColour(*plane, "renderer"), bytes(level.colours.plane)) << name;
            EXPECT_EQ(componentColour(*guide, "renderer"), bytes(level.colours.guide)) << name;
            EXPECT_EQ(componentColour(*piece, "renderer"), bytes(level.colours.piece)) << name;
            EXPECT_EQ(componentColour(*bar, "image"), bytes(level.colours.tile)) << name;
        }
    }
    const auto* panel = findObject(scene("SampleScene"), "Panel");
    const auto* dim = findObject(scene("SampleScene"), "Dim");
    const auto* revive = findObject(scene("SampleScene"), "ReviveButton");
    ASSERT_TRUE(panel && dim && revive);
    EXPECT_EQ(componentColour(*panel, "image"), bytes(palette::kPanel));
    EXPECT_EQ(componentColour(*dim, "image"), bytes(palette::kDim));
    EXPECT_EQ(componentColour(*revive, "image"), bytes(palette::kAmber));
    const auto* playLabel = findObject(scene("Menu"), "PlayButtonLabel");
    ASSERT_TRUE(playLabel);
    EXPECT_EQ(componentColour(*playLabel, "text"), bytes(palette::kEasy.menuLabel));
}

double luminance(Colour8 c) {
    auto channel = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double contrast(Colour8 a, Colour8 b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Words stay readable (4.5:1) against what the palette puts behind them.
TEST(Palette, TextColoursContrastWithWhatIsBehindThem) {
    struct Pair {
        const char* what;
        Colour8 text, behind;
    };
    const Pair pairs[] = {
        {"continue words on the amber button", palette::kWarmInk, palette::kAmber},
        {"white title on the easy sky", palette::kWhite, palette::kEasy.skyTop},
        {"white title on the hard sky", palette::kWhite, palette::kHard.skyTop},
        {"white title on the crazy sky", palette::kWhite, palette::kCrazy.skyTop},
        {"white words on the panel", palette::kWhite, palette::kPanel},
        {"white words on a teal button", palette::kWhite, palette::kButtonTeal},
        {"white words on a plum button", palette::kWhite, palette::kButtonPlum},
        {"white words on the red button", palette::kWhite, palette::kButtonRed},
        {"dark label on a white button", palette::kEasy.menuLabel, palette::kWhite},
        {"tutorial ink on its card", palette::kInk, render::art::hex(0xE3EEF5)},
    };
    for (const Pair& p : pairs) EXPECT_GE(contrast(p.text, p.behind), 4.5) << p.what;
}

bool hasComponent(const nlohmann::json& object, const std::string& type,
                  const std::string& sprite = "") {
    for (const auto& component : object.value("components", nlohmann::json::array())) {
        if (component.value("type", "") == type &&
            (sprite.empty() || component.value("sprite", "") == sprite)) {
            return true;
        }
    }
    return false;
}

// A colour as the scene gives it, or white where it gives none (the widgets' default).
Colour8 colourOr(const std::vector<int>& c, Colour8 otherwise) {
    if (c.size() < 3) return otherwise;
    return {static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]),
            static_cast<std::uint8_t>(c[2]), 255};
}

// Every button face a scene tints and the words on it: the tint carries the contrast, since the
// button sprite itself is white.
TEST(Palette, ButtonWordsContrastWithTheirTintedFaces) {
    int checked = 0;
    std::function<void(const nlohmann::json&, const std::string&)> walk =
        [&](const nlohmann::json& objects, const std::string& sceneName) {
            for (const auto& object : objects) {
                const nlohmann::json children = object.value("children", nlohmann::json::array());
                if (hasComponent(object, "image", "button")) {
                    const Colour8 face =
                        colourOr(componentColour(object, "image"), palette::kWhite);
                    for (const auto& child : children) {
                        if (!hasComponent(child, "text")) continue;
                        const Colour8 words =
                            colourOr(componentColour(child, "text"), palette::kWhite);
                        EXPECT_GE(contrast(words, face), 4.5)
                            << sceneName << ": " << object.value("name", "");
                        ++checked;
                    }
                }
                walk(children, sceneName);
            }
        };
    for (const auto& [name, json] : scenes()) walk(json["objects"], name);
    EXPECT_GT(checked, 0);
}

}  // namespace
