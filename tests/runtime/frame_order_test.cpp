// The runtime's frame contract: hook order, routine timing, scene loads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/headless_fixture.hpp"

namespace {

using runtime::Routine;
using testing::ElementsAre;

// Steps small scenes through the headless host and compares the hook calls with an expected list.
// Probe appends a line to this shared journal from its hooks and its routine, while Loader,
// EagerLoader and Thrower disturb a frame from inside by asking for another scene or by throwing.
// Tests clear the journal between phases, so a comparison covers only what ran since the last
// clear. The frame time is fixed at 0.3 s, and the expected steps for pauses and delayed
// destruction are counted from it.
std::vector<std::string> journal;

// Records every hook call with the object's name.
class Probe : public runtime::Behaviour {
public:
    std::string tag() const { return object().name(); }
    void onCreate() override { journal.push_back("create " + tag()); }
    void onFirstFrame() override { journal.push_back("first " + tag()); }
    // begin() runs the routine up to its first co_await before it returns, so "routine start" is
    // journalled between "frame" and "after begin".
    void onFrame() override {
        journal.push_back("frame " + tag());
        if (beginInFrame) {
            // Cleared before the routine begins, so later frames do not begin another one.
            beginInFrame = false;
            begin(Steps());
            journal.push_back("after begin " + tag());
        }
    }
    void onLateFrame() override { journal.push_back("late " + tag()); }

    // A coroutine with two waits, one frame and then pause seconds. The line after each wait shows
    // in which step, and at which point of that step, the wait ended.
    Routine Steps() {
        journal.push_back("routine start " + tag());
        co_await runtime::nextFrame();
        journal.push_back("routine next frame " + tag());
        co_await runtime::seconds(pause);
        journal.push_back("routine after pause " + tag());
    }

    // Belongs to the class and not to an object, so replacing the scene's objects leaves it alone.
    static inline int classWide = 0;
    bool beginInFrame = false;
    float pause = 0.5f;
    // Nothing in Probe changes it, so a value other than 0 came from a scene file or from a copied
    // object.
    std::int32_t counter = 0;

    // Gives the names under which a scene file's "fields" may set these members; registry() calls
    // it with the builder that add() returns.
    static void describe(runtime::ClassBuilder<Probe>& c) {
        c.field("beginInFrame", &Probe::beginInFrame)
            .field("pause", &Probe::pause)
            .field("counter", &Probe::counter);
    }
};

// Loads another scene when told to.
class Loader : public runtime::Behaviour {
public:
    // The scene to ask for; while it is empty the frame hook asks for nothing.
    std::string next;
    void onFrame() override {
        if (!next.empty()) runtime().requestSceneLoad(next);
    }
    static void describe(runtime::ClassBuilder<Loader>& c) { c.field("next", &Loader::next); }
};

const runtime::BehaviourRegistry& registry() {
    static runtime::BehaviourRegistry r = [] {
        runtime::BehaviourRegistry reg;
        auto probe = reg.add<Probe>("Probe");
        Probe::describe(probe);
        auto loader = reg.add<Loader>("Loader");
        Loader::describe(loader);
        return reg;
    }();
    return r;
}

class FrameOrder : public testing::Test {
protected:
    // The fixture member is already built when SetUp runs, so this also drops anything journalled
    // during its construction.
    void SetUp() override { journal.clear(); }
    hosts::HeadlessOptions options() const {
        hosts::HeadlessOptions o;
        o.dt = 0.3f;
        return o;
    }
    // options() is called here while the test object is still being constructed, which works
    // because it reads no member.
    testing_support::HeadlessFixture fixture{registry(), options()};
};

TEST_F(FrameOrder, CreationThenFirstFrameThenFrameAndLateHooks) {
    fixture.writeScene("Two", R"({"objects": [
        {"name": "A", "behaviours": [{"class": "Probe"}]},
        {"name": "B", "behaviours": [{"class": "Probe"}]}]})");
    ASSERT_TRUE(fixture.host().loadScene("Two"));
    // Loading alone runs the creation hooks, in the order of the file; the first-frame hooks wait
    // for the first step.
    EXPECT_THAT(journal, ElementsAre("create A", "create B"));
    journal.clear();
    fixture.host().step(2);
    // Each kind of hook runs for both objects before the next kind starts, and the first-frame
    // hooks appear in the first of the two steps only.
    EXPECT_THAT(journal,
                ElementsAre("first A", "first B", "frame A", "frame B", "late A", "late B",  //
                            "frame A", "frame B", "late A", "late B"));
}

TEST_F(FrameOrder, RoutineRunsAtOnceThenAfterFrameHooksAndPausesCountFrameTime) {
    fixture.writeScene("One", R"({"objects": [
        {"name": "A", "behaviours": [{"class": "Probe", "fields": {"beginInFrame": true}}]}]})");
    ASSERT_TRUE(fixture.host().loadScene("One"));
    journal.clear();
    fixture.host().step();  // frame 1: begun inside the frame hook, runs to its first pause there
    EXPECT_THAT(journal,
                ElementsAre("first A", "frame A", "routine start A", "after begin A", "late A"));
    journal.clear();
    fixture.host().step();  // frame 2: the one-frame pause ends after the frame hooks
    EXPECT_THAT(journal, ElementsAre("frame A", "routine next frame A", "late A"));
    journal.clear();
    // 0.5 s at 0.3 s frames: 0.3 in frame 3 is short, 0.6 in frame 4 is enough.
    fixture.host().step();
    EXPECT_THAT(journal, ElementsAre("frame A", "late A"));
    journal.clear();
    fixture.host().step();
    EXPECT_THAT(journal, ElementsAre("frame A", "routine after pause A", "late A"));
}

TEST_F(FrameOrder, SceneLoadTakesEffectAfterTheFrameAndEndsOldRoutines) {
    fixture.writeScene("First", R"({"objects": [
        {"name": "A", "behaviours": [{"class": "Probe", "fields": {"beginInFrame": true, "counter": 7}}]},
        {"name": "L", "behaviours": [{"class": "Loader", "fields": {"next": "Second"}}]}]})");
    fixture.writeScene("Second",
                       R"({"objects": [{"name": "C", "behaviours": [{"class": "Probe"}]}]})");
    ASSERT_TRUE(fixture.host().loadScene("First"));
    // No hook writes this, so finding 42 again at the end shows that the load did not reset it.
    Probe::classWide = 42;
    journal.clear();
    fixture.host().step();
    // The load asked for in the frame hook waits for the late-frame hooks, then replaces the scene.
    EXPECT_THAT(journal, ElementsAre("first A", "frame A", "routine start A", "after begin A",
                                     "late A", "create C"));
    EXPECT_EQ(fixture.runtime().sceneName(), "Second");
    EXPECT_EQ(fixture.runtime().scene().find("A"), nullptr);
    journal.clear();
    // Five steps are 1.5 s, well past one frame and the 0.5 s pause, so a routine that had
    // survived would have written both of its remaining lines.
    fixture.host().step(5);  // the old routine never runs again
    for (const auto& line : journal) EXPECT_EQ(line.find("routine"), std::string::npos) << line;
    EXPECT_EQ(Probe::classWide, 42);
    // Second gives C no fields, so it must start at the default even though the Probe of the scene
    // before it held 7.
    auto* c = fixture.runtime().scene().find("C")->behaviour<Probe>();
    EXPECT_EQ(c->counter, 0);  // fields are fresh
}

TEST_F(FrameOrder, RefusedLoadLeavesTheRunningSceneRunning) {
    fixture.writeScene("Good",
                       R"({"objects": [{"name": "A", "behaviours": [{"class": "Probe"}]}]})");
    // Valid JSON, but registry() has no class "Nope", so this load fails on its content. The two
    // names tried after it fail for their form and for having no scene behind them.
    fixture.writeScene("Bad", R"({"objects": [{"name": "B", "behaviours": [{"class": "Nope"}]}]})");
    ASSERT_TRUE(fixture.host().loadScene("Good"));
    EXPECT_FALSE(fixture.host().loadScene("Bad"));
    EXPECT_FALSE(fixture.host().loadScene("../Good"));
    EXPECT_FALSE(fixture.host().loadScene("Missing"));
    EXPECT_EQ(fixture.runtime().sceneName(), "Good");
    ASSERT_NE(fixture.runtime().scene().find("A"), nullptr);
    journal.clear();
    fixture.host().step();
    // A had not been through a frame before the refused loads, so its first-frame hook is still
    // due and comes exactly once.
    EXPECT_THAT(journal, ElementsAre("first A", "frame A", "late A"));
}

TEST_F(FrameOrder, KeptObjectsMoveToTheNextScene) {
    fixture.writeScene("First", R"({"objects": [{"name": "Music", "keepAcrossLoads": true,
        "behaviours": [{"class": "Probe"}]}, {"name": "Gone"}]})");
    fixture.writeScene("Second", R"({"objects": [{"name": "Other"}]})");
    ASSERT_TRUE(fixture.host().loadScene("First"));
    // Uses up Music's first-frame hook, so that a second one after the load would show in the
    // journal.
    fixture.host().step();
    ASSERT_TRUE(fixture.host().loadScene("Second"));
    EXPECT_NE(fixture.runtime().scene().find("Music"), nullptr);
    EXPECT_EQ(fixture.runtime().scene().find("Gone"), nullptr);
    journal.clear();
    fixture.host().step();
    EXPECT_THAT(journal,
                ElementsAre("frame Music", "late Music"));  // no second creation or first frame
}

TEST_F(FrameOrder, DestroyedObjectsReadAsMissingAndStopGettingHooks) {
    fixture.writeScene("Two", R"({"objects": [
        {"name": "A", "behaviours": [{"class": "Probe", "fields": {"beginInFrame": true}}]},
        {"name": "B", "behaviours": [{"class": "Probe"}]}]})");
    ASSERT_TRUE(fixture.host().loadScene("Two"));
    // Begins A's routine and leaves it waiting on its one-frame pause, so A is destroyed with a
    // routine under way.
    fixture.host().step();
    runtime::GameObject* a = fixture.runtime().scene().find("A");
    runtime::ObjectRef ref(a);
    runtime::BehaviourRef<Probe> probe(a->behaviour<Probe>());
    // Both references read as empty straight after this call, with no step in between. The raw
    // pointer a offers no such check and is not used again.
    fixture.runtime().destroy(*a);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probe);
    journal.clear();
    fixture.host().step(3);
    // No routine line appears either: the one-frame pause would have ended in the first of these
    // steps, but the routine went with its object.
    EXPECT_THAT(journal,
                ElementsAre("frame B", "late B", "frame B", "late B", "frame B", "late B"));
}

TEST_F(FrameOrder, DelayedDestroyAndCopies) {
    fixture.writeScene("One", R"({"objects": [{"name": "A", "components": [{"type": "renderer"}],
        "behaviours": [{"class": "Probe", "fields": {"counter": 3}}]}]})");
    ASSERT_TRUE(fixture.host().loadScene("One"));
    // Gets A's own creation and first frame over before the journal is cleared, so what follows
    // comes from the copy.
    fixture.host().step();
    runtime::GameObject* a = fixture.runtime().scene().find("A");
    journal.clear();
    runtime::GameObject& copy =
        fixture.runtime().instantiate(*a, {1, 2, 3}, runtime::Quat(1, 0, 0, 0));
    // The copy keeps the name A, and its creation hook runs inside instantiate(), before any step.
    EXPECT_THAT(journal, ElementsAre("create A"));
    EXPECT_EQ(copy.worldPosition(), runtime::Vec3(1, 2, 3));
    EXPECT_EQ(copy.behaviour<Probe>()->counter, 3);
    ASSERT_NE(copy.get<runtime::Renderer>(), nullptr);
    runtime::ObjectRef ref(&copy);
    fixture.runtime().destroyLater(copy, 1.0f);  // 0.3 s frames: gone after the fourth frame
    // Three steps make 0.9 s, short of the 1.0 s delay; the fourth makes 1.2 s and the copy goes.
    fixture.host().step(3);
    EXPECT_TRUE(ref);
    fixture.host().step();
    EXPECT_FALSE(ref);
}

}  // namespace

namespace {

// Calls the immediate load from inside a hook, which the runtime must not honour mid-frame.
// The answer goes to the test: the load it asks for destroys the loader.
class EagerLoader : public runtime::Behaviour {
public:
    // Must point at a live variable before the first step, because onFrame writes through it each
    // time.
    std::optional<runtime::SceneLoad>* answer = nullptr;
    void onFrame() override { *answer = runtime().loadScene("Second"); }
};

// A hook that fails by throwing, as an out-of-memory would.
class Thrower : public runtime::Behaviour {
public:
    void onFrame() override { throw std::runtime_error("hook failed"); }
};

TEST_F(FrameOrder, ALoadCalledDuringAFrameWaitsForTheFrameToEnd) {
    fixture.writeScene("Second",
                       R"({"objects": [{"name": "C", "behaviours": [{"class": "Probe"}]}]})");
    // Holder is created before A, so its frame hook asks for the load while A's is still to come.
    // A load done on the spot would lose A's lines.
    runtime::GameObject& holder = fixture.runtime().scene().create("Holder");
    std::optional<runtime::SceneLoad> answer;
    fixture.runtime().addBehaviour<EagerLoader>(holder).answer = &answer;
    fixture.runtime().addBehaviour<Probe>(fixture.runtime().scene().create("A"));
    journal.clear();
    fixture.host().step();
    // An empty optional is unequal to any value, so this also fails if the hook never ran.
    EXPECT_EQ(answer, runtime::SceneLoad::Deferred);
    // A's hooks all ran in the old scene; the new one was built after the frame.
    EXPECT_THAT(journal, ElementsAre("first A", "frame A", "late A", "create C"));
    EXPECT_EQ(fixture.runtime().sceneName(), "Second");
    EXPECT_EQ(fixture.runtime().log().captured().size(), 1u);
}

TEST_F(FrameOrder, LoadsBetweenFramesSayWhetherTheSceneWasLoadedOrRefused) {
    fixture.writeScene("Second", R"({"objects": [{"name": "C"}]})");
    EXPECT_EQ(fixture.runtime().loadScene("Second"), runtime::SceneLoad::Loaded);
    // No scene of this name was written; the refusal leaves the scene loaded just before in place.
    EXPECT_EQ(fixture.runtime().loadScene("Nowhere"), runtime::SceneLoad::Refused);
    EXPECT_EQ(fixture.runtime().sceneName(), "Second");
}

TEST_F(FrameOrder, AFrameEndedByAThrowingHookLeavesTheSceneUnlocked) {
    fixture.writeScene("Second", R"({"objects": [{"name": "C"}]})");
    fixture.runtime().addBehaviour<Thrower>(fixture.runtime().scene().create("Holder"));
    // The exception passes through step() to the caller.
    EXPECT_THROW(fixture.host().step(), std::runtime_error);
    // A runtime that still took itself to be inside the broken frame would answer Deferred here,
    // as it does for a load asked for from a hook.
    EXPECT_EQ(fixture.runtime().loadScene("Second"), runtime::SceneLoad::Loaded);
}

}  // namespace
