// Names each case of a parameterised test after its row, so a failure says which row it was.
#pragma once

#include <string>

namespace testing_support {

// For INSTANTIATE_TEST_SUITE_P's last argument: the `name` of the case's row.
struct NamedAfterRow {
    template <class Info>
    std::string operator()(const Info& info) const {
        return std::string(info.param.name);
    }
};

}  // namespace testing_support
