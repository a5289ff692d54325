// Showing and hiding a referenced object (its active flag); a missing object is left alone.
#pragma once

#include "runtime/refs.hpp"

namespace game {

inline void setShown(const runtime::ObjectRef& ref, bool shown) {
    if (runtime::GameObject* object = ref.get()) object->setActive(shown);
}

}  // namespace game
