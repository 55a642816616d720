/*
 * Checks that the direction lookups agree with one another and with tables indexed by the enum's
 * numeric value, then that text and out-of-range values are handled without a wrong match.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "game/core/CubeDirectionType.h"

using namespace unstack;

namespace {

TEST(CubeDirectionType, OppositeTableAndStepsAgree) {
    // Opposites sit in pairs: 0 with 1, 2 with 3, 4 with 5. LEFT is 2, so its entry is 3, RIGHT.
    const std::int32_t opposite[] = {1, 0, 3, 2, 5, 4};
    const GridOffset steps[] = {{0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1}};
    for (CubeDirectionType type : kAllCubeDirections) {
        const auto value = static_cast<std::size_t>(type);
        SCOPED_TRACE(ToString(type));
        EXPECT_EQ(static_cast<std::int32_t>(Opposite(type)), opposite[value]);
        EXPECT_EQ(DirectionOffset(type), steps[value]);
        const engine::Vec3 v = DirectionVector(type);
        EXPECT_EQ(v, engine::Vec3(static_cast<float>(steps[value].x), static_cast<float>(steps[value].y),
                                  static_cast<float>(steps[value].z)));
        // Opposite arrows point exactly the other way.
        EXPECT_EQ(DirectionVector(Opposite(type)), -v);
    }
}

TEST(CubeDirectionType, NamesRoundTripExactlyAndInvalidValuesAreHarmless) {
    const char* names[] = {"TOP", "BOTTOM", "LEFT", "RIGHT", "FRONT", "BACK"};
    for (CubeDirectionType type : kAllCubeDirections) {
        EXPECT_EQ(ToString(type), names[static_cast<std::size_t>(type)]);
        EXPECT_EQ(ParseCubeDirectionType(ToString(type)), type);
        EXPECT_TRUE(IsValid(type));
    }
    // Parsing takes the exact name only: other case, a trailing blank or no text gives nullopt,
    // not a default direction.
    EXPECT_EQ(ParseCubeDirectionType("top"), std::nullopt);
    EXPECT_EQ(ParseCubeDirectionType("TOP "), std::nullopt);
    EXPECT_EQ(ParseCubeDirectionType(""), std::nullopt);

    // Covers both sides of the valid range 0 to 5. A bad value is its own opposite and has a zero
    // step.
    for (std::int32_t raw : {-1, 6, 100}) {
        const auto bad = static_cast<CubeDirectionType>(raw);
        EXPECT_FALSE(IsValid(bad));
        EXPECT_EQ(Opposite(bad), bad);
        EXPECT_EQ(DirectionOffset(bad), GridOffset{});
        EXPECT_EQ(DirectionVector(bad), engine::Vec3(0.0f));
        EXPECT_TRUE(ToString(bad).empty());
    }
}

}  // namespace
