// Every text the scenes show, measured from the drawn pixels against what is drawn around it:
// the menu on each level's background, the score over each level's sky as the rays turn, the
// game-over panel, the reset question and the tutorial's cards. A text's glyph core is the pixels
// in its rectangle that change when the text is hidden and carry the text's own colour; its
// background is the ring of pixels a little way out from the core (past the anti-aliased edge),
// so a halo or a plate counts as what the text stands on. The figure is the 10th percentile, over
// the core, of the WCAG contrast ratio against the ring's median: robust to a few stray pixels
// either way.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "assembly/class_wide.hpp"
#include "assembly/registration.hpp"
#include "render/art/font_atlas.hpp"
#include "render/render_stage.hpp"
#include "render/text_layout.hpp"
#include "runtime/runtime.hpp"
#include "runtime/ui_layout.hpp"

namespace render_tests {
namespace {

using runtime::Vec2;

float linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float relativeLuminance(Rgb c) {
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float contrast(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

struct Measured {
    std::string name;
    float ratio = 0.0f;
    float pixelSize = 0.0f;
    int corePixels = 0;
};

class TextContrast : public RenderStage {
protected:
    // Texts under `root` (all when empty), leaving out those on a button that cannot be pressed:
    // an inactive control is drawn faded on purpose.
    std::vector<runtime::GameObject*> shownTexts(const std::string& root) {
        std::vector<runtime::GameObject*> out;
        for (runtime::GameObject* o : runtime().scene().objects()) {
            const auto* text = o->get<runtime::Text>();
            if (o->destroyed() || !o->activeInHierarchy() || text == nullptr ||
                text->text.empty() || text->colour.a < 0.99f)
                continue;
            bool shown = true, under = root.empty();
            for (const runtime::GameObject* p = o; p != nullptr; p = p->parent()) {
                if (const auto* c = p->get<runtime::Canvas>(); c != nullptr && !c->enabled)
                    shown = false;
                if (const auto* b = p->get<runtime::Button>(); b != nullptr && !b->interactable)
                    shown = false;
                if (p->name() == root) under = true;
            }
            if (shown && under) out.push_back(o);
        }
        return out;
    }

    // Draws the frame as it is and with its texts hidden, and measures each text.
    std::vector<Measured> measure(const std::string& root = "") {
        const std::vector<runtime::GameObject*> texts = shownTexts(root);
        const int w = static_cast<int>(screen().x), h = static_cast<int>(screen().y);
        std::vector<Rgb> hidden(static_cast<std::size_t>(w) * h);
        std::vector<float> alphas;
        for (runtime::GameObject* o : texts) {
            alphas.push_back(o->get<runtime::Text>()->colour.a);
            o->get<runtime::Text>()->colour.a = 0.0f;
        }
        draw();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) hidden[static_cast<std::size_t>(y) * w + x] = pixel(x, y);
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i]->get<runtime::Text>()->colour.a = alphas[i];
        draw();

        std::vector<Measured> out;
        for (runtime::GameObject* o : texts) {
            const auto* text = o->get<runtime::Text>();
            const auto rect = runtime::screenRect(*o, screen());
            if (!rect) continue;
            const float size = render::fittedTextSize(
                text->text, *rect, text->fontSize * runtime::canvasScale(screen()),
                render::art::fontAtlas());
            const int x0 = std::max(0, static_cast<int>(rect->min.x));
            const int y0 = std::max(0, static_cast<int>(rect->min.y));
            const int x1 = std::min(w - 1, static_cast<int>(rect->min.x + rect->size.x));
            const int y1 = std::min(h - 1, static_cast<int>(rect->min.y + rect->size.y));
            const Rgb want{text->colour.r, text->colour.g, text->colour.b};
            std::vector<char> core(static_cast<std::size_t>(w) * h, 0);
            Measured m{o->name(), 0.0f, size, 0};
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    const Rgb p = pixel(x, y), q = hidden[static_cast<std::size_t>(y) * w + x];
                    const bool changed =
                        std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.05f;
                    const bool own = std::max({std::abs(p.r - want.r), std::abs(p.g - want.g),
                                               std::abs(p.b - want.b)}) < 0.08f;
                    if (changed && own) {
                        core[static_cast<std::size_t>(y) * w + x] = 1;
                        ++m.corePixels;
                    }
                }
            }
            // The ring: pixels within `reach` of the core but at least two away from it.
            const int reach = std::max(3, static_cast<int>(std::lround(size * 0.12f)));
            std::vector<float> ring, coreLum;
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    const float lum = relativeLuminance(pixel(x, y));
                    if (core[static_cast<std::size_t>(y) * w + x] != 0) {
                        coreLum.push_back(lum);
                        continue;
                    }
                    int nearest = reach + 1;
                    for (int dy = -reach; dy <= reach && nearest > 1; ++dy) {
                        for (int dx = -reach; dx <= reach; ++dx) {
                            const int cx = x + dx, cy = y + dy;
                            if (cx < 0 || cy < 0 || cx >= w || cy >= h) continue;
                            if (core[static_cast<std::size_t>(cy) * w + cx] == 0) continue;
                            nearest = std::min(nearest, std::max(std::abs(dx), std::abs(dy)));
                        }
                    }
                    if (nearest >= 2 && nearest <= reach) ring.push_back(lum);
                }
            }
            if (!ring.empty() && !coreLum.empty()) {
                std::nth_element(ring.begin(), ring.begin() + ring.size() / 2, ring.end());
                const float background = ring[ring.size() / 2];
                std::vector<float> ratios;
                for (float l : coreLum) ratios.push_back(contrast(l, background));
                std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 10, ratios.end());
                m.ratio = ratios[ratios.size() / 10];
            }
            out.push_back(m);
        }
        return out;
    }

    // Large text (24 CSS px, or 18.66 bold, on a 390-wide phone) needs 3:1, the rest 4.5:1.
    // The font is bold throughout; the fixture's 540-wide frame is scaled to 390.
    // `large` false holds large text to 4.5:1 as well.
    void expectReadable(const std::vector<Measured>& seen, const std::string& where,
                        bool large = true) {
        for (const Measured& m : seen) {
            const float cssPixels = m.pixelSize * 390.0f / screen().x;
            const float needed = large && cssPixels >= 18.66f ? 3.0f : 4.5f;
            std::printf("contrast %-12s %-28s %5.1f css px  %5.2f:1 (needs %.1f)\n", where.c_str(),
                        m.name.c_str(), cssPixels, m.ratio, needed);
            EXPECT_GT(m.corePixels, 20) << where << " " << m.name << ": its glyphs were not found";
            EXPECT_GE(m.ratio, needed)
                << where << " " << m.name << " at " << cssPixels << " css px";
        }
    }

    void tapObject(const std::string& name) {
        const auto rect = runtime::screenRect(object(name), screen());
        ASSERT_TRUE(rect.has_value()) << name;
        host().tap(rect->centre());
        host().step(30);
    }
};

TEST_F(TextContrast, TheMenuReadsOnEveryLevelsBackground) {
    load("Menu");
    host().step(60);
    const char* levels[] = {"BASIC", "MEDIUM", "HARD"};
    for (const char* level : levels) {
        expectReadable(measure(), std::string("Menu ") + level);
        tapObject("DifficultyButton");
    }
    tapObject("ResetButton");
    host().step(30);
    expectReadable(measure("ResetConfirm"), "ResetConfirm");
}

// With a best stored for every level, the menu's line shows each with its medal.
TEST_F(TextContrast, TheMenusBestReadsOnEveryLevelsBackground) {
    runtime().settings().setInt("highscore", 7);
    runtime().settings().setInt("highscore2", 42);
    runtime().settings().setInt("highscore3", 150);
    load("Menu");
    host().step(60);
    for (const char* level : {"BASIC", "MEDIUM", "HARD"}) {
        const std::vector<Measured> seen = measure("LevelBest");
        ASSERT_EQ(seen.size(), 1u) << level;
        EXPECT_EQ(seen.front().name, "LevelBestScore") << level;
        expectReadable(seen, std::string("Menu best ") + level);
        tapObject("DifficultyButton");
    }
}

// With the stars for both unlocks, their buttons wear the bright face: the words read on it too.
TEST_F(TextContrast, TheUnlocksWithinReachRead) {
    runtime().settings().setInt("starsscore", 500);
    load("Menu");
    host().step(60);
    for (const char* button : {"UnlockHardButton", "UnlockCrazyButton"}) {
        const std::vector<Measured> seen = measure(button);
        EXPECT_EQ(seen.size(), 2u) << button;
        expectReadable(seen, std::string("Reached ") + button);
    }
}

// Both tutorial cards, fully shown: their words over the pictures, NEXT and DONE on their faces,
// every one at 4.5:1 whatever its size: a first visit reads them all. In portrait and on the
// wide landscape card, with the line that names the keys shown (a key was pressed).
TEST_F(TextContrast, TheTutorialCardsRead) {
    for (const bool landscape : {false, true}) {
        const std::string shape = landscape ? " landscape" : "";
        if (landscape) useScreen({screen().x, std::round(screen().x * 9.0f / 16.0f)});
        load("Menu");
        host().pressKey(runtime::Key::Tab);
        host().step(60);
        tapObject("TutorialButton");
        const std::vector<Measured> first = measure("TutorialPanel");
        EXPECT_TRUE(std::any_of(first.begin(), first.end(),
                                [](const Measured& m) { return m.name == "TutorialRuleKeys"; }))
            << "the keys' line was not measured" << shape;
        expectReadable(first, "Tutorial 1" + shape, false);
        tapObject("TutorialNextButton");
        expectReadable(measure("TutorialPanel"), "Tutorial 2" + shape, false);
    }
}

TEST_F(TextContrast, TheScoreAndTheGameOverReadOnEveryLevelsSky) {
    for (const char* scene : {"SampleScene", "HardScene", "CrazyScene"}) {
        load(scene);
        // The rays turn: the score is measured over several of their turns.
        for (int look = 0; look < 4; ++look) {
            host().step(45);
            expectReadable(measure(), scene);
        }
        // Waiting ends the game: the panel's texts.
        for (int frame = 0; frame < 60 * 40 && !object("GameOverScreen").activeInHierarchy();
             ++frame)
            host().step();
        ASSERT_TRUE(object("GameOverScreen").activeInHierarchy()) << scene;
        host().step(60);
        expectReadable(measure("GameOverScreen"), std::string(scene) + " over");
    }
}

}  // namespace
}  // namespace render_tests

namespace render_tests {
namespace {

// On a 360x640 phone and on one held sideways at 844x390 (a CSS pixel each) labels are 12 px or
// more and sentences 16 or more, at the size the layout draws them (a text too wide for its
// rectangle is shrunk to fit). A text with a lower-case letter reads as a sentence; the rest are
// labels, numbers and headings.
TEST(TextSizes, LabelsAndSentencesAreLargeEnoughOnASmallPhone) {
    for (const Vec2 phone : {Vec2(360.0f, 640.0f), Vec2(844.0f, 390.0f)})
        for (const char* scene : {"Menu", "SampleScene", "HardScene", "CrazyScene"}) {
            game::resetClassWideValues();
            hosts::HeadlessOptions options;
            options.sceneFolder = MIRRORSTEP_SCENE_DIR;
            options.screenSize = phone;
            hosts::HeadlessHost host(game::gameRegistry(), options);
            host.runtime().log().setPrintLevel(runtime::LogLevel::Warning);
            ASSERT_TRUE(host.loadScene(scene)) << scene;
            host.step();
            for (const runtime::GameObject* o : host.runtime().scene().objects()) {
                const auto* text = o->get<runtime::Text>();
                if (text == nullptr || text->text.empty()) continue;
                const auto rect = runtime::screenRect(*o, phone);
                if (!rect) continue;
                const float size = render::fittedTextSize(
                    text->text, *rect, text->fontSize * runtime::canvasScale(phone),
                    render::art::fontAtlas());
                const bool sentence = std::any_of(text->text.begin(), text->text.end(),
                                                  [](char c) { return c >= 'a' && c <= 'z'; });
                EXPECT_GE(size, sentence ? 16.0f : 12.0f)
                    << phone.x << "x" << phone.y << " " << scene << " " << o->name() << " \""
                    << text->text << "\"";
            }
        }
}

}  // namespace
}  // namespace render_tests
