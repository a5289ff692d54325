// The font atlas carries only the glyphs the game shows: what the game really puts on screen
// must find every one of its glyphs there. The texts come from the running game (a whole
// autoplayer game with a game over and a revive, every scene, the test advert's layer) rather
// than from a list, so a text some code starts to write is caught here.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <variant>

#include "ads/advert_overlay.hpp"
#include "ads/advert_view.hpp"
#include "assembly/class_wide.hpp"
#include "assembly/registration.hpp"
#include "hosts/headless/headless_host.hpp"
#include "render/art/font_atlas.hpp"
#include "render/art/utf8.hpp"
#include "render/screen_layer.hpp"
#include "support/bot_game.hpp"

namespace {

constexpr const char* kScenes[] = {
    "Menu",        "SampleScene",     "HardScene",       "CrazyScene",
    "ReviveScene", "HardReviveScene", "CrazyReviveScene"};

void expectEveryGlyph(const std::set<std::string>& texts) {
    const render::art::FontAtlas& font = render::art::fontAtlas();
    for (const std::string& text : texts) {
        for (std::uint32_t cp : render::art::decodeUtf8(text)) {
            if (cp == '\r' || cp == '\n') continue;
            EXPECT_NE(font.find(cp), nullptr) << "U+" << std::hex << cp << " of \"" << text << "\"";
        }
    }
}

void collectShown(const runtime::Runtime& runtime, std::set<std::string>& texts) {
    for (const runtime::GameObject* object : runtime.scene().objects()) {
        if (const runtime::Text* text = object->get<runtime::Text>()) texts.insert(text->text);
    }
}

TEST(ShownTexts, EveryTextOfEverySceneAndOfAWholeGameHasItsGlyphs) {
    game::resetClassWideValues();
    hosts::HeadlessOptions options;
    options.sceneFolder = MIRRORSTEP_SCENE_DIR;
    hosts::HeadlessHost host(game::gameRegistry(), options);
    host.runtime().log().setPrintLevel(runtime::LogLevel::Warning);
    std::set<std::string> texts;
    for (const char* scene : kScenes) {
        ASSERT_TRUE(host.loadScene(scene)) << scene;
        for (int frame = 0; frame < 120; ++frame) {
            host.step();
            collectShown(host.runtime(), texts);
        }
    }
    game::resetClassWideValues();
    ASSERT_TRUE(host.loadScene("Menu"));
    const auto scenes =
        testing_support::playGameWithRevive(host, [&] { collectShown(host.runtime(), texts); });
    EXPECT_TRUE(scenes.count("ReviveScene"));
    // The scoreboard's lines are among what was shown.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find("Best ") != t.npos; }));
    expectEveryGlyph(texts);
}

TEST(ShownTexts, TheTestAdvertsBannerAndEverySecondOfItsVideoHaveTheirGlyphs) {
    ads::AdvertOverlay advert;
    advert.initialize("game", true);
    advert.deliverResults(1.0f);  // the placements get ready
    advert.showBanner("banner");
    advert.showRewarded("video", [](runtime::ShowResult) {});
    std::set<std::string> texts;
    render::ScreenLayer layer;
    for (int step = 0; step <= 28 && advert.videoShowing(); ++step) {
        layer.clear();
        ads::describeAdvert(advert, {1080.0f, 1920.0f}, layer);
        for (const auto& item : layer.items) {
            if (const auto* text = std::get_if<render::LayerText>(&item)) texts.insert(text->text);
        }
        advert.deliverResults(0.25f);
    }
    EXPECT_GE(texts.size(), 6u);  // the banner's, the title, the countdown's seconds, the hint
    expectEveryGlyph(texts);
}

}  // namespace
