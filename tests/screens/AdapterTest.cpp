// Screen adaptation (which side a canvas follows, backgrounds spanning the width) and the small
// helpers of IUtils and DictionaryExtensions.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>

#include "Core/Utils/BgAdapter.h"
#include "Core/Utils/CanvasScreenAdapter.h"
#include "Core/Utils/IUtils.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/render/Screen.h"
#include "Engine/ui/Canvas.h"
#include "Engine/ui/RectTransform.h"
#include "Extensions/DictionaryExtensions.h"

namespace {

using Core::Utils::IUtils;

// Gives each adapter test its own runtime and a builder for canvas objects. A test sets the static
// screen size, builds its objects, ticks the runtime so that the components act on them, then
// reads the results. The screen size and the size remembered by IUtils are shared by the whole
// process, so the fixture puts both back after each test.
class AdapterTest : public ::testing::Test {
protected:
  void SetUp() override { runtime = std::make_unique<Engine::Runtime>(); }
  void TearDown() override {
    // These two values are static and outlive the runtime. Without the resets a later test would
    // start from this one's sizes, and the test that expects 750 x 1334 before any scaler has been
    // measured would depend on test order.
    runtime.reset();
    Engine::Screen::SetSize(Engine::Screen::kDefaultSize);
    IUtils::_screenSize = {750, 1334};
  }
  // The match value goes from 0 (width decides the scale) to 1 (height decides). The returned
  // pointer is usable only while the fixture's runtime lives and the object has not been
  // destroyed.
  Engine::SceneObject* CanvasObject(float match = 0) {
    Engine::SceneObject* o = runtime->CreateObject("Canvas");
    o->AddComponent<Engine::RectTransform>();
    o->AddComponent<Engine::CanvasScaler>()->matchWidthOrHeight = match;
    o->AddComponent<Engine::Canvas>();
    return o;
  }
  std::unique_ptr<Engine::Runtime> runtime;
};

// The dividing line is the design's proportion, 750 / 1334 = 0.562. A screen of exactly that shape
// counts as narrow, at any size: 1500 x 2668 fits the width just as 750 x 1334 does.
TEST_F(AdapterTest, NarrowScreensFollowTheWidthAndOthersTheHeight) {
  struct Case {
    Engine::PixelSize screen;
    bool fitsWidth;
  };
  const Case cases[] = {
      {{1080, 2400}, true},   // 0.45
      {{750, 1334}, true},    // the design's own proportions
      {{1500, 2668}, true},
      {{1536, 2048}, false},  // 0.75
      {{2400, 1080}, false},  // landscape
      {{1000, 1000}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height));
    Engine::Screen::SetSize(c.screen);
    // Captured anew for each case, so a message logged for an earlier screen cannot satisfy or
    // spoil the check below.
    Engine::LogCapture log;
    // Starts halfway, so that an end value of 0 or 1 can only come from the adapter.
    Engine::SceneObject* o = CanvasObject(0.5f);
    auto* adapter = o->AddComponent<Core::Utils::CanvasScreenAdapter>();
    runtime->Tick();
    EXPECT_EQ(adapter->isFitWidth, c.fitsWidth);
    EXPECT_EQ(adapter->isFitHeight, !c.fitsWidth);
    EXPECT_FLOAT_EQ(o->GetComponent<Engine::CanvasScaler>()->matchWidthOrHeight, c.fitsWidth ? 0 : 1);
    EXPECT_EQ(log.Contains(Engine::LogLevel::Info, "适配模式: 适配高度 (FitHeight)"), !c.fitsWidth);
    runtime->Destroy(o);
  }
}

// A window resized or turned while the game runs is laid out as if it had started at its new size.
TEST_F(AdapterTest, AResizedWindowIsAdaptedAgain) {
  struct Case {
    Engine::PixelSize from, to;
  };
  // The last two cases stay on the same side before and after, so only the canvas size can reveal
  // a missed update: fitting the width, the height must grow from 1334 to 2400 / 1.44 = 1666.67.
  const Case cases[] = {
      {{540, 960}, {1280, 720}},   // turned to landscape
      {{1280, 720}, {540, 960}},   // and back
      {{750, 1334}, {1080, 2400}},  // a taller phone shape
      {{900, 700}, {1600, 700}},   // a wider landscape window
  };
  auto adapted = [&](Engine::PixelSize screen) {
    Engine::Screen::SetSize(screen);
    Engine::SceneObject* o = CanvasObject();
    o->AddComponent<Core::Utils::CanvasScreenAdapter>();
    runtime->Tick();
    return o;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from.width) + "x" + std::to_string(c.from.height) + " to " + std::to_string(c.to.width) +
                 "x" + std::to_string(c.to.height));
    Engine::SceneObject* fresh = adapted(c.to);
    Engine::SceneObject* resized = adapted(c.from);
    // The new size takes effect on the canvas during the following tick, so the comparison has to
    // come after it.
    Engine::Screen::SetSize(c.to);
    runtime->Tick();
    auto* a = resized->GetComponent<Core::Utils::CanvasScreenAdapter>();
    auto* b = fresh->GetComponent<Core::Utils::CanvasScreenAdapter>();
    EXPECT_EQ(a->isFitWidth, b->isFitWidth);
    EXPECT_EQ(a->isFitHeight, b->isFitHeight);
    Engine::Vector2 got = resized->GetComponent<Engine::Canvas>()->CanvasSize();
    Engine::Vector2 want = fresh->GetComponent<Engine::Canvas>()->CanvasSize();
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    runtime->Destroy(fresh);
    runtime->Destroy(resized);
  }
}

TEST_F(AdapterTest, WithoutCanvasOrScalerTheAdapterOnlyComplains) {
  Engine::LogCapture log;
  Engine::SceneObject* o = runtime->CreateObject("Plain");
  auto* adapter = o->AddComponent<Core::Utils::CanvasScreenAdapter>();
  runtime->Tick();
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "CanvasScreenAdapter: 缺少Canvas或CanvasScaler组件!"));
  // Neither flag may be set here, whereas a working adapter sets exactly one.
  EXPECT_FALSE(adapter->isFitWidth || adapter->isFitHeight);
}

// The scale is (width / 750)^(1 - match) x (height / 1334)^match, and the logical size is the
// screen divided by it. For 1080 x 2400 at match 0 that is 1080 / 750 = 1.44, giving 750 x
// 1666.67. No adapter is attached, so the match given stays as it is.
TEST_F(AdapterTest, TheLogicalSizeComesFromTheScalersRule) {
  struct Case {
    Engine::PixelSize screen;
    float match;
    Engine::Vector2 size;
  };
  const Case cases[] = {
      {{1080, 2400}, 0, {750, 1666.6667f}},
      {{1080, 2400}, 1, {1080 * 1334 / 2400.0f, 1334}},
      {{1536, 2048}, 1, {1000.5f, 1334}},
      {{750, 1334}, 0.5f, {750, 1334}},
      // s = (1500/750)^0.5 × (1334/1334)^0.5 = √2
      {{1500, 1334}, 0.5f, {1500 / std::sqrt(2.0f), 1334 / std::sqrt(2.0f)}},
  };
  for (const Case& c : cases) {
    Engine::Screen::SetSize(c.screen);
    Engine::Vector2 size = IUtils::GetScreen(CanvasObject(c.match));
    EXPECT_NEAR(size.x, c.size.x, 0.01f);
    EXPECT_NEAR(size.y, c.size.y, 0.01f);
  }
}

TEST_F(AdapterTest, GetScreenWithoutAScalerKeepsTheLastSize) {
  Engine::LogCapture log;
  EXPECT_EQ(IUtils::GetScreen(runtime->CreateObject("Plain")), (Engine::Vector2{750, 1334}));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "CanvasScaler component not found on the object"));
  Engine::Screen::SetSize({1080, 2400});
  // Called only for its side effect: it replaces the remembered size, which the null object on the
  // next line then gets back.
  IUtils::GetScreen(CanvasObject(0));
  EXPECT_NEAR(IUtils::GetScreen(nullptr).y, 1666.667f, 0.01f);
}

TEST_F(AdapterTest, BackgroundsSpanTheWidthKeepingTheirProportions) {
  Engine::Screen::SetSize({1080, 2400});
  Engine::SceneObject* canvas = CanvasObject(0);
  struct Case {
    Core::Utils::AdapterType type;
    Engine::Vector3 scale;
  };
  // Equal x and y keep the picture's proportions. The second kind expects a hundred times the
  // first kind's scale on all three axes, z included.
  for (Case c : {Case{Core::Utils::AdapterType::Image, {1.5625f, 1.5625f, 1}},
                 Case{Core::Utils::AdapterType::DragonBones, {156.25f, 156.25f, 100}}}) {
    Engine::SceneObject* bg = runtime->CreateObject("Bg", canvas);
    bg->AddComponent<Engine::RectTransform>();
    auto* adapter = bg->AddComponent<Core::Utils::BgAdapter>();
    adapter->canvas = canvas;
    adapter->type = c.type;
    runtime->Tick();
    EXPECT_NEAR(bg->localScale.x, c.scale.x, 1e-3f);
    EXPECT_NEAR(bg->localScale.y, c.scale.y, 1e-3f);
    EXPECT_NEAR(bg->localScale.z, c.scale.z, 1e-3f);
  }
}

TEST(IUtilsTest, NumberListsFromText) {
  EXPECT_EQ(IUtils::strToNumArr("1.5,2,-3", ","), (std::vector<float>{1.5f, 2, -3}));
  EXPECT_EQ(IUtils::strToNumArr("4 | 5", "|"), (std::vector<float>{4, 5}));
  EXPECT_EQ(IUtils::strToNumArrInt("10;;20;;-30", ";;"), (std::vector<int>{10, 20, -30}));
  EXPECT_EQ(IUtils::strToNumArrInt("7", ","), (std::vector<int>{7}));
  // An empty item is an error wherever it stands, so empty text throws instead of giving an empty
  // list. The last entry is a valid number but exceeds the 2147483647 a 32-bit int can hold.
  for (const char* bad : {"1,,2", "1,x", "", "1,2,", "3000000000"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(IUtils::strToNumArrInt(bad, ","), std::invalid_argument);
  }
  // Common float parsers accept "nan" as a number, so it needs its own check.
  EXPECT_THROW(IUtils::strToNumArr("1,nan", ","), std::invalid_argument);
}

TEST(IUtilsTest, SmallComparisons) {
  EXPECT_EQ(IUtils::GetAgeStr(-1), "?");
  EXPECT_EQ(IUtils::GetAgeStr(0), "0");
  EXPECT_EQ(IUtils::GetAgeStr(42), "42");
  // The two checks bracket the tolerance: a difference of 0.009 still counts as equal, 0.011 does
  // not.
  EXPECT_TRUE(IUtils::CompareFloatNum(1.0f, 1.009f));
  EXPECT_FALSE(IUtils::CompareFloatNum(1.0f, 1.011f));
  EXPECT_FALSE(IUtils::IsIPad());
  struct Case {
    Engine::PixelSize screen;
    bool ipad;
  };
  // A 3:4 screen counts in either orientation, while a nearly square one does not.
  for (Case c : {Case{{1536, 2048}, true}, Case{{2048, 1536}, true}, Case{{1080, 1920}, false}, Case{{1000, 1001}, false}}) {
    Engine::Screen::SetSize(c.screen);
    EXPECT_EQ(IUtils::IsScreenAspectRatioIPad(), c.ipad) << c.screen.width << "x" << c.screen.height;
  }
  // This test has no fixture to restore the static screen size for it.
  Engine::Screen::SetSize(Engine::Screen::kDefaultSize);
}

TEST(IUtilsTest, APositionInAnotherObjectsSpace) {
  Engine::Runtime runtime;
  Engine::SceneObject* a = runtime.CreateObject("A");
  a->localPosition = {10, 20, 0};
  a->localScale = {2, 2, 1};
  a->localRotation = 90;
  Engine::SceneObject* current = runtime.CreateObject("Current", a);
  Engine::SceneObject* target = runtime.CreateObject("Target");
  // The z of 5 must not affect the two-dimensional result.
  target->localPosition = {10, 24, 5};
  // (0, 4) from A's origin, turned back by 90° is (4, 0), halved: (2, 0).
  Engine::Vector2 p = IUtils::ConvertAnchoredPosition(current, target);
  EXPECT_NEAR(p.x, 2, 1e-4f);
  EXPECT_NEAR(p.y, 0, 1e-4f);
}

// The threshold key itself is removed too, and the return value is the number of entries removed:
// 1, 3 and 5 go, 7 stays.
TEST(DictionaryExtensionsTest, RemovesEveryKeyUpToTheThreshold) {
  std::map<int, std::string> m{{1, "a"}, {3, "b"}, {5, "c"}, {7, "d"}};
  int threshold = 5;
  EXPECT_EQ(Extensions::DictionaryExtensions::RemoveKeysLessThanOrEqual(&m, &threshold), 3);
  EXPECT_EQ(m, (std::map<int, std::string>{{7, "d"}}));
  threshold = 0;
  EXPECT_EQ(Extensions::DictionaryExtensions::RemoveKeysLessThanOrEqual(&m, &threshold), 0);
  try {
    // The template arguments are spelled out because they cannot be deduced from a bare nullptr.
    // The try block, unlike EXPECT_THROW, lets the message be compared, which must name the
    // argument that was null.
    Extensions::DictionaryExtensions::RemoveKeysLessThanOrEqual<int, std::string, std::less<int>>(nullptr, &threshold);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "dictionary");
  }
  try {
    Extensions::DictionaryExtensions::RemoveKeysLessThanOrEqual<int, std::string, std::less<int>>(&m, nullptr);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "maxKeyToRemove");
  }
}

}  // namespace
