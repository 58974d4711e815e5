#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "Engine/core/Clock.h"
#include "Engine/core/Math.h"
#include "Engine/core/MainThreadQueue.h"
#include "Engine/core/Random.h"

using namespace Engine;

TEST(RandomTest, SameSeedSameSequenceAndKnownFirstDraws) {
  Random::InitState(0);
  std::vector<int> a;
  for (int i = 0; i < 8; ++i) a.push_back(Random::Range(0, 1000));
  Random::InitState(0);
  std::vector<int> b;
  for (int i = 0; i < 8; ++i) b.push_back(Random::Range(0, 1000));
  EXPECT_EQ(a, b);
  // Pinned values: a change to the generator or the range mapping changes every generated level.
  Random::InitState(12345);
  uint32_t raw[3] = {Random::NextUInt(), Random::NextUInt(), Random::NextUInt()};
  EXPECT_EQ(raw[0], 518667457u);
  EXPECT_EQ(raw[1], 440444462u);
  EXPECT_EQ(raw[2], 4232892992u);
}

// A thread's own source draws the same sequence for the same seed and leaves the process-wide
// source exactly where it was, whatever the other thread does meanwhile.
TEST(RandomTest, AThreadsOwnSourceNeitherReadsNorDisturbsTheProcessSource) {
  auto sequence = [] {
    std::vector<uint32_t> v;
    for (int i = 0; i < 6; ++i) v.push_back(Random::NextUInt());
    v.push_back(static_cast<uint32_t>(Random::Range(0, 1000)));
    v.push_back(static_cast<uint32_t>(Random::value() * 1e6f));
    return v;
  };
  Random::InitState(12345);
  const std::vector<uint32_t> expected = sequence();

  Random::InitState(99);
  const Random::State before = Random::GetState();
  std::vector<uint32_t> onThread;
  std::thread worker([&] {
    RandomSource own(12345);
    Random::UseOnThisThread use(own);
    onThread = sequence();
    Random::InitState(7);  // reseeds its own source only
  });
  worker.join();
  EXPECT_EQ(onThread, expected);
  EXPECT_EQ(Random::GetState(), before);

  // On the calling thread too, and the previous source comes back when the scope ends.
  RandomSource own(12345);
  {
    Random::UseOnThisThread use(own);
    EXPECT_EQ(sequence(), expected);
  }
  EXPECT_EQ(Random::GetState(), before);
  EXPECT_NE(own.GetState(), RandomSource(12345).GetState()) << "the own source moved on";
}

TEST(RandomTest, RangesStayInBounds) {
  Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 20000; ++i) {
    int v = Random::Range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    seen.insert(v);
    float f = Random::value();
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  // The full int range must not overflow.
  for (int i = 0; i < 100; ++i) Random::Range(INT32_MIN, INT32_MAX);
}

TEST(DateTimeTest, Iso8601RoundTripAndRejects) {
  DateTime t{2026, 2, 28, 23, 59, 7};
  EXPECT_EQ(t.ToIso8601(), "2026-02-28T23:59:07");
  DateTime back;
  ASSERT_TRUE(DateTime::TryParseIso8601(t.ToIso8601(), &back));
  EXPECT_EQ(back, t);
  EXPECT_EQ(t.AddSeconds(60).ToIso8601(), "2026-03-01T00:00:07");
  for (const char* bad : {"", "2026-02-30T00:00:00", "2026-13-01T00:00:00", "2026-01-01 00:00:00",
                          "12/30/2026 10:00:00 AM", "2026-01-01T24:00:00", "2026-01-01T00:00:0x"}) {
    EXPECT_FALSE(DateTime::TryParseIso8601(bad, &back)) << bad;
  }
}

TEST(ColorTest, HexParsing) {
  auto c = Color::FromHex("#D8E4FE");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->ToHex(), "#D8E4FE");
  EXPECT_FLOAT_EQ(c->a, 1.0f);
  for (const char* bad : {"D8E4FE", "#D8E4F", "#GG0000", ""}) EXPECT_FALSE(Color::FromHex(bad)) << bad;
}

TEST(MainThreadQueueTest, WorkPostedDuringADrainWaitsForTheNextDrain) {
  MainThreadQueue q;
  std::vector<int> order;
  q.Post([&] {
    order.push_back(1);
    q.Post([&] { order.push_back(2); });
  });
  EXPECT_EQ(q.Drain(), 1u);
  EXPECT_EQ(order, (std::vector<int>{1}));
  EXPECT_EQ(q.Drain(), 1u);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}
