// The sound toggle: how it shows the stored volume at its start, and what each tap stores,
// applies and shows.
#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>

#include "assembly/registration.hpp"
#include "presentation/sound.hpp"
#include "support/headless_fixture.hpp"

namespace {

// The button's onClick calls PlaySound on its own object. The icon's colour is not white and the
// label starts red, so the checks can tell a changed alpha from a changed colour and see that the
// label was turned white.
const char* kScene =
    R"({"objects": [{"name": "Canvas", "components": [{"type": "canvas"}], "children": [
    {"name": "SoundButton", "components": [{"type": "rect", "anchor": [0.5, 0.5], "size": [150, 150]},
        {"type": "image", "sprite": "sound", "colour": [51, 102, 153, 255]},
        {"type": "button", "onClick": [{"object": "SoundButton", "behaviour": "Sound", "call": "PlaySound"}]}],
     "behaviours": [{"class": "Sound", "fields": {"image": {"object": "SoundButton"}}}],
     "children": [{"name": "SoundLabel", "components": [{"type": "text", "text": "SOUND", "colour": [255, 0, 0, 255]}]}]}]}]})";

struct SoundCase {
    const char* name;
    // Empty means that no volume is written before the load, as on a first run.
    std::optional<float> stored;
    bool mute;        // at the start
    float tapStores;  // the first tap stores and applies this
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SoundCase.
void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.name;
}

class SoundToggle : public testing::TestWithParam<SoundCase> {};

TEST_P(SoundToggle, ShowsTheStoredStateAndEachTapFlipsIt) {
    const SoundCase& c = GetParam();
    // The volume is static and outlives each fixture. Without this reset, a case that ended muted
    // would pass its 0 on to the next one.
    game::Sound::volume = 1.0f;
    testing_support::HeadlessFixture f(game::gameRegistry());
    f.writeScene("Menu", kScene);
    if (c.stored) f.runtime().settings().setFloat("volume", *c.stored);
    // 0.7 matches no stored value in the table, so the check after the start notices any write to
    // the listener.
    f.runtime().setListenerVolume(0.7f);
    ASSERT_TRUE(f.host().loadScene("Menu"));
    f.host().step();
    runtime::GameObject& button = *f.runtime().scene().find("SoundButton");
    auto& toggle = *button.behaviour<game::Sound>();
    const runtime::Image& icon = *button.get<runtime::Image>();
    const runtime::Text& label = *button.firstTextInTree();
    // Icon and label share the alpha, but the icon keeps its own red, green and blue while the
    // label is white.
    auto expectLook = [&](float alpha) {
        EXPECT_EQ(label.colour, (runtime::Colour{1.0f, 1.0f, 1.0f, alpha}));
        runtime::Colour iconColour = runtime::colourFromBytes(51, 102, 153, 255);
        iconColour.a = alpha;
        EXPECT_EQ(icon.colour, iconColour);
    };

    // The stored number is kept as it is: 0.5 stays 0.5 here, although isMute is false and the
    // look is that of full volume.
    EXPECT_EQ(game::Sound::volume, c.stored.value_or(1.0f));
    EXPECT_EQ(toggle.isMute, c.mute);
    expectLook(c.mute ? 0.4f : 1.0f);
    EXPECT_EQ(f.runtime().listenerVolume(), 0.7f);  // the toggle only shows the state at its start

    // Two taps, the second undoing the first. With 0.5 stored, tapStores is 0, so the taps store 0
    // and then 1, and the 0.5 does not come back.
    for (const float stores : {c.tapStores, 1.0f - c.tapStores}) {
        SCOPED_TRACE(stores);
        f.host().tap({540, 960});
        f.host().step(2);
        EXPECT_EQ(toggle.isMute, stores == 0.0f);
        // The fallback of -1 is a value no tap stores, so a missing setting cannot pass for off or
        // on.
        EXPECT_EQ(f.runtime().settings().getFloat("volume", -1.0f), stores);
        EXPECT_EQ(f.runtime().listenerVolume(), stores);
        expectLook(stores == 0.0f ? 0.4f : 1.0f);
    }
}

// The names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, SoundToggle,
                         testing::Values(SoundCase{"FirstRun", {}, false, 0.0f},
                                         SoundCase{"StoredOff", 0.0f, true, 1.0f},
                                         SoundCase{"StoredOn", 1.0f, false, 0.0f},
                                         SoundCase{"StoredNeitherOnNorOffShowsOn", 0.5f, false,
                                                   0.0f}),
                         [](const auto& row) { return std::string(row.param.name); });

// Given the crossed-out speaker, off reads as muted, not as disabled: the picture changes and
// nothing is dimmed; on brings back the icon's own picture.
TEST(SoundToggleLook, WithAnOffPictureSoundOffShowsItAtFullStrength) {
    std::string scene = kScene;
    const std::string plain = R"({"image": {"object": "SoundButton"}})";
    // Adds offSprite to the behaviour's fields. The searched text must match kScene character for
    // character, spaces included: if it is not found, replace throws std::out_of_range.
    scene.replace(scene.find(plain), plain.size(),
                  R"({"image": {"object": "SoundButton"}, "offSprite": {"sprite": "sound_off"}})");
    for (const float stored : {0.0f, 1.0f}) {
        SCOPED_TRACE(stored);
        game::Sound::volume = 1.0f;
        testing_support::HeadlessFixture f(game::gameRegistry());
        f.writeScene("Menu", scene);
        f.runtime().settings().setFloat("volume", stored);
        ASSERT_TRUE(f.host().loadScene("Menu"));
        f.host().step();
        runtime::GameObject& button = *f.runtime().scene().find("SoundButton");
        const runtime::Image& icon = *button.get<runtime::Image>();
        const runtime::Text& label = *button.firstTextInTree();
        bool off = stored == 0.0f;
        // The look is checked before each tap and the setting after it. Starting from a stored 0
        // the pictures are sound_off, sound, sound_off, and the last tap stores 1.
        for (int tap = 0; tap < 3; ++tap) {
            EXPECT_EQ(icon.sprite.name, off ? "sound_off" : "sound");
            EXPECT_EQ(icon.colour.a, 1.0f);
            EXPECT_EQ(label.colour, (runtime::Colour{1.0f, 1.0f, 1.0f, 1.0f}));
            f.host().tap({540, 960});
            f.host().step(2);
            off = !off;
            EXPECT_EQ(f.runtime().settings().getFloat("volume", -1.0f), off ? 0.0f : 1.0f);
        }
    }
}

}  // namespace
