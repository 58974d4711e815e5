/*
 * Turns the command line into a SoakParse in one walk from left to right. Flags stand alone, an
 * option with a value takes the argument after it, and numbers go through one shared range check.
 * The first mistake ends the walk with its message in error, so the options are meant for use when
 * error is empty and help is false.
 */
#include "SoakOptions.h"

#include <charconv>
#include <string_view>

namespace Soak {
namespace {

// The whole text must be one decimal number: "12x" stops before the end and fails, as do an empty
// text, a leading space or a plus sign. out may hold a number outside the range when the result is
// false.
bool Number(std::string_view text, long long min, long long max, long long& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= min && out <= max;
}

}  // namespace

std::string SoakUsage() {
  return "usage: unspool-soak --data-dir DIR [--from N] [--levels K] [--taps T] [--seed S]\n"
         "                    [--expect-saved N] [--assets DIR] [--log]\n"
         "Plays levels N to N+K-1 headless with T random taps in all (spread evenly), plus random drags, wheel zooms,\n"
         "pinches, keys and pause/resume, then moves on. One line per level with VmRSS/VmHWM in kB.\n"
         "--expect-saved fails the run (exit 3) when the store does not hold that saved level.\n";
}

SoakParse ParseSoakArgs(int argc, const char* const* argv) {
  SoakParse parse;
  SoakOptions& o = parse.options;
  bool haveDataDir = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      parse.help = true;
      return parse;
    }
    if (arg == "--log") {
      o.log = true;
      continue;
    }
    if (i + 1 >= argc) {
      parse.error = std::string(arg) + " needs a value";
      return parse;
    }
    std::string_view value = argv[++i];
    long long n = 0;
    auto number = [&](long long min, long long max) {
      if (Number(value, min, max, n)) return true;
      parse.error = std::string(arg) + " needs a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                    ", not \"" + std::string(value) + "\"";
      return false;
    };
    if (arg == "--data-dir") {
      o.dataDir = value;
      // An empty directory counts as none given. A repeated option overwrites the earlier value,
      // so the flag follows the last one.
      haveDataDir = !value.empty();
    } else if (arg == "--assets") {
      o.assetsDir = value;
    } else if (arg == "--from") {
      if (!number(1, 1000000)) return parse;
      o.from = static_cast<int>(n);
    } else if (arg == "--levels") {
      if (!number(1, 10000)) return parse;
      o.levels = static_cast<int>(n);
    } else if (arg == "--taps") {
      if (!number(0, 100000000)) return parse;
      o.taps = n;
    } else if (arg == "--seed") {
      // The upper bound is 2^32 - 1, so the cast to a 32-bit unsigned keeps every accepted seed.
      if (!number(0, 4294967295LL)) return parse;
      o.seed = static_cast<unsigned>(n);
    } else if (arg == "--expect-saved") {
      if (!number(1, 1000000)) return parse;
      o.expectSaved = static_cast<int>(n);
    } else {
      parse.error = "unknown option " + std::string(arg);
      return parse;
    }
  }
  if (!haveDataDir) parse.error = "--data-dir DIR is required (the records carry over between processes)";
  return parse;
}

}  // namespace Soak
