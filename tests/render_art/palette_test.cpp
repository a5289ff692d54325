/*
 * Checks the palette's constants in two ways: that they equal the colours the scene files give the
 * same things, and that pairs seen together differ enough in brightness. Scene colours arrive as
 * lists of numbers through findObject and componentColour, and are either compared as lists or
 * turned into Colour8. The contrast checks then go through luminance and contrast, after scaled,
 * tinted and over have worked out what a layered colour looks like.
 */
#include "render/art/palette.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "gameflow/hurry_look.hpp"
#include "scene_art.hpp"

namespace {

using render::art::Colour8;
namespace palette = render::art::palette;
using render_art_test::componentColour;
using render_art_test::findObject;
using render_art_test::scenes;

// Puts a colour in the r, g, b, a order of a scene's list, so the two compare directly. A scene
// colour with only three numbers, or none, is therefore unequal to any palette colour.
std::vector<int> bytes(Colour8 c) {
    return {c.r, c.g, c.b, c.a};
}

// Gives a reference into the list that scenes() keeps for the whole run, so pointers found inside
// it stay good. An unknown name is recorded as a failure without ending the test, as gtest's fatal
// assertions need a function that returns void.
const nlohmann::json& scene(const std::string& name) {
    for (const auto& [n, json] : scenes()) {
        if (n == name) return json;
    }
    static const nlohmann::json none = nlohmann::json::object();
    ADD_FAILURE() << "no scene " << name;
    return none;
}

// The tutorial's cards and the menu backgrounds are drawn from the palette; the boards are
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
        // A level's play and revive scenes are held to the same colours, so recolouring one of
        // them alone fails here.
        for (const char* name : {level.play, level.revive}) {
            const nlohmann::json& s = scene(name);
            const auto* tile = findObject(s, "Cube");
            const auto* plane = findObject(s, "PlaneBase");
            const auto* guide = findObject(s, "Sphere");
            const auto* piece = findObject(s, "Character");
            const auto* bar = findObject(s, "TimerBar");
            // findObject gives null for a missing object, so this must stop the test before the
            // pointers are followed.
            ASSERT_TRUE(tile && plane && guide && piece && bar) << name;
            EXPECT_EQ(componentColour(*tile, "renderer"), bytes(level.colours.tile)) << name;
            EXPECT_EQ(componentColour(*plane, "renderer"), bytes(level.colours.plane)) << name;
            EXPECT_EQ(componentColour(*guide, "renderer"), bytes(level.colours.guide)) << name;
            EXPECT_EQ(componentColour(*piece, "renderer"), bytes(level.colours.piece)) << name;
            EXPECT_EQ(componentColour(*bar, "image"), bytes(level.colours.bar)) << name;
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

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. Each sRGB byte is turned
// back into linear light before weighting: byte 10 (0.039) takes the straight part of the curve,
// byte 11 (0.043) the power part. Alpha plays no part, so a translucent colour has to be laid over
// its background first.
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
        {"white words on an unlock not yet affordable", palette::kWhite, palette::kButtonMuted},
        {"its price", palette::kMutedWords, palette::kButtonMuted},
        {"white words on the red button", palette::kWhite, palette::kButtonRed},
        {"dark label on a white button", palette::kEasy.menuLabel, palette::kWhite},
        {"white words on the tutorial's card", palette::kWhite, palette::kTutorialCardTop},
    };
    for (const Pair& p : pairs) EXPECT_GE(contrast(p.text, p.behind), 4.5) << p.what;
}

// With an empty sprite the type alone decides; otherwise one and the same component must have both
// the type and the sprite.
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
    // Covers the empty list componentColour gives when no colour is set. A fourth number is
    // dropped and the result is opaque.
    if (c.size() < 3) return otherwise;
    return {static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]),
            static_cast<std::uint8_t>(c[2]), 255};
}

// Every button face a scene tints and the words on it: the tint carries the contrast, since the
// button sprite itself is white.
TEST(Palette, ButtonWordsContrastWithTheirTintedFaces) {
    int checked = 0;
    // A std::function rather than auto, because the lambda calls itself by name through its
    // reference capture.
    std::function<void(const nlohmann::json&, const std::string&)> walk =
        [&](const nlohmann::json& objects, const std::string& sceneName) {
            for (const auto& object : objects) {
                const nlohmann::json children = object.value("children", nlohmann::json::array());
                if (hasComponent(object, "image", "button")) {
                    const Colour8 face =
                        colourOr(componentColour(object, "image"), palette::kWhite);
                    // Only texts directly under the button are measured against its face. Deeper
                    // objects are still reached by the walk below, which looks for buttons among
                    // them.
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
    // Without this the test would pass with nothing measured, for instance if the button sprite
    // were renamed in the scenes.
    EXPECT_GT(checked, 0);
}

// Scales the stored bytes, not linear light. The clamp keeps a factor above 1 from wrapping round:
// 200 * 1.5 is 300 and becomes 255.
Colour8 scaled(Colour8 c, double k) {
    const auto channel = [k](std::uint8_t v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v * k, 0.0, 255.0)));
    };
    return {channel(c.r), channel(c.g), channel(c.b), 255};
}
// Multiplies the channels as fractions of 255, so a white tint changes nothing and 200 under a
// tint of 128 gives 100. The alpha is the tint's alone; that of c is dropped.
Colour8 tinted(Colour8 c, Colour8 tint) {
    const auto channel = [](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround(a * b / 255.0));
    };
    return {channel(c.r, tint.r), channel(c.g, tint.g), channel(c.b, tint.b), tint.a};
}
// Blends top onto an opaque background by top's alpha. With alpha 51 (0.2), 200 over 100 gives 40
// + 80 = 120. The result is opaque, which makes it fit for contrast.
Colour8 over(Colour8 top, Colour8 under) {
    const double a = top.a / 255.0;
    const auto channel = [a](std::uint8_t t, std::uint8_t u) {
        return static_cast<std::uint8_t>(std::lround(t * a + u * (1.0 - a)));
    };
    return {channel(top.r, under.r), channel(top.g, under.g), channel(top.b, under.b), 255};
}
// Expects channels from 0 to 1, as nothing is clamped here; 0.5 becomes 128.
Colour8 bytesOf(runtime::Colour c) {
    const auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255.0f)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// The countdown bar's fill stands at 3:1 or more against its track at all times: calm and through
// the whole hurry pulse, at the darkest row of its face, against the lightest of the groove as
// the scene tints it over any of the level's sky.
TEST(Palette, TheCountdownBarStandsApartFromItsTrack) {
    struct Level {
        const char* scene;
        const palette::LevelPalette& colours;
    };
    const Level levels[] = {{"SampleScene", palette::kEasy}, {"ReviveScene", palette::kEasy},
                            {"HardScene", palette::kHard},   {"HardReviveScene", palette::kHard},
                            {"CrazyScene", palette::kCrazy}, {"CrazyReviveScene", palette::kCrazy}};
    // The fills below come from HurryLook while the last check uses the palette's pair, so the two
    // sources must hold the same colours.
    EXPECT_EQ(bytes(bytesOf(game::HurryLook::kWarm)), bytes(palette::kHurry));
    EXPECT_EQ(bytes(bytesOf(game::HurryLook::kWarmBright)), bytes(palette::kHurryBright));
    for (const Level& level : levels) {
        const nlohmann::json& s = scene(level.scene);
        const auto* bar = findObject(s, "TimerBar");
        const auto* track = findObject(s, "TimerBack");
        ASSERT_TRUE(bar && track) << level.scene;
        const std::vector<int> t = componentColour(*track, "image");
        // Unlike colourOr this keeps the alpha, which over needs to let the sky through. Anything
        // but four numbers counts as white.
        const Colour8 trackTint =
            t.size() == 4
                ? Colour8{static_cast<std::uint8_t>(t[0]), static_cast<std::uint8_t>(t[1]),
                          static_cast<std::uint8_t>(t[2]), static_cast<std::uint8_t>(t[3])}
                : palette::kWhite;
        std::vector<std::pair<std::string, Colour8>> fills = {
            {"calm", colourOr(componentColour(*bar, "image"), palette::kWhite)}};
        // Samples the pulse at 21 points from 0 to 1, both ends included; k = 7 gives 0.35.
        for (int k = 0; k <= 20; ++k) {
            const float pulses = static_cast<float>(k) / 20.0f;
            fills.emplace_back("hurry " + std::to_string(pulses),
                               bytesOf(game::HurryLook::hurryColour(pulses)));
        }
        for (const Colour8 sky :
             {level.colours.skyTop, level.colours.skyMiddle, level.colours.skyBottom}) {
            // The tint has to come first, since it supplies the alpha that over mixes with; over's
            // own result no longer has one to use.
            const Colour8 groove = over(tinted(palette::kBarGroove, trackTint), sky);
            // Each fill meets each sky: 22 fills on 3 skies in 6 scenes make 396 comparisons.
            for (const auto& [what, fill] : fills) {
                EXPECT_GE(contrast(scaled(fill, palette::kBarFaceLowest), groove), 3.0)
                    << level.scene << ", " << what;
            }
        }
    }
    // The hurry is seen in brightness too, not in hue alone: its pulse spans 1.5:1 and more.
    EXPECT_GE(contrast(palette::kHurry, palette::kHurryBright), 1.5);
}

}  // namespace
