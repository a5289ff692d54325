// Registers one behaviour class under its game name, with the fields and operations its
// static describe(ClassBuilder<T>&) lists.
#pragma once

#include <string>

#include "runtime/registry.hpp"

namespace game {

template <class T>
void registerClass(runtime::BehaviourRegistry& registry, std::string name) {
    auto builder = registry.add<T>(std::move(name));
    T::describe(builder);
}

}  // namespace game
