// The smallest window: a window with a minimum cannot be made smaller, a smaller size asked for
// opens at the minimum, and the program's command line refuses a --window below its 360x640 with
// a message saying the smallest size.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Engine/platform/Window.h"
#include "board/BoardTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Engine::WindowOptions;

// The program's smallest window (App/AppOptions.h), the size its windows open with as a minimum.
constexpr int kMinimumWidth = 360;
constexpr int kMinimumHeight = 640;

TEST(WindowSizeTest, TheWindowNeverGetsSmallerThanItsMinimum) {
  struct Case {
    int width, height;  // asked for when opening
    int resizeWidth, resizeHeight;  // then a drag of the window's edge to this
  } cases[] = {
      {200, 300, 200, 300},
      {540, 960, 100, 100},
      {540, 960, 359, 900},
      {540, 960, 800, 639},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " then " + std::to_string(c.resizeWidth) + "x" +
                 std::to_string(c.resizeHeight));
    WindowOptions options;
    options.minimumWidth = kMinimumWidth;
    options.minimumHeight = kMinimumHeight;
    options.width = c.width;
    options.height = c.height;
    std::string error;
    auto window = Engine::Window::Open(options, &error);
    ASSERT_TRUE(window) << error;
    Engine::PixelSize opened = window->SizeInPoints();
    EXPECT_GE(opened.width, kMinimumWidth);
    EXPECT_GE(opened.height, kMinimumHeight);
    SDL_SetWindowSize(window->sdlWindow(), c.resizeWidth, c.resizeHeight);
    Engine::PixelSize resized = window->SizeInPoints();
    EXPECT_GE(resized.width, kMinimumWidth);
    EXPECT_GE(resized.height, kMinimumHeight);
    EXPECT_EQ(resized.width, std::max(c.resizeWidth, kMinimumWidth));
    EXPECT_EQ(resized.height, std::max(c.resizeHeight, kMinimumHeight));
  }
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(WindowSizeTest, ATooSmallWindowOnTheCommandLineIsRefusedWithTheSmallestSize) {
  struct Case {
    const char* size;
    int exitCode;
    bool tooSmall;
  } cases[] = {
      {"200x300", 2, true}, {"359x640", 2, true}, {"360x639", 2, true}, {"360x640", 0, false}, {"720x1280", 0, false},
  };
  BoardTest::TempRoot scratch;
  const fs::path program = fs::path(UNSPOOL_TEST_BINARY_DIR) / "unspool";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const fs::path log = scratch.path() / "out.txt";
    std::string command = "'" + program.string() + "' --headless --frames 1 --data-dir '" + (scratch.path() / "data").string() +
                          "' --window " + c.size + " > '" + log.string() + "' 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
    const std::string out = ReadAll(log);
    EXPECT_EQ(out.find(std::string("--window ") + c.size + " is too small: the window needs at least 360x640") != std::string::npos,
              c.tooSmall)
        << out.substr(0, 300);
  }
}

}  // namespace
