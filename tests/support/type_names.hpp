// Readable names for typed tests: each type of a testing::Types list names itself with a static
// kName, which becomes the test's suffix (EveryMember/TimerEasy rather than EveryMember/0).
//
//   TYPED_TEST_SUITE(EveryMember, Members, testing_support::NamedTypes);
#pragma once

#include <string>

namespace testing_support {

struct NamedTypes {
    template <class T>
    static std::string GetName(int) {
        return T::kName;
    }
};

}  // namespace testing_support
