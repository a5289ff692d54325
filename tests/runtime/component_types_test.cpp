// The component list: every type it names can be written in a scene file, lands on the object,
// and is copied with the object (a button without the old object's click handlers).
#include <gtest/gtest.h>

#include <string>

#include "runtime/component_types.hpp"
#include "runtime/registry.hpp"
#include "support/headless_fixture.hpp"

namespace {

// Builds one scene object carrying an entry for each name in runtime::kComponentNames, loads it
// through the headless host, and holds the loaded object and an instantiated copy to the
// compile-time list runtime::ComponentTypes. Counter is registered only so that the button's click
// binding has an operation to name. The loop over the names picks up a new component type by
// itself, as long as the type loads without further fields and the button stays last.
class Counter : public runtime::Behaviour {
public:
    int clicks = 0;
    void Press() { ++clicks; }
};

const runtime::BehaviourRegistry& registry() {
    // Built on first use and kept until the program ends, so the reference handed to a fixture
    // stays valid.
    static runtime::BehaviourRegistry r = [] {
        runtime::BehaviourRegistry reg;
        reg.add<Counter>("Counter").operation("Press", &Counter::Press);
        return reg;
    }();
    return r;
}

template <class... Types>
void expectEveryType(const runtime::GameObject& object, runtime::TypeList<Types...>) {
    // Both arrays expand the same pack, so index i stands for the same type in each and a failure
    // prints that type's name.
    const bool carried[] = {object.get<Types>() != nullptr...};
    const std::string_view names[] = {Types::kTypeName...};
    for (std::size_t i = 0; i < sizeof...(Types); ++i) EXPECT_TRUE(carried[i]) << names[i];
}

TEST(ComponentTypes, EveryListedTypeLoadsAndIsCopiedWithItsObject) {
    std::string components;
    for (std::string_view name : runtime::kComponentNames) {
        components += components.empty() ? "" : ", ";
        components += R"({"type": ")" + std::string(name) + R"("})";
    }
    // The button's binding is added to the last entry, the button.
    ASSERT_EQ(runtime::kComponentNames.back(), "button");
    // The text ends with the closing brace of the button's entry. Replacing that one character
    // turns {"type": "button"} into {"type": "button", "onClick": [...]}, which works only while
    // the button is last, hence the assertion before it.
    components.replace(
        components.size() - 1, 1,
        R"(, "onClick": [{"object": "All", "behaviour": "Counter", "call": "Press"}]})");
    testing_support::HeadlessFixture f(registry());
    f.writeScene("Everything", R"({"objects": [{"name": "All", "components": [)" + components +
                                   R"(], "behaviours": [{"class": "Counter"}]}]})");
    ASSERT_TRUE(f.host().loadScene("Everything"))
        << testing::PrintToString(f.runtime().lastLoadErrors());

    runtime::GameObject& original = *f.runtime().scene().find("All");
    expectEveryType(original, runtime::ComponentTypes{});
    // Asks by position in the name list, where expectEveryType asks by C++ type.
    for (std::size_t i = 0; i < runtime::kComponentNames.size(); ++i)
        EXPECT_TRUE(original.components().has({i})) << runtime::kComponentNames[i];
    EXPECT_EQ(original.get<runtime::Button>()->onClick.size(), 1u);

    runtime::GameObject& copy =
        f.runtime().instantiate(original, runtime::Vec3(1.0f), runtime::Quat(1, 0, 0, 0));
    expectEveryType(copy, runtime::ComponentTypes{});
    EXPECT_TRUE(copy.get<runtime::Button>()->onClick.empty());
}

TEST(ComponentTypes, KindsNameTheirTypes) {
    EXPECT_EQ(runtime::toString(runtime::componentKindOf<runtime::AudioSource>()), "audio");
    EXPECT_EQ(runtime::toString(runtime::componentKindOf<runtime::RectLayout>()), "rect");
    EXPECT_EQ(runtime::toString(runtime::ComponentKind{runtime::kComponentNames.size()}), "?");
}

}  // namespace
