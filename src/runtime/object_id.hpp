// Handle of a scene object: a slot index and the slot's generation.
// A handle to a destroyed object never resolves again, because its slot's generation moved on.
#pragma once

#include <cstdint>

namespace runtime {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never a live generation: a default handle is "none"

    bool valid() const { return generation != 0; }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

}  // namespace runtime
