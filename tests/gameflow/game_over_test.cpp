// The game-over controller over stand-in partners: the screen hidden from the first frame, either
// cause (or both at once) showing it with one sound and one vibration, and the screen held; the
// board's marks and the cause it shows, the panel's ease-in and the guard over its buttons.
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
        game::registerClass<StandInGuide>(reg, "Guide");
        game::registerClass<EasyPlayGameOver>(reg, "GameOver");
        return reg;
    }();
    return r;
}

// "Canvas" with the controller, "Screen" with the game-over canvas (enabled in scene data) over
// the dim, the card, the cause and the guard, the two marks (shown in scene data), "Sphere" with
// the guide and "Character" and "Timer" with the stand-ins unless left out.
class GameOverStage {
public:
    explicit GameOverStage(std::string without = "") : fixture_(registry()) {
        std::string json = R"({"objects": [
            {"name": "Canvas", "behaviours": [{"class": "GameOver", "fields": {
                "CanvasObject": {"object": "Screen"}, "clip3": {"clip": "game_over"},
                "MusicSource3": {"object": "GameOverSound"}, "Panel": {"object": "Card"},
                "Dim": {"object": "Dim"}, "Guard": {"object": "Guard"},
                "Cause": {"object": "Cause"}, "WrongMark": {"object": "WrongMark"},
                "RightMark": {"object": "RightMark"}}}]},
            {"name": "Screen", "components": [{"type": "canvas", "enabled": true}], "children": [
                {"name": "Dim", "components": [{"type": "rect"},
                    {"type": "image", "colour": [6, 10, 20, 190], "blocksTouches": true}]},
                {"name": "Card", "components": [{"type": "rect", "position": [0, 40]}],
                 "children": [{"name": "Cause", "components": [{"type": "rect"},
                                                               {"type": "text", "text": ""}]}]},
                {"name": "Guard", "components": [{"type": "rect"},
                    {"type": "image", "colour": [0, 0, 0, 0], "blocksTouches": true}]}]},
            {"name": "WrongMark", "position": [0, 0.02, 0]},
            {"name": "RightMark", "position": [0, 0.03, 0]},
            {"name": "Sphere", "behaviours": [{"class": "Guide"}]},
            {"name": "GameOverSound", "components": [{"type": "audio"}]})";
        if (without != "Character")
            json += R"(, {"name": "Character", "behaviours": [{"class": "Piece"}]})";
        if (without != "Timer") json += R"(, {"name": "Timer", "behaviours": [{"class": "Bar"}]})";
        fixture_.writeScene("Stage", json + "]}");
        if (!host().loadScene("Stage")) throw std::logic_error("the game-over stage did not load");
        // Held from the start: the controller hides them, and hidden objects are found by no name.
        wrongMark_ = &object("WrongMark");
        rightMark_ = &object("RightMark");
    }

    hosts::HeadlessHost& host() { return fixture_.host(); }
    runtime::Runtime& runtime() { return fixture_.runtime(); }
    EasyPlayGameOver& controller() { return *object("Canvas").behaviour<EasyPlayGameOver>(); }
    StandInPiece& piece() { return *object("Character").behaviour<StandInPiece>(); }
    StandInBar& bar() { return *object("Timer").behaviour<StandInBar>(); }
    StandInGuide& guide() { return *object("Sphere").behaviour<StandInGuide>(); }
    runtime::GameObject& mark(const std::string& name) {
        return name == "WrongMark" ? *wrongMark_ : *rightMark_;
    }
    runtime::Vec2 cardPosition() { return object("Card").get<runtime::RectLayout>()->position; }
    float dimAlpha() { return object("Dim").get<runtime::Image>()->colour.a; }
    bool guarded() { return object("Guard").get<runtime::Image>()->enabled; }
    const std::string& cause() { return object("Cause").get<runtime::Text>()->text; }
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
    runtime::GameObject* wrongMark_ = nullptr;
    runtime::GameObject* rightMark_ = nullptr;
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
    const char* shown;    // the cause the panel names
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

// The path wants (0,0) (1,1) (2,2). A wrong tile: the second step went to (2,1) instead of (1,1).
// Time's up: two right steps, and the bar ran out on the third.
TEST_P(GameOverCause, MarksTheTappedAndTheWantedTileAndNamesTheCause) {
    const Cause& c = GetParam();
    GameOverStage stage(c.without);
    const bool hasPiece = std::string(c.without) != "Character";
    stage.guide().arrayList = {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}};
    if (hasPiece) {
        stage.piece().arrayList2 = {{0, 0, 0},
                                    c.wrongStep ? runtime::Vec3{2, 0, 1} : runtime::Vec3{1, 0, 1}};
        stage.piece().moves = 2;
    }
    stage.host().step(5);
    EXPECT_FALSE(stage.mark("WrongMark").activeSelf());  // hidden from the first frame
    EXPECT_FALSE(stage.mark("RightMark").activeSelf());
    EXPECT_EQ(stage.cause(), "");
    if (c.wrongStep) stage.piece().isOver = true;
    if (c.timeUp) stage.bar().isOver = true;
    stage.host().step();
    EXPECT_EQ(stage.cause(), c.shown);

    const bool wrongMarked = hasPiece && c.wrongStep;
    EXPECT_EQ(stage.mark("WrongMark").activeSelf(), wrongMarked);
    if (wrongMarked) {
        EXPECT_EQ(stage.mark("WrongMark").worldPosition(), runtime::Vec3(2, 0.02f, 1));
    }
    EXPECT_EQ(stage.mark("RightMark").activeSelf(), hasPiece);
    if (hasPiece) {
        const runtime::Vec3 wanted =
            c.wrongStep ? runtime::Vec3(1, 0.03f, 1) : runtime::Vec3(2, 0.03f, 2);
        EXPECT_EQ(stage.mark("RightMark").worldPosition(), wanted);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Causes, GameOverCause,
    testing::Values(Cause{"wrongStep", true, false, "", "Wrong tile"},
                    Cause{"timeUp", false, true, "", "Time's up"},
                    Cause{"bothInOneFrame", true, true, "", "Wrong tile"},
                    Cause{"wrongStepWithoutBar", true, false, "Timer", "Wrong tile"},
                    Cause{"timeUpWithoutPiece", false, true, "Character", "Time's up"}),
    [](const testing::TestParamInfo<Cause>& p) { return std::string(p.param.what); });

// The path ran out: a bar that empties after the last step the guide showed marks no tile.
TEST(GameOver, NoWantedTileBeyondThePathMarksNothing) {
    GameOverStage stage;
    stage.guide().arrayList = {{0, 0, 0}};
    stage.piece().arrayList2 = {{0, 0, 0}};
    stage.piece().moves = 1;
    stage.host().step(2);
    stage.bar().isOver = true;
    stage.host().step();
    EXPECT_TRUE(stage.controller().gameOver);
    EXPECT_FALSE(stage.mark("RightMark").activeSelf());
    EXPECT_FALSE(stage.mark("WrongMark").activeSelf());
}

// The panel comes down from above and settles at its place from the scene within 0.3 s, the dim
// fading in to its alpha; the guard stays up a little longer, at any frame rate.
TEST(GameOver, PanelEasesInAndTheGuardOutlastsIt) {
    for (const float dt : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
        SCOPED_TRACE(dt);
        GameOverStage stage;
        const runtime::Vec2 place(0.0f, 40.0f);
        const float dimAlpha = 190.0f / 255.0f;
        stage.host().step(2);
        EXPECT_EQ(stage.cardPosition(), place);  // untouched while the game runs
        stage.piece().isOver = true;
        stage.host().stepWith(dt);
        // The frame of the game over: sound and vibration at once, the panel still off screen.
        EXPECT_EQ(stage.sound().playCount, 1);
        EXPECT_EQ(stage.vibrations(), 1);
        EXPECT_LT(stage.cardPosition().y, place.y - 1800.0f);
        EXPECT_EQ(stage.dimAlpha(), 0.0f);
        EXPECT_TRUE(stage.guarded());

        float seconds = 0.0f;
        float lastY = stage.cardPosition().y;
        while (seconds + dt < 0.3f) {
            stage.host().stepWith(dt);
            seconds += dt;
            EXPECT_GE(stage.cardPosition().y, lastY);  // only ever downwards
            EXPECT_LE(stage.cardPosition().y, place.y);
            EXPECT_LE(stage.dimAlpha(), dimAlpha);
            EXPECT_TRUE(stage.guarded());
            lastY = stage.cardPosition().y;
        }
        stage.host().stepWith(dt);
        seconds += dt;
        EXPECT_EQ(stage.cardPosition(), place);
        EXPECT_FLOAT_EQ(stage.dimAlpha(), dimAlpha);
        while (seconds + dt < 0.35f) {
            stage.host().stepWith(dt);
            seconds += dt;
            EXPECT_TRUE(stage.guarded()) << seconds;
        }
        stage.host().stepWith(dt);
        stage.host().stepWith(dt);
        EXPECT_FALSE(stage.guarded());
        EXPECT_EQ(stage.cardPosition(), place);
    }
}

}  // namespace
