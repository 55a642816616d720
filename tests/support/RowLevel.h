#pragma once

#include <vector>

#include "tests/support/GameHarness.h"

namespace unstack::testing {

// Level 3 (or `level`) as a row of cubes along x at y = 0 at the given xs (the row is 6 cells
// long), with one more cube above x = 0 to keep the count even.
GameHarness::Options RowLevel(std::vector<int> xs, int level = 3);

}  // namespace unstack::testing
