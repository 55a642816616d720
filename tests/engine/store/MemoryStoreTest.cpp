/*
 * Checks that the in-memory store tells an absent key from a stored zero, overwrites values, and
 * deletes one key or all of them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "engine/store/MemoryStore.h"

using namespace unstack::engine;

namespace {

TEST(MemoryStore, StoresOverwritesAndDeletes) {
    MemoryStore store;
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 7), 7);

    store.SetInt("a", INT_MIN);
    store.SetInt("b", 0);
    store.SetInt("a", INT_MAX);
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 7), INT_MAX);
    // A stored zero is present, not absent.
    EXPECT_TRUE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("b", 7), 0);
    // Writes are counted, not keys: overwriting "a" makes three writes for two keys.
    EXPECT_EQ(store.WriteCount(), 3);
    EXPECT_THAT(store.Keys(), ::testing::ElementsAre("a", "b"));

    store.DeleteKey("a");
    // Deleting an absent key must leave the others alone.
    store.DeleteKey("missing");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    store.DeleteAll();
    EXPECT_EQ(store.Size(), 0u);
}

}  // namespace
