// Behaviour classes by name: how to make one, how to copy one, its public fields (which scene
// data may set) and its public operations (which buttons may call). The game registers its
// classes here; scene data names them. Nothing here knows JSON.
//
//   registry.add<Play>("Play")
//       .field("clip5", &Play::clip5)
//       .operation("PlayGame", &Play::PlayGame);
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "runtime/behaviour.hpp"
#include "runtime/component_types.hpp"
#include "runtime/refs.hpp"

namespace runtime {

enum class FieldKind { Bool, Int, Float, String, Object, Component, Sprite, Clip };

std::string_view toString(FieldKind kind);

// A field value ready to be set: object and component references are resolved objects.
using FieldValue =
    std::variant<bool, std::int32_t, float, std::string, GameObject*, Sprite, AudioClip>;

// A member pointer kept as bytes beside one plain function per class and member type that knows
// what they hold. A std::function per field would make a callable type with its own table for
// every class and member type: over a thousand of them, a sixth of the browser build's code.
template <class... Args>
class MemberCall {
public:
    using Function = void (*)(Behaviour&, const unsigned char* member, Args...);

    MemberCall() = default;
    template <class Pointer>
    MemberCall(Function function, Pointer pointer) : function_(function) {
        static_assert(sizeof(Pointer) <= sizeof(member_) && std::is_trivially_copyable_v<Pointer>);
        std::memcpy(member_, &pointer, sizeof(Pointer));
    }
    template <class Pointer>
    static Pointer member(const unsigned char* bytes) {
        Pointer pointer;
        std::memcpy(&pointer, bytes, sizeof(Pointer));
        return pointer;
    }

    void operator()(Behaviour& behaviour, Args... args) const {
        function_(behaviour, member_, args...);
    }
    explicit operator bool() const { return function_ != nullptr; }

private:
    Function function_ = nullptr;
    unsigned char member_[2 * sizeof(std::ptrdiff_t)] = {};
};

struct FieldInfo {
    std::string name;
    FieldKind kind;
    ComponentKind component{};  // for FieldKind::Component
    MemberCall<const FieldValue&> set;
};

struct OperationInfo {
    std::string name;
    MemberCall<> call;
};

struct ClassInfo {
    std::string name;
    std::unique_ptr<Behaviour> (*create)() = nullptr;
    std::unique_ptr<Behaviour> (*clone)(const Behaviour&) = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* field(std::string_view fieldName) const;
    const OperationInfo* operation(std::string_view operationName) const;

    // `field` comes without its name, which is set here.
    void addField(std::string_view fieldName, FieldInfo& field);
    void addOperation(std::string_view operationName, const MemberCall<>& call);
};

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(&info) {}

    // The names are handed on to one function out of line: registering a thousand fields
    // inline would put as many copies of the string and vector code into the program's start.
    template <class M>
    ClassBuilder& field(std::string_view name, M T::*member) {
        FieldInfo f{{}, FieldKind::Bool, {}, {}};
        if constexpr (std::is_same_v<M, bool>)
            f.kind = FieldKind::Bool;
        else if constexpr (std::is_same_v<M, std::int32_t>)
            f.kind = FieldKind::Int;
        else if constexpr (std::is_same_v<M, float>)
            f.kind = FieldKind::Float;
        else if constexpr (std::is_same_v<M, std::string>)
            f.kind = FieldKind::String;
        else if constexpr (std::is_same_v<M, ObjectRef>)
            f.kind = FieldKind::Object;
        else if constexpr (std::is_same_v<M, Sprite>)
            f.kind = FieldKind::Sprite;
        else if constexpr (std::is_same_v<M, AudioClip>)
            f.kind = FieldKind::Clip;
        else {
            f.kind = FieldKind::Component;
            f.component = componentKindOf<typename ComponentRefTarget<M>::type>();
        }
        f.set = MemberCall<const FieldValue&>(&setMember<M>, member);
        info_->addField(name, f);
        return *this;
    }

    ClassBuilder& operation(std::string_view name, void (T::*op)()) {
        info_->addOperation(name, MemberCall<>(&callOperation, op));
        return *this;
    }

private:
    template <class M>
    static void setMember(Behaviour& b, const unsigned char* bytes, const FieldValue& v) {
        T& self = static_cast<T&>(b);
        const auto member = MemberCall<const FieldValue&>::member<M T::*>(bytes);
        if constexpr (std::is_same_v<M, ObjectRef>) {
            self.*member = ObjectRef(std::get<GameObject*>(v));
        } else if constexpr (ComponentRefTarget<M>::isRef) {
            self.*member = M(std::get<GameObject*>(v));
        } else {
            self.*member = std::get<M>(v);
        }
    }
    static void callOperation(Behaviour& b, const unsigned char* bytes) {
        (static_cast<T&>(b).*MemberCall<>::member<void (T::*)()>(bytes))();
    }

    template <class M>
    struct ComponentRefTarget {
        static constexpr bool isRef = false;
        using type = Button;
    };
    template <class C>
    struct ComponentRefTarget<ComponentRef<C>> {
        static constexpr bool isRef = true;
        using type = C;
    };
    ClassInfo* info_;
};

class BehaviourRegistry {
public:
    template <class T>
    ClassBuilder<T> add(std::string_view name) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        return ClassBuilder<T>(addClass(
            name, +[]() -> std::unique_ptr<Behaviour> { return tagged(std::make_unique<T>()); },
            +[](const Behaviour& b) -> std::unique_ptr<Behaviour> {
                return tagged(std::make_unique<T>(static_cast<const T&>(b)));
            }));
    }
    const ClassInfo* find(std::string_view name) const;
    std::vector<std::string> names() const;
    // Every class by name, each followed by its fields (with the JSON a scene writes for them)
    // and its operations, one per line: what a scene author may name.
    std::string listing() const;

private:
    ClassInfo& addClass(std::string_view name, decltype(ClassInfo::create) create,
                        decltype(ClassInfo::clone) clone);
    template <class T>
    static std::unique_ptr<Behaviour> tagged(std::unique_ptr<T> made) {
        static_cast<Behaviour&>(*made).typeTag_ = behaviourTypeTag<T>();
        return made;
    }

    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> classes_;
};

}  // namespace runtime
