/*
 * Reads argv from left to right into an AppOptions, then checks the options against each other.
 * Each turn of the loop splits one argument into a name and an optional inline value, and two
 * lambdas decide whether that option fetches a value or refuses one. A failure writes out.error
 * and ends the loop, so options read before it stay set in the result while later ones are not
 * looked at.
 */
#include "App/AppOptions.h"
#include "App/WholeNumber.h"

#include <string>
#include <string_view>
#include <vector>

namespace App {
namespace {

// Writes out only on success, so a refused text leaves the caller's number as it was. Zero and
// negative numbers are refused here, after ParseWhole has accepted the text.
bool ParseCount(std::string_view text, int& out) {
  int value = 0;
  if (!ParseWhole(text, value) || value <= 0) return false;
  out = value;
  return true;
}

bool ParseSize(std::string_view text, int& width, int& height) {
  size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  int w = 0, h = 0;
  // Both sides must be counts of at most 16384. The checks work on locals, so a bad height cannot
  // leave a new width behind: "540x0" changes neither.
  if (!ParseCount(text.substr(0, x), w) || !ParseCount(text.substr(x + 1), h) || w > 16384 || h > 16384) return false;
  width = w;
  height = h;
  return true;
}

}  // namespace

ParseOutcome ParseCommandLine(int argc, const char* const* argv) {
  ParseOutcome out;
  AppOptions& o = out.options;
  // Skips the program name in argv[0]. With argc 0 both ends are argv itself, which gives an empty
  // list.
  std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
  for (size_t i = 0; i < args.size() && out.ok(); ++i) {
    std::string_view arg = args[i];
    std::string_view name = arg;
    std::optional<std::string_view> inlineValue;  // --name=value
    // Splits at the first "=", so "--screenshot=a=b.png" keeps "a=b.png" as its value. A
    // single-dash argument is not split.
    if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    // The option's value: after "=", or the next argument.
    auto value = [&]() -> std::optional<std::string_view> {
      if (inlineValue) return inlineValue;
      // Moves the loop's own index, so the value is not read again as an option. The next argument
      // is taken whatever it looks like: in "--frames --headless" the second word becomes the
      // value and fails as a count.
      if (i + 1 < args.size()) return args[++i];
      out.error = std::string(name) + " needs a value";
      return std::nullopt;
    };
    auto noValue = [&] {
      if (inlineValue) out.error = std::string(name) + " takes no value";
      return !inlineValue;
    };

    if (name == "--help" || name == "-h") {
      if (noValue()) o.help = true;
    } else if (name == "--headless") {
      if (noValue()) o.headless = true;
    } else if (name == "--vsync") {
      if (noValue()) o.vsync = true;
    } else if (name == "--frames") {
      if (auto v = value()) {
        int n = 0;
        if (ParseCount(*v, n))
          o.frames = n;
        else
          out.error = "--frames needs a whole number of frames above 0, not \"" + std::string(*v) + "\"";
      }
    } else if (name == "--screenshot") {
      if (auto v = value()) {
        if (v->empty())
          out.error = "--screenshot needs a file name";
        else
          o.screenshot = std::string(*v);
      }
    } else if (name == "--data-dir") {
      if (auto v = value()) {
        if (v->empty())
          out.error = "--data-dir needs a folder";
        else
          o.dataDir = std::string(*v);
      }
    } else if (name == "--assets") {
      if (auto v = value()) {
        if (v->empty())
          out.error = "--assets needs a folder";
        else
          o.assetsDir = std::string(*v);
      }
    } else if (name == "--window") {
      if (auto v = value()) {
        // The size goes straight into the options, and the minimum is tested on what was stored.
        if (!ParseSize(*v, o.windowWidth, o.windowHeight))
          out.error = "--window needs a size like 540x960, not \"" + std::string(*v) + "\"";
        else if (o.windowWidth < kMinimumWindowWidth || o.windowHeight < kMinimumWindowHeight)
          out.error = "--window " + std::string(*v) + " is too small: the window needs at least " +
                      std::to_string(kMinimumWindowWidth) + "x" +
                      std::to_string(kMinimumWindowHeight);
      }
    } else {
      out.error = "unknown option \"" + std::string(arg) + "\"";
    }
  }
  // A request for help skips these checks, so "--headless --help" passes without --frames.
  if (out.ok() && !o.help) {
    if (o.headless && o.screenshot) out.error = "--screenshot needs a window; leave out --headless";
    else if (o.headless && !o.frames) out.error = "--headless needs --frames N (nothing ends a headless run yet)";
  }
  return out;
}

std::string UsageText(const std::string& program) {
  return "Usage: " + program + " [options]\n"
         "  (no options)          open the game window and play until it is closed\n"
         "  --headless            run without a window on the fixed-step clock (needs --frames)\n"
         "  --frames N            quit after N frames\n"
         "  --screenshot FILE     save the last frame as a PNG before quitting (window only)\n"
         "  --window WxH          window size in points (default 540x960, at least 360x640)\n"
         "  --vsync               frames wait for the display's refresh where the renderer can\n"
         "  --data-dir DIR        folder for saved data\n"
         "  --assets DIR          folder the assets are loaded from\n"
         "  -h, --help            show this text\n"
         "Exit codes: 0 done, 1 failed (window, screenshot), 2 bad command line.\n";
}

}  // namespace App
