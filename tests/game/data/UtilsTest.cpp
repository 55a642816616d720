/*
 * Checks the helpers that read and write preferences through a key-value store, and the ones that
 * draw random vectors. The store keeps booleans as integers, and a read of a missing key also
 * writes the default, so the tests look at the stored value and the write count as well as at the
 * answer. The vector tests use seeded generators, which makes their draws repeatable.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Random.h"
#include "engine/store/MemoryStore.h"
#include "game/data/Utils.h"

using namespace unstack;
using engine::MemoryStore;
using engine::Random;

namespace {

// One row of the table below. The default is the opposite of the expected answer in each row, so a
// reader that wrongly fell back to the default would fail.
struct StoredBool {
    int stored;
    bool defaultValue;
    bool expected;
};

class UtilsStoredBool : public ::testing::TestWithParam<StoredBool> {};

TEST_P(UtilsStoredBool, ReadsTrueOnlyForExactlyOneAndLeavesTheValue) {
    const StoredBool c = GetParam();
    MemoryStore store;
    store.SetInt("flag", c.stored);
    // The SetInt above counts as a write itself. Clearing the count makes the zero expected below
    // speak for the read alone.
    store.ResetWriteCount();
    EXPECT_EQ(Utils::GetPrefsBoolValue(store, "flag", c.defaultValue), c.expected);
    EXPECT_EQ(store.GetInt("flag"), c.stored);
    EXPECT_EQ(store.WriteCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Values, UtilsStoredBool,
                         ::testing::Values(StoredBool{1, false, true}, StoredBool{0, true, false},
                                           StoredBool{2, true, false}, StoredBool{-1, true, false},
                                           StoredBool{INT_MIN, true, false}));

TEST(Utils, AMissingBoolIsWrittenWithItsDefault) {
    MemoryStore store;
    EXPECT_TRUE(Utils::GetPrefsBoolValue(store, "on", true));
    EXPECT_FALSE(Utils::GetPrefsBoolValue(store, "off", false));
    // The fallback of -1 is neither 0 nor 1, so a key that was never written can't pass for a
    // stored boolean.
    EXPECT_EQ(store.GetInt("on", -1), 1);
    EXPECT_EQ(store.GetInt("off", -1), 0);
    EXPECT_EQ(store.WriteCount(), 2);
    // Once written, the stored value wins over a different default.
    EXPECT_TRUE(Utils::GetPrefsBoolValue(store, "on", false));
    EXPECT_EQ(store.WriteCount(), 2);
}

TEST(Utils, AMissingIntIsWrittenWithItsDefault) {
    MemoryStore store;
    EXPECT_EQ(Utils::GetPrefsIntValue(store, "COINS", 250), 250);
    EXPECT_TRUE(store.HasKey("COINS"));
    EXPECT_EQ(store.GetInt("COINS"), 250);
    // The 9 is ignored because the first read already stored 250.
    EXPECT_EQ(Utils::GetPrefsIntValue(store, "COINS", 9), 250);
    // A stored zero is a value, not a missing key.
    store.SetInt("ZERO", 0);
    EXPECT_EQ(Utils::GetPrefsIntValue(store, "ZERO", 7), 0);
    // The two writes are the default stored for COINS and the explicit zero. Reading ZERO adds
    // none, which shows the 7 was not written over it.
    EXPECT_EQ(store.WriteCount(), 2);
}

TEST(Utils, SettersStoreIntegers) {
    MemoryStore store;
    Utils::SetPrefsBoolValue(store, "b", true);
    EXPECT_EQ(store.GetInt("b", -1), 1);
    Utils::SetPrefsBoolValue(store, "b", false);
    EXPECT_EQ(store.GetInt("b", -1), 0);
    Utils::SetPrefsIntValue(store, "i", INT_MIN);
    // The default of 0 differs from the stored extreme, so a lost or altered INT_MIN would show.
    EXPECT_EQ(Utils::GetPrefsIntValue(store, "i", 0), INT_MIN);
}

TEST(Utils, RandomVectorsLieInTheirRangesAndDrawXThenYThenZ) {
    Random random(2024);
    for (int i = 0; i < 2000; ++i) {
        const auto v = Utils::GetRandomVector(random);
        for (int axis = 0; axis < 3; ++axis) {
            ASSERT_GE(v[axis], -1.0f);
            ASSERT_LE(v[axis], 1.0f);
        }
        const auto u = Utils::GetRandomVectorUnsigned(random);
        for (int axis = 0; axis < 3; ++axis) {
            ASSERT_GE(u[axis], 0.0f);
            ASSERT_LE(u[axis], 1.0f);
        }
    }

    // Equal seeds give equal sequences, so b replays by hand the draws that the helper makes from
    // a. The three draws are separate statements because C++ leaves the evaluation order of
    // function arguments open, and a changed order would swap the axes for a given seed.
    Random a(7);
    Random b(7);
    const auto v = Utils::GetRandomVector(a);
    const float x = b.Range(-1.0f, 1.0f);
    const float y = b.Range(-1.0f, 1.0f);
    const float z = b.Range(-1.0f, 1.0f);
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);
}

}  // namespace
