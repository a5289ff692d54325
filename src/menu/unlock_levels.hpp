// What differs between the two unlock buttons, one struct per level: the price, the selector's
// lock flag and the stored key it clears, and the names that scene data and the button's click
// use (`lockedImage` / `lockedImage2`, `UnlockingLevel` / `UnlockingLevel2`). Each is the
// behaviour base of its button class (`Self`), so those names are the class's own.
#pragma once

#include <cstdint>
#include <string_view>

#include "menu/difficulty.hpp"
#include "roster/roster.hpp"
#include "runtime/behaviour.hpp"
#include "runtime/refs.hpp"
#include "runtime/registry.hpp"

namespace game {

template <class Self>
struct HardLevelUnlock : runtime::Behaviour {
    static constexpr std::int32_t kPrice = 50;
    static constexpr std::string_view kStoredKey = keys::kUnlocked;
    static std::int32_t& selectorFlag() { return Difficulty::unlock; }

    static inline std::int32_t unlock = 0;  // never assigned: the value stored as unlocked
    runtime::ObjectRef lockedImage;

    void UnlockingLevel() { static_cast<Self&>(*this).tap(); }

    static std::int32_t storedValue() { return unlock; }
    runtime::ObjectRef& lockImage() { return lockedImage; }
    static void describeLevel(runtime::ClassBuilder<Self>& c) {
        c.field("lockedImage",
                static_cast<runtime::ObjectRef Self::*>(&HardLevelUnlock::lockedImage))
            .operation("UnlockingLevel",
                       static_cast<void (Self::*)()>(&HardLevelUnlock::UnlockingLevel));
    }
};

template <class Self>
struct CrazyLevelUnlock : runtime::Behaviour {
    static constexpr std::int32_t kPrice = 100;
    static constexpr std::string_view kStoredKey = keys::kUnlocked2;
    static std::int32_t& selectorFlag() { return Difficulty::unlock2; }

    static inline std::int32_t unlock2 = 0;  // never assigned: the value stored as unlocked
    runtime::ObjectRef lockedImage2;

    void UnlockingLevel2() { static_cast<Self&>(*this).tap(); }

    static std::int32_t storedValue() { return unlock2; }
    runtime::ObjectRef& lockImage() { return lockedImage2; }
    static void describeLevel(runtime::ClassBuilder<Self>& c) {
        c.field("lockedImage2",
                static_cast<runtime::ObjectRef Self::*>(&CrazyLevelUnlock::lockedImage2))
            .operation("UnlockingLevel2",
                       static_cast<void (Self::*)()>(&CrazyLevelUnlock::UnlockingLevel2));
    }
};

}  // namespace game
