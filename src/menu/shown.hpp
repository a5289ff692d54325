// Showing and hiding a referenced object (its active flag); a missing object is left alone.
#pragma once

#include "platform/refs.hpp"

namespace game {

inline void setShown(const platform::ObjectRef& ref, bool shown) {
    if (platform::GameObject* object = ref.get()) object->setActive(shown);
}

}  // namespace game
