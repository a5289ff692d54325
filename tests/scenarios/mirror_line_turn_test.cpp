// The real MEDIUM scene played round after round until the mirror line changes: the rule turns at
// once (the board's "Plane" and the first point of the new round's expected path take the new
// line in the frame of the advance), while the drawn line eases over about 0.3 s with a sound and
// then lies exactly over the rule's line. Under reduced motion it never stands between the two:
// its stroke dims to the edge's colour, the line stands at the new turn, and the stroke comes back.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "bot/play_view.hpp"
#include "presentation/mirror_line_look.hpp"
#include "roster/class_names.hpp"
#include "roster/roster.hpp"
#include "round/guide.hpp"
#include "runtime/picking.hpp"
#include "scenarios/game_fixture.hpp"

namespace {

using runtime::Quat;
using runtime::Vec3;

// The angle between two turns about the vertical, in degrees.
float degreesApart(Quat a, Quat b) {
    const float d = std::min(1.0f, std::abs(glm::dot(a, b)));
    return glm::degrees(2.0f * std::acos(d));
}

class MirrorLineTurn : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game_.host().loadScene(game::scenes::kHardPlay));
        game_.host().step();
    }
    runtime::GameObject& object(const char* name) {
        runtime::GameObject* found = game_.runtime().scene().find(name);
        if (found == nullptr) throw std::logic_error(std::string("no object ") + name);
        return *found;
    }
    game::NewBehaviourScript2& guide() {
        return *object("Sphere").behaviour<game::NewBehaviourScript2>();
    }
    // One frame; on the player's turn a tap on the tile the path wants next.
    void playFrame() {
        const auto view = game::bot::readPlayView(game_.runtime().scene());
        if (view && view->canMove && view->touchytouchy && !view->timerstop &&
            view->moves < static_cast<int>(view->expected->size())) {
            const Vec3 wanted = (*view->expected)[static_cast<std::size_t>(view->moves)];
            const auto point = runtime::worldToScreen(*runtime::mainCamera(game_.runtime().scene()),
                                                      wanted, game_.runtime().screenSize());
            if (point) game_.host().tap(*point);
        }
        game_.host().step();
    }

    scenarios::GameFixture game_;
};

TEST_F(MirrorLineTurn, TheRuleTurnsAtOnceAndTheDrawnLineFollowsWithASound) {
    const runtime::GameObject& plane = object("Plane");
    runtime::GameObject& line = object("MirrorLine");
    const auto& look = *line.behaviour<game::MirrorLineLook>();
    const runtime::AudioSource& sound = *object("LineTurnSound").get<runtime::AudioSource>();
    EXPECT_LT(degreesApart(line.worldRotation(), plane.worldRotation()), 0.1f);

    // Rounds played until an advance changes the line.
    const float before = guide().orientation();
    int frames = 0;
    for (; frames < 60 * 120 && guide().orientation() == before; ++frames) {
        ASSERT_FALSE(game::bot::readPlayView(game_.runtime().scene())->gameOver);
        playFrame();
    }
    ASSERT_NE(guide().orientation(), before) << "the line never changed";

    // The frame of the advance: the rule's line has turned, and the new round's first point is
    // already mirrored over it, while the drawn line has only begun to turn.
    const float now = guide().orientation();
    EXPECT_NEAR(degreesApart(plane.worldRotation(), line.worldRotation()), 90.0f, 25.0f);
    const Vec3 at = object("Sphere").worldPosition();
    const Vec3 mirrored =
        now == 1.0f ? Vec3(3.0f - at.x, at.y, at.z) : Vec3(at.x, at.y, 3.0f - at.z);
    ASSERT_FALSE(guide().arrayList.empty());
    EXPECT_EQ(guide().arrayList.back(), mirrored);
    EXPECT_TRUE(look.turning());
    EXPECT_EQ(sound.playCount, 1);

    // Mid-way it is between the two; by 0.3 s it lies over the rule's line and stays there.
    float seconds = game_.host().dt();
    float midway = -1.0f;
    while (look.turning()) {
        game_.host().step();
        seconds += game_.host().dt();
        if (midway < 0.0f && seconds >= 0.15f)
            midway = degreesApart(plane.worldRotation(), line.worldRotation());
        ASSERT_LT(seconds, 0.4f);
    }
    EXPECT_GT(midway, 1.0f);
    EXPECT_LT(midway, 45.0f);  // eased out: most of the turn is done by half the time
    EXPECT_NEAR(seconds, 0.3f, 2.0f * game_.host().dt());
    game_.host().step();
    EXPECT_LT(degreesApart(plane.worldRotation(), line.worldRotation()), 0.1f);
    EXPECT_EQ(sound.playCount, 1);
}

TEST_F(MirrorLineTurn, UnderReducedMotionTheLineDimsThroughItsTurnInsteadOfSweeping) {
    game_.host().session().setReducedMotion(true);
    const runtime::GameObject& plane = object("Plane");
    runtime::GameObject& line = object("MirrorLine");
    const auto& look = *line.behaviour<game::MirrorLineLook>();
    const runtime::Colour bright = object("MirrorLineStroke").get<runtime::Renderer>()->colour;
    const runtime::Colour dark = object("MirrorLineEdge").get<runtime::Renderer>()->colour;
    const auto strokeRed = [&] {
        return object("MirrorLineStroke").get<runtime::Renderer>()->colour.r;
    };

    const float before = guide().orientation();
    for (int frames = 0; frames < 60 * 120 && guide().orientation() == before; ++frames) {
        ASSERT_FALSE(game::bot::readPlayView(game_.runtime().scene())->gameOver);
        playFrame();
    }
    ASSERT_NE(guide().orientation(), before) << "the line never changed";
    ASSERT_TRUE(look.turning());

    float darkest = bright.r;
    bool turned = false;
    while (look.turning()) {
        game_.host().step();
        const float apart = degreesApart(plane.worldRotation(), line.worldRotation());
        ASSERT_TRUE(apart < 0.1f || std::abs(apart - 90.0f) < 0.1f) << apart << " degrees";
        // Once at the new turn it stays there; it only gets there while dim.
        if (apart < 0.1f && !turned) {
            turned = true;
            EXPECT_LT(strokeRed(), (bright.r + dark.r) / 2.0f);
        }
        if (turned) {
            ASSERT_LT(apart, 0.1f);
        }
        darkest = std::min(darkest, strokeRed());
    }
    EXPECT_TRUE(turned);
    EXPECT_LT(darkest, dark.r + 0.15f * (bright.r - dark.r));
    EXPECT_EQ(strokeRed(), bright.r);
}

}  // namespace
