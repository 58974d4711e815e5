// The static door to the store: what absent keys read as, and that writes land in the store.
#include "Core/Utils/ICacheUtils.h"

#include "RecordsFixture.h"

namespace {
using Core::Utils::ICacheUtils;

class CacheUtilsTest : public RecordsTest::RecordsFixture {};

TEST_F(CacheUtilsTest, AbsentKeysReadAsNullAndMinusOne) {
  EXPECT_EQ(ICacheUtils::GetData("missing"), std::nullopt);
  EXPECT_EQ(ICacheUtils::GetDataInt("missing"), -1);
  EXPECT_EQ(ICacheUtils::GetDataFloat("missing"), -1.0f);
}

TEST_F(CacheUtilsTest, WritesAreInTheStoreAndClearDeletes) {
  EXPECT_TRUE(ICacheUtils::SetData("LocalizationCache", "zh"));
  EXPECT_TRUE(ICacheUtils::SetData("count", 3));
  EXPECT_TRUE(ICacheUtils::SetData("ratio", 0.25f));
  OpenStore();  // a reopened store: the values are on disk, not only in memory
  EXPECT_EQ(ICacheUtils::GetData("LocalizationCache"), "zh");
  EXPECT_EQ(ICacheUtils::GetDataInt("count"), 3);
  EXPECT_EQ(ICacheUtils::GetDataFloat("ratio"), 0.25f);
  // A key of another type reads like an absent one.
  EXPECT_EQ(ICacheUtils::GetDataInt("LocalizationCache"), -1);
  EXPECT_EQ(ICacheUtils::GetData("count"), std::nullopt);

  EXPECT_TRUE(ICacheUtils::ClearData("count"));
  EXPECT_EQ(ICacheUtils::GetDataInt("count"), -1);
  EXPECT_FALSE(ICacheUtils::HasKey("count"));
}
}  // namespace
