// The renderer draws its sprites as frames first ask for them and the rest a little after each
// frame. Every scene and panel, shown straight after a start, must look exactly as it does with
// the whole atlas drawn ahead: a sprite left out of the first frames would show as a hole.
#include <cmath>

#include "render/art/sprite_atlas.hpp"
#include "render/render_stage.hpp"
#include "runtime/runtime.hpp"
#include "runtime/ui_layout.hpp"

namespace render_tests {
namespace {

class SpritesOnDemand : public RenderStage {
protected:
    void tap(const std::string& name) {
        const auto rect = runtime::screenRect(object(name), screen());
        ASSERT_TRUE(rect.has_value()) << name;
        host().tap(rect->centre());
        host().step(30);
    }
    // The frame from a renderer that has drawn nothing yet, against one given every sprite.
    void expectSameAsDrawnAhead(const std::string& what) {
        auto fresh = makeRenderer();
        auto ahead = makeRenderer();
        ASSERT_TRUE(fresh && ahead);
        const float scale = runtime::canvasScale(screen());
        ahead->adoptSpriteAtlas(render::art::buildSpriteAtlas(scale), scale);
        const std::vector<unsigned char> drawnAhead = drawWith(*ahead);
        const std::vector<unsigned char> onDemand = drawWith(*fresh);
        ASSERT_EQ(drawnAhead.size(), onDemand.size());
        std::size_t differ = 0;
        for (std::size_t i = 0; i < drawnAhead.size(); ++i) differ += drawnAhead[i] != onDemand[i];
        EXPECT_EQ(differ, 0u) << what << ": bytes that differ from the atlas drawn ahead";
    }
};

TEST_F(SpritesOnDemand, EverySceneStraightAfterAStartLooksAsWithTheWholeAtlas) {
    for (const char* scene : {"Menu", "SampleScene", "HardScene", "CrazyScene", "ReviveScene"}) {
        load(scene);
        host().step(20);
        expectSameAsDrawnAhead(scene);
    }
}

TEST_F(SpritesOnDemand, EveryPanelAndLevelOfTheMenuStraightAfterAStartLooksAsWithTheWholeAtlas) {
    struct Case {
        const char* what;
        std::vector<const char*> taps;
    };
    const Case cases[] = {
        {"the next level's sky", {"DifficultyButton"}},
        {"the level after that", {"DifficultyButton", "DifficultyButton"}},
        {"the tutorial's first card", {"TutorialButton"}},
        {"the tutorial's second card", {"TutorialButton", "TutorialNextButton"}},
        {"the reset question", {"ResetButton"}},
    };
    for (const Case& c : cases) {
        load("Menu");
        host().step(5);
        for (const char* button : c.taps) tap(button);
        expectSameAsDrawnAhead(c.what);
    }
}

}  // namespace
}  // namespace render_tests
