/*
 * Stores what each behaviour class offers under its name and answers lookups by name. addClass
 * makes the entry, then addField and addOperation fill it in registration order. find leads to a
 * ClassInfo, whose field and operation give the entry to call, or nullptr for an unknown name.
 * listing prints the same data as text.
 */
#include "runtime/registry.hpp"

namespace runtime {

// Worded to follow "field name: " in listing; the reference kinds show the JSON shape to write.
std::string_view toString(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "a bool";
        case FieldKind::Int:
            return "an integer";
        case FieldKind::Float:
            return "a number";
        case FieldKind::String:
            return "a string";
        case FieldKind::Object:
            return "an object reference like {\"object\": \"Name\"}";
        case FieldKind::Component:
            return "a component reference like {\"object\": \"Name\"}";
        case FieldKind::Sprite:
            return "a sprite like {\"sprite\": \"name\"}";
        case FieldKind::Clip:
            return "an audio clip like {\"clip\": \"name\"}";
    }
    return "?";
}

void ClassInfo::addField(std::string_view fieldName, FieldInfo& f) {
    // Moves from f, so the caller's FieldInfo is used up afterwards.
    f.name = fieldName;
    fields.push_back(std::move(f));
}

void ClassInfo::addOperation(std::string_view operationName, const MemberCall<>& call) {
    operations.push_back({std::string(operationName), call});
}

// If a name was added twice, the first entry is found. The pointer is into the vector, so adding
// another field can invalidate it.
const FieldInfo* ClassInfo::field(std::string_view fieldName) const {
    for (const auto& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

const OperationInfo* ClassInfo::operation(std::string_view operationName) const {
    for (const auto& o : operations) {
        if (o.name == operationName) return &o;
    }
    return nullptr;
}

ClassInfo& BehaviourRegistry::addClass(std::string_view name, decltype(ClassInfo::create) create,
                                       decltype(ClassInfo::clone) clone) {
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    info->create = create;
    info->clone = clone;
    // Taken before info is moved away. The ClassInfo is on the heap, so the reference holds while
    // other classes are added.
    ClassInfo& made = *info;
    // Registering a name again replaces the earlier ClassInfo and destroys it, which ends any
    // pointer find gave out for it.
    classes_[std::string(name)] = std::move(info);
    return made;
}

const ClassInfo* BehaviourRegistry::find(std::string_view name) const {
    // The map's std::less<> compares a string_view directly, without building a std::string.
    auto it = classes_.find(name);
    return it != classes_.end() ? it->second.get() : nullptr;
}

std::vector<std::string> BehaviourRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, info] : classes_) out.push_back(name);
    return out;
}

// Classes come in name order, from the map; fields and operations keep the order they were added
// in.
std::string BehaviourRegistry::listing() const {
    std::string out;
    for (const auto& [name, info] : classes_) {
        out += name + "\n";
        for (const FieldInfo& f : info->fields) {
            out += "  field " + f.name + ": ";
            out += toString(f.kind);
            // The JSON for a component reference names just an object, so the component it must
            // carry is spelled out too.
            if (f.kind == FieldKind::Component) {
                out += ", to an object with component \"";
                out += toString(f.component);
                out += "\"";
            }
            out += "\n";
        }
        for (const OperationInfo& o : info->operations) out += "  operation " + o.name + "\n";
    }
    return out;
}

}  // namespace runtime
