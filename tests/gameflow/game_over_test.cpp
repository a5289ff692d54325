// The game-over controller over stand-in partners: the screen hidden from the first frame, either
// cause (or both at once) showing it with one sound and one vibration, and the screen held.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "assembly/register_class.hpp"
#include "roster/roster.hpp"
#include "runtime/vibration.hpp"
#include "stand_ins.hpp"
#include "support/headless_fixture.hpp"

namespace {

using namespace flow_testing;

const runtime::BehaviourRegistry& registry() {
    static const runtime::BehaviourRegistry r = [] {
        runtime::BehaviourRegistry reg;
        game::registerClass<StandInPiece>(reg, "Piece");
        game::registerClass<StandInBar>(reg, "Bar");
        game::registerClass<EasyPlayGameOver>(reg, "GameOver");
        return reg;
    }();
    return r;
}

// "Canvas" with the controller, "Screen" with the game-over canvas (enabled in scene data),
// "Character" and "Timer" with the stand-ins unless left out.
class GameOverStage {
public:
    explicit GameOverStage(std::string without = "") : fixture_(registry()) {
        std::string json = R"({"objects": [
            {"name": "Canvas", "behaviours": [{"class": "GameOver", "fields": {
                "CanvasObject": {"object": "Screen"}, "clip3": {"clip": "game_over"},
                "MusicSource3": {"object": "GameOverSound"}}}]},
            {"name": "Screen", "components": [{"type": "canvas", "enabled": true}]},
            {"name": "GameOverSound", "components": [{"type": "audio"}]})";
        if (without != "Character")
            json += R"(, {"name": "Character", "behaviours": [{"class": "Piece"}]})";
        if (without != "Timer") json += R"(, {"name": "Timer", "behaviours": [{"class": "Bar"}]})";
        fixture_.writeScene("Stage", json + "]}");
        if (!host().loadScene("Stage")) throw std::logic_error("the game-over stage did not load");
    }

    hosts::HeadlessHost& host() { return fixture_.host(); }
    runtime::Runtime& runtime() { return fixture_.runtime(); }
    EasyPlayGameOver& controller() { return *object("Canvas").behaviour<EasyPlayGameOver>(); }
    StandInPiece& piece() { return *object("Character").behaviour<StandInPiece>(); }
    StandInBar& bar() { return *object("Timer").behaviour<StandInBar>(); }
    runtime::Canvas& screen() { return *object("Screen").get<runtime::Canvas>(); }
    runtime::AudioSource& sound() { return *object("GameOverSound").get<runtime::AudioSource>(); }
    int vibrations() {
        return dynamic_cast<runtime::CountingVibration&>(runtime().vibration()).count();
    }

private:
    runtime::GameObject& object(const char* name) {
        runtime::GameObject* found = runtime().scene().find(name);
        if (found == nullptr) throw std::logic_error(std::string("no object ") + name);
        return *found;
    }
    testing_support::HeadlessFixture fixture_;
};

TEST(GameOver, FirstFrameHidesTheScreenSetsTheClipAndTheStoredVolume) {
    GameOverStage stage;
    stage.runtime().settings().setFloat(game::keys::kVolume, 0.0f);
    EXPECT_TRUE(stage.screen().enabled);  // as scene data left it, until the first frame
    stage.host().step();
    EXPECT_FALSE(stage.screen().enabled);
    EXPECT_EQ(stage.sound().clip, "game_over");
    EXPECT_EQ(stage.runtime().listenerVolume(), 0.0f);
    stage.host().step(100);
    EXPECT_FALSE(stage.screen().enabled);
    EXPECT_FALSE(stage.controller().gameOver);
    EXPECT_EQ(stage.sound().playCount, 0);
    EXPECT_EQ(stage.vibrations(), 0);
}

struct Cause {
    const char* what;
    bool wrongStep;
    bool timeUp;
    const char* without;  // a partner left out of the scene
};

void PrintTo(const Cause& c, std::ostream* os) {
    *os << c.what;
}

class GameOverCause : public testing::TestWithParam<Cause> {};

TEST_P(GameOverCause, ShowsTheScreenWithOneSoundAndOneVibrationAndHoldsIt) {
    const Cause& c = GetParam();
    GameOverStage stage(c.without);
    stage.host().step(5);
    if (c.wrongStep) stage.piece().isOver = true;
    if (c.timeUp) stage.bar().isOver = true;
    stage.host().step();
    EXPECT_TRUE(stage.screen().enabled);
    EXPECT_TRUE(stage.controller().gameOver);
    EXPECT_EQ(stage.sound().playCount, 1);
    EXPECT_EQ(stage.vibrations(), 1);

    // Later frames: the other cause arriving, or something hiding the screen, change nothing.
    if (std::string(c.without) != "Character") stage.piece().isOver = true;
    if (std::string(c.without) != "Timer") stage.bar().isOver = true;
    stage.host().step(3);
    stage.screen().enabled = false;
    stage.host().step();
    EXPECT_TRUE(stage.screen().enabled);
    EXPECT_TRUE(stage.controller().gameOver);
    EXPECT_EQ(stage.sound().playCount, 1);
    EXPECT_EQ(stage.vibrations(), 1);
}

INSTANTIATE_TEST_SUITE_P(Causes, GameOverCause,
                         testing::Values(Cause{"wrongStep", true, false, ""},
                                         Cause{"timeUp", false, true, ""},
                                         Cause{"bothInOneFrame", true, true, ""},
                                         Cause{"wrongStepWithoutBar", true, false, "Timer"},
                                         Cause{"timeUpWithoutPiece", false, true, "Character"}),
                         [](const testing::TestParamInfo<Cause>& p) {
                             return std::string(p.param.what);
                         });

}  // namespace
