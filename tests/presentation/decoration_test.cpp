// Decoration and the space key: the bobbing sphere, the short-lived copies, and the clip the
// key plays. Also what these do when scene data gives them nothing to work on.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "assembly/registration.hpp"
#include "presentation/sound.hpp"
#include "runtime/random.hpp"
#include "support/headless_fixture.hpp"

namespace {

using runtime::Vec3;

// Quarter-second frames make the expected times exact in binary floating point, so positions and
// lifetimes can be compared without tolerance. The sphere test follows the clock alone, while the
// SpaceKey tests press the key, step one frame and inspect the copies and the audio source.
// Scripted random numbers fix where the copies land. The last test runs the behaviours on a bare
// object with none of their references set.
hosts::HeadlessOptions quarterSeconds() {
    hosts::HeadlessOptions o;
    o.dt = 0.25f;
    return o;
}

TEST(FloatingSphere, BobsOnTheVerticalAxisWithTheTimeSinceStart) {
    testing_support::HeadlessFixture f(game::gameRegistry(), quarterSeconds());
    f.writeScene("Menu", R"({"objects": [{"name": "MenuSphere", "position": [3, 5, 7],
        "behaviours": [{"class": "floatingsphere"}]}]})");
    // These two frames count towards the sphere's time: the first frame checked is the third, at
    // 0.75 s, not 0.25 s. A clock restarted by the load would fail here.
    f.host().step(2);  // time passes before the scene starts
    ASSERT_TRUE(f.host().loadScene("Menu"));
    const runtime::GameObject& sphere = *f.runtime().scene().find("MenuSphere");
    for (int frame = 3; frame <= 12; ++frame) {
        f.host().step();
        // The scene's position (3, 5, 7) must be replaced entirely, with x and z at 0. In frame 4,
        // for example, the height is cos(1.0), about 0.54.
        EXPECT_EQ(sphere.worldPosition(),
                  Vec3(0.0f, std::cos(0.25f * static_cast<float>(frame)), 0.0f))
            << "frame " << frame;
    }
}

class SpaceKey : public testing::Test {
protected:
    SpaceKey() : f(game::gameRegistry(), quarterSeconds()) {
        auto scripted = std::make_unique<runtime::ScriptedRandom>();
        // The raw pointer is taken before the move, since the runtime then owns the generator; it
        // is usable only while the runtime keeps it.
        random = scripted.get();
        f.runtime().setRandom(std::move(scripted));
        // The original sits at height -60, outside the -15 to 15 range drawn for copies, and is
        // turned by 45 degrees, so both its place and its rotation tell it from a copy.
        f.writeScene("Menu", R"({"objects": [
            {"name": "Confetto", "position": [0, -60, 0], "rotation": [0, 45, 0],
             "components": [{"type": "renderer", "mesh": "cube"}]},
            {"name": "Spawner", "behaviours": [{"class": "Test", "fields": {"testObject": {"object": "Confetto"}}}]},
            {"name": "SpaceSound", "components": [{"type": "audio"}], "behaviours": [{"class": "AudioScript",
             "fields": {"clip1": {"clip": "chime"}, "MusicSource": {"object": "SpaceSound"}}}]}]})");
        // A fatal ASSERT cannot be used in a constructor, so a failed load is only recorded here.
        EXPECT_TRUE(f.host().loadScene("Menu"));
    }
    void press() {
        f.host().pressKey(runtime::Key::Space);
        f.host().step();
    }
    std::vector<Vec3> copies() {
        std::vector<Vec3> at;
        const runtime::GameObject* original = f.runtime().scene().find("Confetto");
        for (const runtime::GameObject* o : f.runtime().scene().objects()) {
            // Copies share the original's name, so the original is excluded by address; destroyed
            // objects may still be listed and are skipped.
            if (o != original && !o->destroyed() && o->name() == "Confetto")
                at.push_back(o->worldPosition());
        }
        return at;
    }
    int chimes() {
        return f.runtime().scene().find("SpaceSound")->get<runtime::AudioSource>()->playCount;
    }
    testing_support::HeadlessFixture f;
    runtime::ScriptedRandom* random = nullptr;
};

TEST_F(SpaceKey, EachPressDropsACopyThatLastsFiveSeconds) {
    // Each copy uses three numbers in x, y, z order, so six serve two presses.
    random->queueInts({-20, -15, 0, 19, 14, 29});
    f.host().step(4);
    EXPECT_TRUE(copies().empty());
    press();  // at 1.25 s
    press();  // at 1.5 s
    EXPECT_EQ(copies(), (std::vector<Vec3>{{-20, -15, 0}, {19, 14, 29}}));
    const std::vector<runtime::ScriptedRandom::Draw> draws{{-20, 20}, {-15, 15}, {0, 30}};
    std::vector<runtime::ScriptedRandom::Draw> twice = draws;
    twice.insert(twice.end(), draws.begin(), draws.end());
    EXPECT_EQ(random->draws(), twice);
    for (const runtime::GameObject* o : f.runtime().scene().objects()) {
        // Height -60 singles out the original; the copies must have the identity rotation, not its
        // 45 degrees.
        if (o->name() == "Confetto" && o->worldPosition().y != -60.0f) {
            EXPECT_EQ(o->worldRotation(), (runtime::Quat{1, 0, 0, 0}));
        }
    }
    // Nineteen frames add 4.75 s to 1.5 s. The second copy, made at 1.5 s, lasts until 6.5 s, one
    // frame more.
    f.host().step(19);  // 6.25 s: the first copy's five seconds are over
    EXPECT_EQ(copies(), (std::vector<Vec3>{{19, 14, 29}}));
    f.host().step();
    EXPECT_TRUE(copies().empty());
    // Only the copies expire; the original must survive for later presses.
    EXPECT_NE(f.runtime().scene().find("Confetto"), nullptr);
}

TEST_F(SpaceKey, PlaysTheClipFromTheStartOnEveryPress) {
    f.host().step(3);
    const runtime::AudioSource& source =
        *f.runtime().scene().find("SpaceSound")->get<runtime::AudioSource>();
    EXPECT_EQ(source.clip, "chime");
    EXPECT_EQ(chimes(), 0);
    press();
    press();
    f.host().step(3);
    // Presses in consecutive frames count separately, and the idle frames after them add no plays.
    EXPECT_EQ(chimes(), 2);
}

TEST(PresentationWithoutParts, NothingToWorkOnIsNoCrash) {
    // The volume is static and outlasts a test, so it is set to audible first; PlaySound then has
    // to mute.
    game::Sound::volume = 1.0f;
    testing_support::HeadlessFixture f(game::gameRegistry());
    f.writeScene("Bare", R"({"objects": [
        {"name": "A", "behaviours": [{"class": "Sound"}, {"class": "GameMusicPlayer"}, {"class": "AudioScript"},
                                     {"class": "Test"}, {"class": "Ads"}, {"class": "floatingsphere"}]}]})");
    ASSERT_TRUE(f.host().loadScene("Bare"));
    f.host().step();
    auto& toggle = *f.runtime().scene().find("A")->behaviour<game::Sound>();
    toggle.PlaySound();
    EXPECT_TRUE(toggle.isMute);
    // The fallback of -1 tells a stored 0 from a setting that was never written.
    EXPECT_EQ(f.runtime().settings().getFloat("volume", -1.0f), 0.0f);
    f.host().pressKey(runtime::Key::Space);
    f.host().step(3);
    // With no testObject set, the key press must leave just the one object.
    EXPECT_EQ(f.runtime().scene().liveObjectCount(), 1u);
}

}  // namespace
