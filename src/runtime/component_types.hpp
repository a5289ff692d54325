// The component types, listed once. ComponentTypes is the one list: an object's slots and the
// loader's object data (ComponentSet), the kind a behaviour's component field names
// (ComponentKind), the names scene files use (each type's kTypeName) and the copies the runtime
// makes all follow it. A new component type is a struct in components.hpp, an entry here and its
// reader in scene_component_reader.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "runtime/components.hpp"

namespace runtime {

template <class... Types>
struct TypeList {};

using ComponentTypes = TypeList<Renderer, Light, BoxCollider, ParticleEffect, AudioSource, Camera,
                                Canvas, RectLayout, Text, Image, Button>;

namespace component_detail {

template <class C, class List>
struct IndexOf;
template <class C, class... Types>
struct IndexOf<C, TypeList<Types...>> {
    static constexpr std::size_t value = [] {
        constexpr bool matches[] = {std::is_same_v<C, Types>...};
        for (std::size_t i = 0; i < sizeof...(Types); ++i) {
            if (matches[i]) return i;
        }
        return sizeof...(Types);
    }();
    static_assert(value < sizeof...(Types), "not a component type");
};

template <class List>
struct Names;
template <class... Types>
struct Names<TypeList<Types...>> {
    static constexpr std::array<std::string_view, sizeof...(Types)> value{Types::kTypeName...};
};

}  // namespace component_detail

// A component type by its place in ComponentTypes.
struct ComponentKind {
    std::size_t index = 0;
    friend constexpr bool operator==(ComponentKind, ComponentKind) = default;
};

template <class C>
constexpr ComponentKind componentKindOf() {
    return {component_detail::IndexOf<C, ComponentTypes>::value};
}

// Every kind's name in scene files, in list order ("renderer", "light", ...).
inline constexpr auto kComponentNames = component_detail::Names<ComponentTypes>::value;

constexpr std::string_view toString(ComponentKind kind) {
    return kind.index < kComponentNames.size() ? kComponentNames[kind.index] : "?";
}

// At most one component of each type, in list order.
template <class List>
class ComponentSetOf;

template <class... Types>
class ComponentSetOf<TypeList<Types...>> {
public:
    template <class C>
    std::optional<C>& slot() {
        return std::get<std::optional<C>>(slots_);
    }
    template <class C>
    const std::optional<C>& slot() const {
        return std::get<std::optional<C>>(slots_);
    }

    bool has(ComponentKind kind) const {
        constexpr std::array<bool (*)(const ComponentSetOf&), sizeof...(Types)> filled{
            [](const ComponentSetOf& set) { return set.template slot<Types>().has_value(); }...};
        return kind.index < filled.size() && filled[kind.index](*this);
    }

    // Calls visit(slot) for every slot, filled or not, in list order.
    template <class Visit>
    void forEach(Visit&& visit) {
        (visit(slot<Types>()), ...);
    }
    template <class Visit>
    void forEach(Visit&& visit) const {
        (visit(slot<Types>()), ...);
    }

private:
    std::tuple<std::optional<Types>...> slots_;
};

using ComponentSet = ComponentSetOf<ComponentTypes>;

// A component as a new object receives it, from scene data or another object: a button's click
// handlers belong to behaviours of the old object and are bound anew.
template <class C>
C freshCopy(const C& component) {
    if constexpr (std::is_same_v<C, Button>)
        return Button{component.interactable, {}};
    else
        return component;
}

}  // namespace runtime
