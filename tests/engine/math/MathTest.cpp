/*
 * Checks two quaternion helpers against known values: the order in which Euler angles combine, and
 * how interpolation picks its arc and limits its factor.
 */
#include <gtest/gtest.h>

#include "engine/math/Math.h"

using namespace unstack::engine;

namespace {

TEST(Math, EulerAnglesComposeAboutZThenXThenY) {
    // The level container's resting turn.
    const Quat q = EulerDegrees(-12.0f, 45.0f, -12.0f);
    EXPECT_NEAR(q.x, -0.1358f, 1e-4f);
    EXPECT_NEAR(q.y, 0.3684f, 1e-4f);
    EXPECT_NEAR(q.z, -0.0563f, 1e-4f);
    EXPECT_NEAR(q.w, 0.9180f, 1e-4f);
}

TEST(Math, NlerpTakesTheShortArcAndClampsItsFactor) {
    const Quat a = Identity();
    const Quat b = AngleAxis(90.0f, {0, 1, 0});
    const Quat half = Nlerp(a, -b, 0.5f);  // same rotation as b, opposite sign
    // The absolute value is needed because q and -q are the same rotation, so a match gives 1 or
    // -1.
    EXPECT_NEAR(std::abs(glm::dot(half, AngleAxis(45.0f, {0, 1, 0}))), 1.0f, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(Nlerp(a, b, 3.0f), b)), 1.0f, 1e-6f);
    EXPECT_NEAR(std::abs(glm::dot(Nlerp(a, b, -1.0f), a)), 1.0f, 1e-6f);
}

}  // namespace
