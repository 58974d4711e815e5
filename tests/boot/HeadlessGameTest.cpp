// The game without a window on the fixed clock, as a script or a check runs it: each frame waits
// for the files asked for, so the boot reaches the main scene every time and two runs are the
// same run, however busy the machine is.
#include <gtest/gtest.h>

#include "generator/ProcessSupport.h"

namespace {

using GeneratorTest::RunProgram;
using GeneratorTest::ScratchDir;

TEST(HeadlessGameTest, TheBootReachesTheMainSceneAndRunsTheSameEveryTime) {
  std::vector<std::string> logs;
  for (int run = 0; run < 3; ++run) {
    ScratchDir data;
    auto game = RunProgram("unspool", {"--headless", "--frames", "900", "--data-dir", data.path().string(), "--lang", "en"});
    ASSERT_EQ(game.status, 0) << game.err;
    EXPECT_NE(game.err.find("Headless game finished after 900 frames in scene Main"), std::string::npos) << game.err;
    EXPECT_EQ(game.err.find("[error]"), std::string::npos) << game.err;
    // The lines of the game itself, without the sound library's own complaints, the data folder
    // (a new one each run), the start-up time in real seconds and the A/B group (each new data
    // folder draws its own from the system's entropy).
    std::string lines;
    for (size_t at = 0; at < game.err.size();) {
      size_t end = game.err.find('\n', at);
      if (end == std::string::npos) end = game.err.size();
      const std::string line = game.err.substr(at, end - at);
      const bool own = line.rfind("[", 0) == 0 && line.find("ALSA") == std::string::npos;
      const bool varies = line.rfind("[info] Saved data: ", 0) == 0 || line.find("randomInt") != std::string::npos ||
                          line == "[info] userA" || line == "[info] userB";
      if (own && !varies) lines += line.substr(0, line.find("ready ")) + "\n";
      at = end + 1;
    }
    logs.push_back(lines);
  }
  EXPECT_EQ(logs[0], logs[1]);
  EXPECT_EQ(logs[0], logs[2]);
}

}  // namespace
