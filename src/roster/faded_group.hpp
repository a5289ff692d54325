// A panel's pictures and words faded together: the alpha each image and text had when collected,
// scaled by one amount. Panels ease their looks in and out with it (the tutorial's cards, the
// question RESET asks), and a panel that eases in by moving fades with it under reduced motion.
#pragma once

#include <vector>

#include "runtime/components.hpp"
#include "runtime/game_object.hpp"
#include "runtime/refs.hpp"

namespace game {

class FadedGroup {
public:
    // The root and everything under it, as they are now (their full look).
    void collect(runtime::GameObject& root) {
        members_.clear();
        add(root);
    }
    // Adds the root and everything under it to what was collected.
    void add(runtime::GameObject& root) {
        const auto* image = root.get<runtime::Image>();
        const auto* text = root.get<runtime::Text>();
        if (image != nullptr || text != nullptr) {
            members_.push_back({runtime::ObjectRef(&root),
                                image != nullptr ? image->colour.a : -1.0f,
                                text != nullptr ? text->colour.a : -1.0f});
        }
        for (runtime::GameObject* child : root.children()) add(*child);
    }
    void clear() { members_.clear(); }
    // Each member at `amount` (0 to 1) of the alpha it was collected with.
    void show(float amount) const {
        for (const Member& m : members_) {
            runtime::GameObject* object = m.object.get();
            if (object == nullptr) continue;
            if (auto* image = object->get<runtime::Image>(); image != nullptr && m.image >= 0.0f)
                image->colour.a = m.image * amount;
            if (auto* text = object->get<runtime::Text>(); text != nullptr && m.text >= 0.0f)
                text->colour.a = m.text * amount;
        }
    }

private:
    struct Member {
        runtime::ObjectRef object;
        float image = -1.0f;  // below 0: none
        float text = -1.0f;
    };
    std::vector<Member> members_;
};

}  // namespace game
