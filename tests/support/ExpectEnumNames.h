#pragma once

#include <gtest/gtest.h>

#include <cstddef>

#include "engine/core/EnumNames.h"

namespace unstack::testing {

// Each value from 0 to `last` has exactly one row, and its name reads back as that value. A
// dropped, doubled or misplaced row, or two values sharing a text, fails here.
template <class E, std::size_t N>
void ExpectEachMemberNamedOnce(const engine::EnumNames<E, N>& names, E last) {
    const auto count = static_cast<std::size_t>(last) + 1;
    EXPECT_EQ(names.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto value = static_cast<E>(i);
        SCOPED_TRACE(names.Name(value));
        EXPECT_EQ(names.Parse(names.Name(value)), value) << "member " << i;
    }
}

}  // namespace unstack::testing
