// Scene text at its limits: broken JSON is refused with the parser's own place and reason, and
// nesting far past any real scene is refused with a message, never a stack overflow.
#include <gtest/gtest.h>

#include <string>

#include "runtime/scene_loader.hpp"

namespace {

const runtime::BehaviourRegistry& registry() {
    static runtime::BehaviourRegistry r;
    return r;
}

std::string nestedChildren(int depth) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

struct Case {
    const char* what;
    std::string text;
    const char* message;  // the one error must contain this
};

TEST(SceneText, BrokenTextAndDeepNestingAreRefusedWithAMessage) {
    const Case cases[] = {
        {"broken text says where", "{\n  \"objects\": [\n    {\"name\": }\n  ]\n}",
         "Nums.json: not valid JSON (parse error at line 3, column"},
        {"number no type holds", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})",
         "Nums.json: not valid JSON (number overflow"},
        {"children nested 40 deep", nestedChildren(40), R"("children": nested too deeply)"},
        {"arrays nested 100000 deep",
         R"({"objects": [)" + std::string(100000, '[') + std::string(100000, ']') + "]}",
         "every entry of \"objects\" and \"children\" must be a JSON object"},
    };
    for (const Case& c : cases) {
        const runtime::SceneLoadResult r = runtime::parseScene(c.text, "Nums.json", registry());
        EXPECT_FALSE(r.scene) << c.what;
        ASSERT_EQ(r.errors.size(), 1u) << c.what << ": " << testing::PrintToString(r.errors);
        EXPECT_NE(r.errors.front().find(c.message), std::string::npos)
            << c.what << ": " << r.errors.front();
    }
}

}  // namespace
