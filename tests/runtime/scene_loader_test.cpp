// Scene files: what a good file builds, and a table of bad files with the message each gives.
#include <gtest/gtest.h>

#include "runtime/runtime.hpp"
#include "runtime/scene_loader.hpp"
#include "support/headless_fixture.hpp"

namespace {

// Loads scene texts and checks either the objects they build or the errors they give. Holder
// offers fields of several kinds and one operation, and registry() ties them to the names the
// files use. The good scene is then driven by taps, to show that a button's binding reaches Press;
// each row of kBadScenes becomes a test of its own that expects a refused load, a fitting message
// and an empty scene. The last tests cover scene names, the type tags of behaviours made by the
// registry, and scenes read from memory.
class Holder : public runtime::Behaviour {
public:
    bool flag = false;
    std::int32_t count = 0;
    float speed = 1.0f;
    std::string label;
    // Written in a file as {"object": name} and resolved to the object during the load. A name
    // that no object has, or that two objects share, refuses the file.
    runtime::ObjectRef target;
    // Also written as an object's name, but that object must carry an audio component, or the
    // reference counts as dangling.
    runtime::ComponentRef<runtime::AudioSource> source;
    runtime::Sprite picture;
    runtime::AudioClip clip;
    // Not registered as a field, so a file cannot set it; it changes only through Press.
    int clicks = 0;
    void Press() { ++clicks; }
};

const runtime::BehaviourRegistry& registry() {
    // One registry serves all tests here; they get it as const, so no test can change it for the
    // next.
    static runtime::BehaviourRegistry r = [] {
        runtime::BehaviourRegistry reg;
        // The strings are the names a scene file must use. A field or operation that is not listed
        // here is refused as unknown, whatever members the class has.
        reg.add<Holder>("Holder")
            .field("flag", &Holder::flag)
            .field("count", &Holder::count)
            .field("speed", &Holder::speed)
            .field("label", &Holder::label)
            .field("target", &Holder::target)
            .field("source", &Holder::source)
            .field("picture", &Holder::picture)
            .field("clip", &Holder::clip)
            .operation("Press", &Holder::Press);
        return reg;
    }();
    return r;
}

TEST(SceneLoader, BuildsObjectsFieldsAndButtonBindings) {
    testing_support::HeadlessFixture f(registry());
    // Holder names Speaker twice: target takes the object itself, source the audio component on
    // it. The button reaches Holder by object, class and operation name.
    f.writeScene("Good", R"({"objects": [
      {"name": "Speaker", "position": [1, 2, 3], "components": [{"type": "audio", "clip": "ding"}]},
      {"name": "Holder", "behaviours": [{"class": "Holder", "fields": {
          "flag": true, "count": -4, "speed": 2.5, "label": "hi", "target": {"object": "Speaker"},
          "source": {"object": "Speaker"}, "picture": {"sprite": "star"}, "clip": {"clip": "ding"}}}]},
      {"name": "Canvas", "components": [{"type": "canvas"}], "children": [
        {"name": "Button", "components": [{"type": "rect", "anchor": [0.5, 0.5], "size": [200, 100]},
          {"type": "button", "onClick": [{"object": "Holder", "behaviour": "Holder", "call": "Press"}]}]}]}]})");
    // The load errors are printed on failure, since the false result alone would not say which
    // part of the text was refused.
    ASSERT_TRUE(f.host().loadScene("Good")) << testing::PrintToString(f.runtime().lastLoadErrors());
    auto* holder = f.runtime().scene().find("Holder")->behaviour<Holder>();
    EXPECT_TRUE(holder->flag);
    EXPECT_EQ(holder->count, -4);
    EXPECT_EQ(holder->speed, 2.5f);
    EXPECT_EQ(holder->label, "hi");
    EXPECT_EQ(holder->target->name(), "Speaker");
    EXPECT_EQ(holder->source.get()->clip, "ding");
    EXPECT_EQ(holder->picture.name, "star");
    EXPECT_EQ(holder->clip.name, "ding");
    EXPECT_EQ(f.runtime().scene().find("Speaker")->worldPosition(), runtime::Vec3(1, 2, 3));

    // A tap inside the button (centred on the 1080 x 1920 screen) calls the bound operation once.
    f.host().tap({540, 960});
    // The count is read after both steps, so a tap that fired in each of them would show as 2.
    f.host().step(2);
    EXPECT_EQ(holder->clicks, 1);
    // At one unit to the pixel the 200 x 100 button spans 440 to 640 across and 910 to 1010 down,
    // so this point misses it on both axes.
    f.host().tap({100, 100});  // outside
    f.host().step(2);
    EXPECT_EQ(holder->clicks, 1);
    // The next tap lands on the very point that worked before, so only this flag can explain why
    // the count stays at 1.
    f.runtime().scene().find("Button")->get<runtime::Button>()->interactable = false;
    f.host().tap({540, 960});
    f.host().step(2);
    EXPECT_EQ(holder->clicks, 1);
}

// One row of the table: a label, a complete scene file and a piece of the error it must give.
struct BadScene {
    // Also becomes part of the test's name, with every character but letters and digits turned
    // into an underscore. Labels must still differ after that: "a b" and "a-b" would both end as
    // a_b.
    const char* what;
    const char* text;
    const char* message;  // the error must contain this
};

// GoogleTest finds this function through the namespace of BadScene and uses it to print a
// parameter. Without it a failing row would be shown as the raw bytes of three pointers.
void PrintTo(const BadScene& c, std::ostream* os) {
    *os << c.what;
}

// Several rows sit past a limit that a careless conversion would hide. 18446744073709551615 is
// 2^64 - 1: cut to 32 bits it reads as -1, cut to a byte as 255, a valid colour channel, so ranges
// have to be checked before narrowing. In the row of multiplied scales, B reaches 1000 x 1000 =
// 1000000 along x and C's factor of 2 makes it 2000000, so the message names C. In the row of
// added positions, B lies at 900000 + 3 x 100000 = 1200000, though each number alone is in range.
const BadScene kBadScenes[] = {
    {"not json", "{", "Bad.json: not valid JSON"},
    {"no objects", R"({})", R"("objects": missing, or not an array)"},
    {"nameless object", R"({"objects": [{}]})",
     R"("name": every object needs a non-empty string name)"},
    {"unknown object field", R"({"objects": [{"name": "A", "colour": 1}]})",
     R"(object "A": field "colour": unknown field)"},
    {"unknown class", R"({"objects": [{"name": "A", "behaviours": [{"class": "Nope"}]}]})",
     R"(object "A": behaviour "Nope": unknown behaviour class)"},
    {"unknown field",
     R"({"objects": [{"name": "A", "behaviours": [{"class": "Holder", "fields": {"nope": 1}}]}]})",
     R"(object "A": behaviour "Holder": field "nope": unknown field of class "Holder")"},
    {"wrong type",
     R"({"objects": [{"name": "A", "behaviours": [{"class": "Holder", "fields": {"count": 1.5}}]}]})",
     R"(object "A": behaviour "Holder": field "count": expected an integer)"},
    {"int out of range",
     R"({"objects": [{"name": "A", "behaviours": [{"class": "Holder", "fields": {"count": 3000000000}}]}]})",
     R"(field "count": integer out of the 32-bit range)"},
    {"bool as number",
     R"({"objects": [{"name": "A", "behaviours": [{"class": "Holder", "fields": {"flag": 1}}]}]})",
     R"(field "flag": expected a bool)"},
    {"dangling object",
     R"({"objects": [{"name": "A", "behaviours": [{"class": "Holder", "fields": {"target": {"object": "Z"}}}]}]})",
     R"(object "A": behaviour "Holder": field "target": dangling reference: no object named "Z")"},
    {"missing component",
     R"({"objects": [{"name": "B"}, {"name": "A", "behaviours": [{"class": "Holder", "fields": {"source": {"object": "B"}}}]}]})",
     R"(field "source": dangling reference: object "B" has no audio component)"},
    {"ambiguous", R"({"objects": [{"name": "B"}, {"name": "B"},
        {"name": "A", "behaviours": [{"class": "Holder", "fields": {"target": {"object": "B"}}}]}]})",
     R"(ambiguous reference: 2 objects are named "B")"},
    {"duplicate component",
     R"({"objects": [{"name": "A", "components": [{"type": "audio"}, {"type": "audio"}]}]})",
     R"(object "A": component "audio": duplicate component)"},
    {"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "engine"}]}]})",
     R"(object "A": component "engine": unknown component type)"},
    {"bad colour",
     R"({"objects": [{"name": "A", "components": [{"type": "text", "colour": [1, 2, 300, 4]}]}]})",
     R"(component "text": field "colour": expected a colour)"},
    {"unknown operation",
     R"({"objects": [{"name": "A", "behaviours": [{"class": "Holder"}], "components": [
        {"type": "button", "onClick": [{"object": "A", "behaviour": "Holder", "call": "Fly"}]}]}]})",
     R"(class "Holder" has no operation "Fly")"},
    {"binding to an object without the class", R"({"objects": [{"name": "A", "components": [
        {"type": "button", "onClick": [{"object": "A", "behaviour": "Holder", "call": "Press"}]}]}]})",
     R"(dangling reference: object "A" carries no "Holder")"},
    {"duplicate behaviour",
     R"({"objects": [{"name": "A", "behaviours": [{"class": "Holder"}, {"class": "Holder"}]}]})",
     R"(behaviour "Holder": the object already carries this behaviour)"},

    // Numbers beyond what a field holds are refused, never wrapped or clamped.
    {"int above 64 bits unsigned",
     R"({"objects": [{"name": "A", "behaviours": [{"class": "Holder", "fields": {"count": 18446744073709551615}}]}]})",
     R"(field "count": integer out of the 32-bit range)"},
    {"int below 64 bits",
     R"({"objects": [{"name": "A", "behaviours": [{"class": "Holder", "fields": {"count": -9223372036854775809}}]}]})",
     R"(field "count": integer out of the 32-bit range)"},
    {"int as large exponent",
     R"({"objects": [{"name": "A", "behaviours": [{"class": "Holder", "fields": {"count": 1e20}}]}]})",
     R"(field "count": integer out of the 32-bit range)"},
    {"float beyond single precision",
     R"({"objects": [{"name": "A", "behaviours": [{"class": "Holder", "fields": {"speed": 3.5e38}}]}]})",
     R"(field "speed": number out of range)"},
    {"float beyond double precision", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})",
     "Bad.json: not valid JSON"},
    {"sort order at the 64 bit minimum",
     R"({"objects": [{"name": "A", "components": [{"type": "canvas", "sortOrder": -9223372036854775808}]}]})",
     R"(object "A": component "canvas": field "sortOrder": expected an integer from -99999 to 99999)"},
    {"sort order at the 64 bit unsigned maximum",
     R"({"objects": [{"name": "A", "components": [{"type": "canvas", "sortOrder": 18446744073709551615}]}]})",
     R"(field "sortOrder": expected an integer from -99999 to 99999)"},
    {"colour channel that wraps to a byte",
     R"({"objects": [{"name": "A", "components": [{"type": "text", "colour": [18446744073709551615, 0, 0, 255]}]}]})",
     R"(field "colour": expected a colour)"},
    {"volume above one",
     R"({"objects": [{"name": "A", "components": [{"type": "audio", "volume": 2}]}]})",
     R"(component "audio": field "volume": must lie between 0 and 1)"},
    {"negative light",
     R"({"objects": [{"name": "A", "components": [{"type": "light", "intensity": -1}]}]})",
     R"(field "intensity": must lie between 0 and 1000000)"},
    {"camera near plane at zero",
     R"({"objects": [{"name": "A", "components": [{"type": "camera", "near": 0}]}]})",
     R"(component "camera": field "near": must be above 0)"},
    {"camera far plane before near",
     R"({"objects": [{"name": "A", "components": [{"type": "camera", "near": 5, "far": 2}]}]})",
     R"(component "camera": field "far": must lie beyond "near")"},

    // Landscape placements and framings are checked as the portrait ones are.
    {"landscape placement not an object",
     R"({"objects": [{"name": "A", "components": [{"type": "rect", "landscape": [0.5, 0.5]}]}]})",
     R"(object "A": component "rect": field "landscape": must be an object of placement fields)"},
    {"unknown landscape placement field",
     R"({"objects": [{"name": "A", "components": [{"type": "rect", "landscape": {"scale": [1, 1]}}]}]})",
     R"(object "A": component "rect": field "landscape": field "scale": unknown field)"},
    {"landscape size of three numbers",
     R"({"objects": [{"name": "A", "components": [{"type": "rect", "landscape": {"size": [1, 2, 3]}}]}]})",
     R"(component "rect": field "landscape": field "size": expected an array of 2 numbers)"},
    {"landscape field of view beyond a half turn",
     R"({"objects": [{"name": "A", "components": [{"type": "camera", "landscape": {"fieldOfView": 180}}]}]})",
     R"(component "camera": field "landscape": field "fieldOfView": must lie between 0 and 180)"},
    {"landscape shift off the screen",
     R"({"objects": [{"name": "A", "components": [{"type": "camera", "landscape": {"shift": [-0.75, 0]}}]}]})",
     R"(component "camera": field "landscape": field "shift": must lie between -0.5 and 0.5)"},

    // Transforms that would put NaN or infinity into the world.
    {"huge position", R"({"objects": [{"name": "A", "position": [3e38, 0, -3e38]}]})",
     R"(object "A": field "position": number out of range)"},
    {"huge scale", R"({"objects": [{"name": "A", "scale": [1, -3e38, 1]}]})",
     R"(object "A": field "scale": number out of range)"},
    {"scales that multiply beyond range", R"({"objects": [{"name": "A", "scale": [1000, 1, 1],
        "children": [{"name": "B", "scale": [1000, 1000, 1000], "children": [{"name": "C", "scale": [2, 2, 2]}]}]}]})",
     R"(object "C": field "scale": with its parents' scales the object grows beyond 1000000)"},
    {"positions that add up beyond range",
     R"({"objects": [{"name": "A", "position": [0, 900000, 0], "scale": [3, 3, 3],
        "children": [{"name": "B", "position": [0, 100000, 0]}]}]})",
     R"(object "B": field "position": with its parents' places and scales the object lies beyond)"},
    {"flattened collider", R"({"objects": [{"name": "A", "scale": [1, 0, 1],
        "children": [{"name": "Tile", "components": [{"type": "collider"}]}]}]})",
     R"(object "Tile": field "scale": an object with a collider must not be flattened)"},
    {"collider of negative size",
     R"({"objects": [{"name": "A", "components": [{"type": "collider", "size": [1, -1, 1]}]}]})",
     R"(object "A": component "collider": field "size": must not be negative)"},
    {"zero up", R"({"objects": [{"name": "A", "lookAt": [0, 0, -1], "up": [0, 0, 0]}]})",
     R"(object "A": field "up": must not be the zero vector)"},
    {"up along the view",
     R"({"objects": [{"name": "A", "position": [0, 5, 0], "lookAt": [0, 0, 0], "up": [0, 2, 0]}]})",
     R"(object "A": field "up": must not be parallel to the direction towards "lookAt")"},
    {"up without a target", R"({"objects": [{"name": "A", "up": [0, 1, 0]}]})",
     R"(object "A": field "up": only goes with "lookAt")"},
    {"target far beyond range", R"({"objects": [{"name": "A", "lookAt": [-3e38, 0, 0]}]})",
     R"(object "A": field "lookAt": number out of range)"},
};

// Holds no state; each row's test builds its own fixture, so no row sees what another loaded.
class BadSceneFiles : public testing::TestWithParam<BadScene> {};

TEST_P(BadSceneFiles, AreRefusedWithAMessageNamingFileObjectAndField) {
    testing_support::HeadlessFixture f(registry());
    // Every row is saved under the same name, which is why each error is expected to mention
    // Bad.json.
    f.writeScene("Bad", GetParam().text);
    EXPECT_FALSE(f.host().loadScene("Bad"));
    const auto& errors = f.runtime().lastLoadErrors();
    // Stops the test here when there are no errors, as the loop below would then check nothing.
    ASSERT_FALSE(errors.empty());
    bool found = false;
    for (const auto& e : errors) {
        // Every error has to name the file, but one that holds the wanted message is enough, so a
        // file may give further errors without failing its row.
        EXPECT_NE(e.find("Bad.json"), std::string::npos) << e;
        found = found || e.find(GetParam().message) != std::string::npos;
    }
    EXPECT_TRUE(found) << "wanted: " << GetParam().message
                       << "\ngot: " << testing::PrintToString(errors);
    // Nothing was loaded before, so zero means that the refused file left no half-built objects
    // behind. This matters in rows where good objects come before the bad one, such as "missing
    // component".
    EXPECT_EQ(f.runtime().scene().liveObjectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, BadSceneFiles, testing::ValuesIn(kBadScenes),
                         [](const auto& param) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "int below 64 bits" becomes int_below_64_bits. The outer
                             // param describes the test instance and its inner param is the row.
                             std::string name = param.param.what;
                             for (char& c : name) {
                                 // std::isalnum is undefined for negative values, which a plain
                                 // char can have, hence the cast.
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

TEST(SceneLoader, SceneNamesCannotLeaveTheFolder) {
    // Upper and lower case letters, an underscore and a digit between them.
    for (const char* name : {"Menu", "Sample_Scene2"})
        EXPECT_TRUE(runtime::isValidSceneName(name)) << name;
    // The empty name, path separators, a dot, a space and a line break at the end. The last would
    // slip past a check that stops at the end of the first line.
    for (const char* name : {"", "../x", "a/b", "a.json", "x y", "Menu\n"}) {
        EXPECT_FALSE(runtime::isValidSceneName(name)) << name;
    }
}

// Without RTTI (the browser build) a behaviour is found by the exact class the registry made it
// as: made and copied behaviours carry their class's tag, and no other class's.
TEST(SceneLoader, TheRegistryTagsWhatItMakesWithItsExactClass) {
    // Never registered, so it stands for any class that a Holder must not be mistaken for.
    class Other : public runtime::Behaviour {};
    const runtime::ClassInfo* info = registry().find("Holder");
    // Ends the test on a missing class, because info is dereferenced right after.
    ASSERT_NE(info, nullptr);
    const auto made = info->create();
    // create() and clone() are tested side by side because a copied behaviour must be found by its
    // class just as a new one is. Both results own their objects; the loop only borrows the
    // pointers.
    const auto copied = info->clone(*made);
    for (const runtime::Behaviour* b : {made.get(), copied.get()}) {
        EXPECT_EQ(b->typeTag(), runtime::behaviourTypeTag<Holder>());
        EXPECT_NE(b->typeTag(), runtime::behaviourTypeTag<Other>());
    }
    // Compares the tags themselves, apart from any object, so that the two classes are shown to
    // have different ones.
    EXPECT_NE(runtime::behaviourTypeTag<Holder>(), runtime::behaviourTypeTag<Other>());
    EXPECT_EQ(Other().typeTag(), nullptr);  // made in code: no tag
}

// The browser build's scenes live in the program: the runtime reads them instead of the folder,
// which then only names them in messages; a name it does not hold is refused like a missing file.
TEST(SceneLoader, ScenesHeldInTheProgramLoadWithoutTheFolder) {
    // Broken is valid JSON whose object name is a number, so it fails on its content, while Menu,
    // tried below, is not in the list at all. The array is declared before the runtime and so
    // outlives it.
    const runtime::SceneText texts[] = {
        {"Arena", R"({"objects": [{"name": "Post"}]})"},
        {"Broken", R"({"objects": [{"name": 3}]})"},
    };
    runtime::Runtime runtime(registry(), "/nowhere");
    runtime.log().capture();
    runtime.useSceneTexts(texts);
    // Must succeed before the loop, since the refused loads are judged by whether this scene's
    // Post is still there.
    ASSERT_EQ(runtime.loadScene("Arena"), runtime::SceneLoad::Loaded);
    EXPECT_NE(runtime.scene().find("Post"), nullptr);
    for (const char* refused : {"Broken", "Menu"}) {
        EXPECT_EQ(runtime.loadScene(refused), runtime::SceneLoad::Refused) << refused;
        ASSERT_FALSE(runtime.lastLoadErrors().empty()) << refused;
        // rfind with position 0 can match only at the very start, so 0 means that the message
        // begins with, say, "/nowhere/Broken"; a match further in does not count.
        EXPECT_EQ(runtime.lastLoadErrors().front().rfind(std::string("/nowhere/") + refused, 0), 0u)
            << runtime.lastLoadErrors().front();
        // Checked after each refusal, once for a scene with bad content and once for an unknown
        // name, as the two fail for different reasons.
        EXPECT_NE(runtime.scene().find("Post"), nullptr) << "a refused load changed the scene";
    }
}

}  // namespace
