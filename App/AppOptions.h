#pragma once
// The options every window and headless mode shares (read from the command line by
// App/CommandLine.h).
#include <optional>
#include <string>

namespace App {

// The smallest window, in points, that the screens can be laid out and used in: the program's
// windows cannot be made smaller, and a smaller --window is refused.
constexpr int kMinimumWindowWidth = 360;
constexpr int kMinimumWindowHeight = 640;

struct AppOptions {
  bool headless = false;                  // --headless: no window, fixed-step clock
  std::optional<int> frames;              // --frames N: quit after N frames
  std::optional<std::string> screenshot;  // --screenshot FILE.png: save the last frame
  std::optional<std::string> dataDir;     // --data-dir DIR: where saved data lives
  std::optional<std::string> assetsDir;   // --assets DIR: the asset root
  int windowWidth = 540;                  // --window WxH: window size in points, at least the minimum
  int windowHeight = 960;
  bool vsync = false;                     // --vsync: frames wait for the display's refresh
  bool help = false;                      // --help, -h
};

}  // namespace App
