// The bounded map of recent entries: what it keeps and what it drops.
#include <gtest/gtest.h>

#include <string>

#include "Engine/core/RecentMap.h"

using Engine::RecentMap;

TEST(RecentMapTest, KeepsWhatWasUsedLatelyAndDropsTheRest) {
  RecentMap<std::string, int> map(2);
  map.Put("a", 1);
  map.Put("b", 2);
  map.Put("c", 3);  // the recent half was full: a and b become the older half
  ASSERT_NE(map.Find("a"), nullptr);  // found in the older half, moved to the recent one
  EXPECT_EQ(*map.Find("a"), 1);
  map.Put("d", 4);  // c and a become the older half; b, not used since, goes
  EXPECT_EQ(map.Find("b"), nullptr);
  for (auto [key, value] : {std::pair{"a", 1}, {"c", 3}, {"d", 4}}) {
    ASSERT_NE(map.Find(key), nullptr) << key;
    EXPECT_EQ(*map.Find(key), value) << key;
  }
  map.Put("d", 5);  // a new value replaces the kept one
  EXPECT_EQ(*map.Find("d"), 5);
  EXPECT_LE(map.size(), 4u);
  map.clear();
  EXPECT_EQ(map.Find("d"), nullptr);
  EXPECT_EQ(map.size(), 0u);
}
