// The browser build reads floating-point text with FromCharsByStrtod (its standard library has no
// floating-point std::from_chars): on every kind of input it must answer as std::from_chars does.
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "Engine/core/CharConv.h"

namespace {

TEST(FromCharsTest, StrtodReadingAnswersAsTheStandardOne) {
  const char* inputs[] = {"0",    "1.5",   "-2.25", ".5",      "3.",    "1e3",    "1e-3", "12abc",  "",
                          " 1",   "+1",    "-",     "abc",     "0x1p3", "1e39",   "-1e39", "1e-50", "0.1",
                          "inf",  "-inf",  "nan",   "1.5.2",   "7e",    "123456789.125", "-0"};
  for (const char* input : inputs) {
    SCOPED_TRACE(std::string("\"") + input + "\"");
    const std::string text = input;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    float expected = -99.f, got = -99.f;
    auto want = std::from_chars(first, last, expected);
    auto have = Engine::FromCharsByStrtod(first, last, got);
    EXPECT_EQ(have.ec, want.ec);
    EXPECT_EQ(have.ptr - first, want.ptr - first);
    if (want.ec == std::errc() && expected == expected) EXPECT_EQ(got, expected);
  }
}

}  // namespace
