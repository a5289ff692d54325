// The spacing and type scale, in reference pixels of the 1080-wide layout (the look is drawn at
// 390 px wide: every step here is that step times 1080 / 390). Sprites and the renderer share it,
// so margins, corner radii and text sizes agree everywhere.
#pragma once

namespace render::art::spacing {

inline constexpr float kReferencePerDesignPixel = 1080.0f / 390.0f;

constexpr float design(float px) {
    return px * kReferencePerDesignPixel;
}

// Spacing steps: 4, 8, 12, 16, 24, 32, 48 design pixels.
inline constexpr float kXs = design(4), kS = design(8), kM = design(12), kL = design(16),
                       kXl = design(24), kXxl = design(32), kXxxl = design(48);
inline constexpr float kMargin = kL;
inline constexpr float kButtonGap = kM;

// Type sizes (font size in reference pixels): caption, body, label, heading, display.
inline constexpr float kTypeCaption = design(14), kTypeBody = design(18), kTypeLabel = design(24),
                       kTypeHeading = design(36), kTypeDisplay = design(56);

// Rounded rectangles: corner radius as a share of the short side.
inline constexpr float kCornerRatio = 0.18f;
// Buttons and panels, as drawn in the atlas.
inline constexpr float kButtonRadius = 32.0f;
inline constexpr float kPanelRadius = 56.0f;
// How far a button's face stands above its base, and the soft shadow under it.
inline constexpr float kButtonLip = 10.0f;
inline constexpr float kShadowBlur = 14.0f;

// Pressed buttons shrink by this much and darken by this factor; disabled ones fade to this.
inline constexpr float kPressedScale = 0.96f;
inline constexpr float kPressedShade = 0.85f;
inline constexpr float kDisabledAlpha = 0.4f;

// The hurry's bands across the countdown bar: one every period (the width of the bar sprite's
// repeated middle, 96 less its two 26-unit caps, so band meets band), this wide across.
inline constexpr float kBarStripePeriod = 44.0f;
inline constexpr float kBarStripeWidth = 17.0f;

}  // namespace render::art::spacing
