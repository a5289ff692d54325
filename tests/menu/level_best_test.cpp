// The menu's line under the level selector: the selected level's stored best and its medal, or
// "No best yet". Played on the real menu scene, through the screen, so the selector's taps, the
// stored keys the game over writes and a reset all reach it as they do in the game.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "assembly/class_wide.hpp"
#include "assembly/registration.hpp"
#include "hosts/headless/headless_host.hpp"
#include "runtime/runtime.hpp"
#include "runtime/ui_layout.hpp"

namespace {

// What the line shows: the words, and the medal's sprite ("" while the medal is hidden).
struct Shown {
    std::string words;
    std::string medal;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "\"" << s.words << "\" medal \"" << s.medal << "\"";
}

const Shown kNone{"No best yet", ""};

class LevelBestLine : public testing::Test {
protected:
    LevelBestLine() {
        game::resetClassWideValues();
        hosts::HeadlessOptions options;
        options.sceneFolder = MIRRORSTEP_SCENE_DIR;
        options.logLevel = runtime::LogLevel::Warning;
        host = std::make_unique<hosts::HeadlessHost>(game::gameRegistry(), options);
    }
    runtime::Settings& settings() { return host->runtime().settings(); }
    void loadMenu() {
        ASSERT_TRUE(host->loadScene("Menu"));
        host->step(2);
    }
    runtime::GameObject& object(const std::string& name) {
        // Hidden ones too, which find() leaves out.
        for (runtime::GameObject* o : host->runtime().scene().objects()) {
            if (o->name() == name && !o->destroyed()) return *o;
        }
        ADD_FAILURE() << "no object " << name;
        return *host->runtime().scene().objects().front();
    }
    void tap(const std::string& name) {
        const auto rect = runtime::screenRect(object(name), runtime::Vec2(1080.0f, 1920.0f));
        ASSERT_TRUE(rect.has_value()) << name;
        host->tap(rect->centre());
        host->step(2);
    }
    // What a player sees on the line: only the shown parts, each once.
    Shown shown() {
        Shown s;
        int parts = 0;
        for (const char* name : {"LevelBestScore", "LevelBestNone"}) {
            const runtime::GameObject& o = object(name);
            if (!o.activeInHierarchy()) continue;
            s.words = o.get<runtime::Text>()->text;
            ++parts;
        }
        EXPECT_EQ(parts, 1) << "the line shows " << parts << " texts";
        const runtime::GameObject& medal = object("LevelBestMedal");
        if (medal.activeInHierarchy()) s.medal = medal.get<runtime::Image>()->sprite.name;
        return s;
    }

    std::unique_ptr<hosts::HeadlessHost> host;
};

TEST_F(LevelBestLine, ShowsTheSelectedLevelsBestAsTheSelectorTurns) {
    settings().setInt("highscore", 7);
    settings().setInt("highscore3", 150);  // the hard level has none; the crazy one is locked
    loadMenu();
    EXPECT_EQ(shown(), (Shown{"BEST 7", "medal_bronze"})) << "BASIC";
    tap("DifficultyButton");
    EXPECT_EQ(shown(), kNone) << "MEDIUM";
    tap("DifficultyButton");
    EXPECT_EQ(shown(), (Shown{"BEST 150", "medal_platinum"})) << "HARD, locked";
    tap("DifficultyButton");
    EXPECT_EQ(shown(), (Shown{"BEST 7", "medal_bronze"})) << "BASIC again";
}

// A best stored while the menu shows (as the game over of another scene would leave it) shows
// on the next frame, with the medal it earns; the medal steps at 1, 11, 51 and 101.
TEST_F(LevelBestLine, FollowsTheStoredBestWithItsMedal) {
    loadMenu();
    EXPECT_EQ(shown(), kNone);
    const struct {
        std::int32_t best;
        Shown expected;
    } cases[] = {{1, {"BEST 1", "medal_bronze"}},
                 {10, {"BEST 10", "medal_bronze"}},
                 {11, {"BEST 11", "medal_silver"}},
                 {50, {"BEST 50", "medal_silver"}},
                 {51, {"BEST 51", "medal_gold"}},
                 {100, {"BEST 100", "medal_gold"}},
                 {101, {"BEST 101", "medal_platinum"}},
                 {0, kNone},
                 {-3, kNone},
                 {2147483647, {"BEST 2147483647", "medal_platinum"}}};
    for (const auto& c : cases) {
        settings().setInt("highscore", c.best);
        host->step();
        EXPECT_EQ(shown(), c.expected) << "best " << c.best;
    }
}

TEST_F(LevelBestLine, AResetLeavesNoBestOnAnyLevel) {
    settings().setInt("highscore", 30);
    settings().setInt("highscore2", 60);
    settings().setInt("unlocked", 0);
    loadMenu();
    tap("DifficultyButton");
    EXPECT_EQ(shown(), (Shown{"BEST 60", "medal_gold"}));
    tap("ResetButton");
    host->step(30);  // the question eases in before its buttons answer
    tap("ResetConfirmButton");
    host->step(2);
    EXPECT_EQ(host->runtime().sceneName(), "Menu");
    EXPECT_FALSE(settings().hasInt("highscore2")) << "the reset was not carried out";
    for (int level = 0; level < 3; ++level) {
        EXPECT_EQ(shown(), kNone) << "level " << level;
        tap("DifficultyButton");
    }
}

}  // namespace
