// The component list: every type it names can be written in a scene file, lands on the object,
// and is copied with the object (a button without the old object's click handlers).
#include <gtest/gtest.h>

#include <string>

#include "platform/component_types.hpp"
#include "platform/registry.hpp"
#include "support/headless_fixture.hpp"

namespace {

class Counter : public platform::Behaviour {
public:
    int clicks = 0;
    void Press() { ++clicks; }
};

const platform::BehaviourRegistry& registry() {
    static platform::BehaviourRegistry r = [] {
        platform::BehaviourRegistry reg;
        // The scene text below refers to this class and operation by the strings "Counter" and
        // "Press", so both must match what is registered here.
        reg.add<Counter>("Counter").operation("Press", &Counter::Press);
        return reg;
    }();
    return r;
}

template <class... Types>
void expectEveryType(const platform::GameObject& object, platform::TypeList<Types...>) {
    // Both arrays expand the same pack, so carried[i] and names[i] belong to one type. EXPECT_TRUE
    // lets the loop go on, and a single run names each missing type.
    const bool carried[] = {object.get<Types>() != nullptr...};
    const std::string_view names[] = {Types::kTypeName...};
    for (std::size_t i = 0; i < sizeof...(Types); ++i) EXPECT_TRUE(carried[i]) << names[i];
}

TEST(ComponentTypes, EveryListedTypeLoadsAndIsCopiedWithItsObject) {
    std::string components;
    for (std::string_view name : platform::kComponentNames) {
        components += components.empty() ? "" : ", ";
        components += R"({"type": ")" + std::string(name) + R"("})";
    }
    // The button's binding is added to the last entry, the button.
    ASSERT_EQ(platform::kComponentNames.back(), "button");
    // The last character is the closing brace of the button's entry. Replacing it turns {"type":
    // "button"} into {"type": "button", "onClick": [...]}, with the brace put back at the end of
    // the new text. If another type came last, the binding would land on that entry, which is why
    // the assertion above comes first.
    components.replace(
        components.size() - 1, 1,
        R"(, "onClick": [{"object": "All", "behaviour": "Counter", "call": "Press"}]})");
    testing_support::HeadlessFixture f(registry());
    f.writeScene("Everything", R"({"objects": [{"name": "All", "components": [)" + components +
                                   R"(], "behaviours": [{"class": "Counter"}]}]})");
    ASSERT_TRUE(f.host().loadScene("Everything"))
        << testing::PrintToString(f.runtime().lastLoadErrors());

    platform::GameObject& original = *f.runtime().scene().find("All");
    expectEveryType(original, platform::ComponentTypes{});
    // A component kind is built here from a plain index, so its value has to equal the type's
    // position in kComponentNames.
    for (std::size_t i = 0; i < platform::kComponentNames.size(); ++i)
        EXPECT_TRUE(original.components().has({i})) << platform::kComponentNames[i];
    // This count shows that the binding was loaded, without which the empty list on the copy would
    // prove nothing.
    EXPECT_EQ(original.get<platform::Button>()->onClick.size(), 1u);

    platform::GameObject& copy =
        f.runtime().instantiate(original, platform::Vec3(1.0f), platform::Quat(1, 0, 0, 0));
    expectEveryType(copy, platform::ComponentTypes{});
    EXPECT_TRUE(copy.get<platform::Button>()->onClick.empty());
}

TEST(ComponentTypes, KindsNameTheirTypes) {
    EXPECT_EQ(platform::toString(platform::componentKindOf<platform::AudioSource>()), "audio");
    EXPECT_EQ(platform::toString(platform::componentKindOf<platform::RectLayout>()), "rect");
    // The size of the list is the first index past its last name, so this kind has no name and
    // gives "?".
    EXPECT_EQ(platform::toString(platform::ComponentKind{platform::kComponentNames.size()}), "?");
}

}  // namespace
