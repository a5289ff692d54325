// The game's colours, in one place: the level palettes (background, board, guide, piece, accent),
// the medal metals, and the neutrals the interface uses. Sprites are drawn from these; the
// renderer takes the same names for what it draws itself (halo, shadows, text outlines).
// The board colours must match what scripts/make_scenes.py writes into the scenes (a test
// compares them), so the tutorial's cards show the board the player will see.
#pragma once

#include <cstdint>

namespace render::art {

struct Colour8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

constexpr Colour8 hex(std::uint32_t rgb, std::uint8_t alpha = 255) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb), alpha};
}

namespace palette {

// ---- neutrals
inline constexpr Colour8 kWhite = hex(0xFFFFFF);
inline constexpr Colour8 kInk = hex(0x1B2433);      // dark text and icon strokes on light faces
inline constexpr Colour8 kWarmInk = hex(0x3D2605);  // words and icons on the amber continue button
inline constexpr Colour8 kMist = hex(0xC9D6E3);     // quiet outlines on dark panels
inline constexpr Colour8 kShadow = hex(0x0A1020);   // drop and blob shadows (alpha set where used)
inline constexpr Colour8 kAmber = hex(0xFFC45A);    // the continue button and the player piece
inline constexpr Colour8 kButtonTeal = hex(0x13807A);  // buttons with white words (4.5:1 and more)
inline constexpr Colour8 kButtonPlum = hex(0x8257C8);  // the unlock buttons: spending stars
// An unlock the stars do not reach yet: the plum gone dark, its price in a quieter white
// (menu/unlock_level.cpp sets both; they are kept equal by hand). The two faces stand at 3:1 in
// brightness, so reached and not reached read apart without their hue
// (tests/render/colour_vision_test.cpp).
inline constexpr Colour8 kButtonMuted = hex(0x12141B);
inline constexpr Colour8 kMutedWords = hex(0xD6CEDB);
inline constexpr Colour8 kButtonRed = hex(0xB3261E);  // RESET in its question: losing progress
inline constexpr Colour8 kGold = hex(0xFFC23D);       // stars
// The tutorial's cards, top to bottom of their gradient: white words on them read at 4.5:1 and
// more (tests/render_art/palette_test.cpp; the scene's texts are measured from pixels too).
inline constexpr Colour8 kTutorialCardTop = hex(0x22314B);
inline constexpr Colour8 kTutorialCardBottom = hex(0x18233A);
inline constexpr Colour8 kGoldDeep = hex(0xE08A12);  // the star's rim and shade
inline constexpr Colour8 kDim = hex(0x060A14, 190);  // behind the game-over panel
inline constexpr Colour8 kPanel = hex(0x1C283E, 245);

// ---- levels
struct LevelPalette {
    Colour8 skyTop, skyMiddle, skyBottom;  // the menu background, top to bottom
    Colour8 tile, plane, guide;            // the board as the level's scenes colour it
    Colour8 piece, accent;
    Colour8 menuLabel;  // the selector's and the play button's label colour in this look
    Colour8 bar;        // the countdown bar's fill (scripts/make_scenes.py writes the same)
};

// Calm morning: deep sky at the top (white title and icons stay legible), a pale horizon below.
inline constexpr LevelPalette kEasy{hex(0x1E6C93), hex(0x6FBAD9), hex(0xD8EEF7), hex(0x40B2AA),
                                    hex(0x163446), hex(0xBEFFF0), kAmber,        hex(0x1FA6A0),
                                    hex(0x0F5D58), hex(0x40B2AA)};
// Bold afternoon: a burnt orange sky warming to cream, strong sun rays.
inline constexpr LevelPalette kHard{hex(0xB8401F), hex(0xFF9A4A), hex(0xFFE3BF), hex(0x7860D6),
                                    hex(0x1E1C42), hex(0xE6D2FF), kAmber,        hex(0x7B2D8E),
                                    hex(0x13283C), hex(0x9D8BEA)};
// Dark and electric: deep indigo, neon grid and sparks in cyan and hot pink.
inline constexpr LevelPalette kCrazy{hex(0x0B0820), hex(0x140F2E), hex(0x2A1B5C), hex(0x9680AA),
                                     hex(0x120C1A), hex(0xFFECC8), kAmber,        hex(0xFF3FA4),
                                     hex(0x000000), hex(0x9680AA)};
inline constexpr Colour8 kElectricCyan = hex(0x39F3FF);

// ---- the countdown bar: a white face tinted by its fill, darkening to kBarFaceLowest of it at its
// lower edge, in a groove of kBarGroove; the hurry pulses between kHurry and kHurryBright
// (gameflow/hurry_look.hpp holds the same two). Fill and pulse stand at 3:1 or more against the
// groove (tests/render_art/palette_test.cpp).
inline constexpr Colour8 kBarGroove = kShadow;
inline constexpr float kBarFaceLowest = 0.78f;
inline constexpr Colour8 kHurry = hex(0xFF8A3D);
inline constexpr Colour8 kHurryBright = hex(0xFFD98A);
// The hurry's bands, as a share of the face: dark enough that they stand at 3:1 from the calm fill
// whatever the colour-vision (tests/render/colour_vision_test.cpp), so the hurry reads in shape.
inline constexpr float kBarStripeShade = 0.15f;

// ---- medals: face light and dark, rim, ribbon
struct MedalPalette {
    Colour8 light, dark, rim, ribbon, ribbonDark;
};
inline constexpr MedalPalette kBronze{hex(0xF2A86B), hex(0xA65A2A), hex(0x7A3E17), hex(0x2C9C8F),
                                      hex(0x1B6A61)};
inline constexpr MedalPalette kSilver{hex(0xF4F7FA), hex(0x9AA6B4), hex(0x66717F), hex(0x3A6FD0),
                                      hex(0x234A91)};
inline constexpr MedalPalette kGoldMedal{hex(0xFFE58A), hex(0xE39A14), hex(0xA9650A), hex(0xD8364A),
                                         hex(0x96202F)};
inline constexpr MedalPalette kPlatinum{hex(0xFFFFFF), hex(0xB9C6F2), hex(0x6E7BC4), hex(0x7B2D8E),
                                        hex(0x521C5E)};
inline constexpr Colour8 kGem = hex(0x39E6FF);
inline constexpr Colour8 kGemDeep = hex(0x1C7FD6);

}  // namespace palette
}  // namespace render::art
