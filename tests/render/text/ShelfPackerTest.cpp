#include <gtest/gtest.h>

#include "render/text/ShelfPacker.h"

using namespace unstack::render;

namespace {

// One packer through a glyph atlas's life: cells of mixed heights in a 32 px atlas until one finds
// no room, then the same atlas at 64 px after it grew.
TEST(ShelfPacker, PutsACellOnTheShelfWastingLeastHeightUnlessANewShelfWastesLess) {
    struct Step {
        const char* what;
        int width, height, size;
        bool placed;
        int x, y;
    };
    const Step steps[] = {
        {"the first cell opens a shelf at the top", 10, 12, 32, true, 0, 0},
        {"a little shorter: beside it", 10, 10, 32, true, 10, 0},
        {"much shorter: a shelf of its own below", 10, 4, 32, true, 0, 12},
        {"as tall: beside the others", 10, 12, 32, true, 20, 0},
        {"a shelf a pixel too tall, with room below: a new shelf", 8, 3, 32, true, 0, 16},
        {"taller than every shelf: a new one down to the bottom", 20, 13, 32, true, 0, 19},
        {"no room below: the lowest shelf it fits, waste or not", 10, 2, 32, true, 8, 16},
        {"no shelf and no room below", 20, 20, 32, false, 0, 0},
        {"grown: room below the old shelves", 20, 20, 64, true, 0, 32},
        {"grown: the first shelf goes on past the old edge", 30, 12, 64, true, 30, 0},
    };
    ShelfPacker packer;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        int x = -1, y = -1;
        EXPECT_EQ(packer.Place(step.width, step.height, step.size, x, y), step.placed);
        if (step.placed) {
            EXPECT_EQ(x, step.x);
            EXPECT_EQ(y, step.y);
        }
    }
}

}  // namespace
