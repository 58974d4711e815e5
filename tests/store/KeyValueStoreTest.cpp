// Values in, values out: types, absent keys, deletes, overwrites, and the process-wide store.
#include "Engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <limits>
#include <variant>

#include "Engine/core/Log.h"
#include "StoreTestSupport.h"

namespace {
using Engine::KeyValueStore;
using Engine::StoreType;
using StoreTest::TempDir;
using Value = std::variant<int32_t, float, std::string>;

// Picks the setter from the type held in the variant and passes on its result, so one table can
// drive all three types.
bool Set(KeyValueStore& store, const std::string& key, const Value& value) {
  return std::visit(
      [&](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, int32_t>) return store.SetInt(key, v);
        else if constexpr (std::is_same_v<V, float>) return store.SetFloat(key, v);
        else return store.SetString(key, v);
      },
      value);
}

// Reads the key through the getter of the expected value's type.
std::optional<Value> Get(const KeyValueStore& store, const std::string& key, const Value& like) {
  // Stays empty when the getter finds nothing, which covers an absent key as well as one of
  // another type.
  std::optional<Value> out;
  // The case numbers follow the order of the alternatives in Value: int32_t, float, string.
  // Reordering them there means changing this switch too.
  switch (like.index()) {
    case 0: if (auto v = store.GetInt(key)) out.emplace(std::in_place_index<0>, *v); break;
    case 1: if (auto v = store.GetFloat(key)) out.emplace(std::in_place_index<1>, *v); break;
    default: if (auto v = store.GetString(key)) out.emplace(std::in_place_index<2>, *v); break;
  }
  return out;
}

struct RoundTripCase {
  const char* key;
  Value value;
};

// Keys must be distinct, because all rows are written before the first is read back and a repeated
// key would overwrite an earlier row.
const RoundTripCase kRoundTrips[] = {
    {"int.zero", int32_t{0}},
    {"int.negative", int32_t{-42}},
    {"int.min", std::numeric_limits<int32_t>::min()},
    {"int.max", std::numeric_limits<int32_t>::max()},
    {"float.half", 0.5f},
    {"float.tenth", 0.1f},  // not exact in binary: must come back as the same float
    {"float.negative", -1234.5678f},
    {"float.tiny", std::numeric_limits<float>::denorm_min()},
    {"string.empty", std::string()},
    {"string.json", std::string(R"({"level":7,"sfx":true})")},
    {"string.quotes", std::string("it's \"quoted\"'); DROP TABLE kv; --")},
    {"string.utf8", std::string("\xe4\xb8\xad\xe6\x96\x87 caf\xc3\xa9")},
    {"string.nul", std::string("a\0b", 3)},
    {"", std::string("empty key")},
    {"key with spaces ' and quotes", int32_t{7}},
};

class KeyValueStoreTest : public ::testing::Test {
protected:
  // Declared before the store, so the directory exists when the store opens and is destroyed only
  // after the store has closed.
  TempDir dir;
  std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(dir.path());
};

TEST_F(KeyValueStoreTest, EveryTypeRoundTripsInTheSameRunAndAfterReopen) {
  ASSERT_TRUE(store->IsPersistent());
  for (const auto& c : kRoundTrips) EXPECT_TRUE(Set(*store, c.key, c.value)) << c.key;
  // Pass 0 reads from the store that did the writing, pass 1 from one newly opened on the same
  // directory.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& c : kRoundTrips) {
      auto got = Get(*store, c.key, c.value);
      ASSERT_TRUE(got.has_value()) << c.key << " pass " << pass;
      EXPECT_EQ(*got, c.value) << c.key << " pass " << pass;
      // The cast needs StoreType to number its types in the same order as the alternatives of
      // Value.
      EXPECT_EQ(store->TypeOf(c.key), static_cast<StoreType>(c.value.index())) << c.key;
    }
    // The new store is opened before the assignment closes the old one, so for a moment both have
    // the same directory open.
    store = KeyValueStore::Open(dir.path());
  }
}

TEST_F(KeyValueStoreTest, AbsentKeysAnswerNulloptForEveryGetter) {
  EXPECT_FALSE(store->Has("missing"));
  EXPECT_EQ(store->TypeOf("missing"), std::nullopt);
  EXPECT_EQ(store->GetInt("missing"), std::nullopt);
  EXPECT_EQ(store->GetFloat("missing"), std::nullopt);
  EXPECT_EQ(store->GetString("missing"), std::nullopt);
}

TEST_F(KeyValueStoreTest, GetterOfAnotherTypeAnswersNulloptAndKeyStaysIntact) {
  store->SetInt("n", 3);
  store->SetFloat("f", 3.0f);
  store->SetString("s", "3");
  EXPECT_TRUE(store->Has("n"));
  EXPECT_EQ(store->GetString("n"), std::nullopt);
  EXPECT_EQ(store->GetFloat("n"), std::nullopt);
  EXPECT_EQ(store->GetInt("f"), std::nullopt);
  EXPECT_EQ(store->GetInt("s"), std::nullopt);
  // The failed reads above must neither convert nor remove the stored integer.
  EXPECT_EQ(store->GetInt("n"), 3);
}

TEST_F(KeyValueStoreTest, OverwriteReplacesValueAndType) {
  store->SetInt("k", 1);
  store->SetInt("k", 2);
  EXPECT_EQ(store->GetInt("k"), 2);
  store->SetString("k", "two");
  EXPECT_EQ(store->TypeOf("k"), StoreType::String);
  // The old integer must not show through after the key has become text.
  EXPECT_EQ(store->GetInt("k"), std::nullopt);
  store = KeyValueStore::Open(dir.path());
  EXPECT_EQ(store->GetString("k"), "two");
}

TEST_F(KeyValueStoreTest, DeleteRemovesOnlyThatKeyAndLasts) {
  store->SetInt("gone", 1);
  store->SetInt("kept", 2);
  EXPECT_TRUE(store->Delete("gone"));
  EXPECT_FALSE(store->Has("gone"));
  EXPECT_TRUE(store->Delete("gone"));  // deleting an absent key is not an error
  store = KeyValueStore::Open(dir.path());
  EXPECT_FALSE(store->Has("gone"));
  EXPECT_EQ(store->GetInt("kept"), 2);
}

// The change count moves with every Set and Delete (a reader watching for changes relies on it) and
// stands still for reads and for a Save with nothing to retry.
TEST_F(KeyValueStoreTest, ChangeCountMovesWithEveryWriteAndOnlyThen) {
  // Later checks are relative to this value, so they do not depend on where the count begins.
  const uint64_t start = store->ChangeCount();
  store->SetInt("i", 1);
  store->SetFloat("f", 0.5f);
  store->SetString("s", "x");
  store->SetString("s", "x");  // the same value again is still a write
  store->Delete("i");
  store->Delete("never there");
  // Four sets and two deletes make six. The repeated value and the delete of an absent key count
  // like the others.
  EXPECT_EQ(store->ChangeCount(), start + 6);
  (void)store->GetString("s");
  (void)store->Has("f");
  EXPECT_TRUE(store->Save());
  EXPECT_EQ(store->ChangeCount(), start + 6);
}

TEST_F(KeyValueStoreTest, HealthyStoreSaveSucceedsWithNothingPending) {
  store->SetInt("a", 1);
  EXPECT_EQ(store->PendingCount(), 0u);
  EXPECT_TRUE(store->Save());
}

TEST_F(KeyValueStoreTest, OpenCreatesMissingDataDirectory) {
  // Neither a nor b exists yet, so Open has to create both levels.
  auto nested = dir.path() / "a" / "b";
  auto inner = KeyValueStore::Open(nested);
  EXPECT_TRUE(inner->IsPersistent());
  EXPECT_TRUE(inner->SetInt("x", 1));
  EXPECT_TRUE(std::filesystem::exists(nested / KeyValueStore::FileName));
}

TEST_F(KeyValueStoreTest, CurrentIsSetByOpenerAndClearedWhenThatStoreCloses) {
  // Passes a plain pointer: the fixture still owns the store and decides when it closes.
  KeyValueStore::SetCurrent(store.get());
  EXPECT_TRUE(KeyValueStore::HasCurrent());
  EXPECT_EQ(&KeyValueStore::Current(), store.get());
  KeyValueStore::Current().SetInt("via.current", 5);
  EXPECT_EQ(store->GetInt("via.current"), 5);
  // Closing has to clear the current store as well, or Current would go on referring to a
  // destroyed object.
  store.reset();
  EXPECT_FALSE(KeyValueStore::HasCurrent());
}

TEST(KeyValueStoreFallback, WithoutAnOpenStoreValuesLiveInMemoryAndSetsReportFailure) {
  Engine::LogCapture log;
  // The fallback can only be reached while no store is current, so a store left set by an earlier
  // test would stop this one here.
  ASSERT_FALSE(KeyValueStore::HasCurrent());
  KeyValueStore& memory = KeyValueStore::Current();
  EXPECT_FALSE(memory.IsPersistent());
  // False says that the value did not reach a file. It is still held and can be read back, as the
  // next line shows.
  EXPECT_FALSE(memory.SetInt("fallback.level", 4));
  EXPECT_EQ(memory.GetInt("fallback.level"), 4);
  EXPECT_FALSE(memory.Save());
  // Repeated calls must give the same fallback object, or values set through one call would be
  // missing in the next.
  EXPECT_EQ(&KeyValueStore::Current(), &memory);
  // No other test in this program reaches the fallback, so its one warning lands here.
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                           "KeyValueStore: no store is open; changes are kept in memory for this run"));
  EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
}

}  // namespace
