// The soak in small: scripts/soak.sh over the built unspool-soak for a few levels in two
// processes, the same seed giving the same run, and the script failing on what it must catch.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "generator/ProcessSupport.h"

namespace {

namespace fs = std::filesystem;

using GeneratorTest::Quote;
using GeneratorTest::ReadAll;
using Scratch = GeneratorTest::ScratchDir;

// What a finished command left behind. The status stays -1 when there was no normal exit to take a
// code from.
struct Outcome {
  int status = -1;
  std::string out, err;
};

// Joins the arguments into one shell command, sends both output streams to files in a scratch
// directory, and reads them back while that directory is still in scope.
Outcome RunCommand(const std::vector<std::string>& argv) {
  Scratch scratch;
  std::string command;
  // Each argument is quoted by itself, so a path with spaces or an empty value reaches the program
  // as one argument.
  for (const auto& a : argv) command += (command.empty() ? "" : " ") + Quote(a);
  command += " >" + Quote((scratch.path() / "out").string()) + " 2>" + Quote((scratch.path() / "err").string());
  int raw = std::system(command.c_str());
  Outcome run;
  // std::system returns a wait status, not an exit code, so the code has to be unpacked, and only
  // when the shell exited normally.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadAll(scratch.path() / "out");
  run.err = ReadAll(scratch.path() / "err");
  return run;
}

const std::string kScript = std::string(UNSPOOL_SOURCE_DIR) + "/scripts/soak.sh";

std::string SoakProgram() {
  // A missing program is recorded as a failure but the path is still returned, since a fatal
  // assertion cannot be used in a function that returns a value.
  fs::path program = fs::path(UNSPOOL_TEST_BINARY_DIR) / "unspool-soak";
  if (!fs::exists(program)) ADD_FAILURE() << program << " is not built; build the target unspool-soak before the tests";
  return program.string();
}

// The per-level lines without the memory figures, which differ from run to run.
std::string LevelLinesWithoutMemory(const std::string& out) {
  // Turns "level 1: taps=5 rss_kb=1000 hwm_kb=1000" into "level 1: taps=5". Static, so the pattern
  // is compiled once.
  static const std::regex memory(" rss_kb=[0-9]+ hwm_kb=[0-9]+");
  std::string lines, line;
  std::istringstream in(out);
  while (std::getline(in, line))
    if (line.rfind("level ", 0) == 0) lines += std::regex_replace(line, memory, "") + "\n";
  return lines;
}

TEST(SoakRun, ThreeLevelsInTwoProcessesPass) {
  Outcome run = RunCommand({kScript, "--soak", SoakProgram(), "--levels", "3", "--per-process", "2", "--taps", "2000", "--seed", "7",
                        "--rss-growth", "50"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  // The taps are shared out by levels: two of three levels take 1333 of the 2000, and the last
  // level takes the remaining 667.
  EXPECT_NE(run.out.find("process 1: levels 1-2 taps=1333"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("process 2: levels 3-3 taps=667"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("soak: levels=3 processes=2 taps=2000 "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("soak: passed"), std::string::npos) << run.out;
}

TEST(SoakRun, SameSeedPlaysTheSameRunAndAnotherSeedDoesNot) {
  auto play = [](const std::string& seed) {
    // A new data directory for each play, so that no saved level carries over and the seed is the
    // only thing that differs.
    Scratch data;
    Outcome run = RunCommand({SoakProgram(), "--data-dir", data.path().string(), "--levels", "2", "--taps", "400", "--seed", seed});
    EXPECT_EQ(run.status, 0) << run.err;
    return LevelLinesWithoutMemory(run.out);
  };
  std::string first = play("11");
  // Makes sure that the second level was reached, since two runs without level lines would compare
  // as equal.
  ASSERT_NE(first.find("level 2: "), std::string::npos) << first;
  EXPECT_EQ(play("11"), first);
  EXPECT_NE(play("12"), first);
}

TEST(SoakRun, ProgramRefusesBadStartsWithItsExitCodes) {
  Scratch data;
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"--levels", "1"}, 64, "--data-dir DIR is required"},
      {{"--data-dir", data.path().string(), "--taps", "many"}, 64, "--taps needs a whole number"},
      // A fresh store holds level 1, not the level a process before would have left.
      {{"--data-dir", data.path().string(), "--from", "4", "--expect-saved", "4", "--taps", "10"}, 3, "holds saved level 1, expected 4"},
  };
  for (const Case& c : cases) {
    // The program goes first and the case's own arguments follow it.
    std::vector<std::string> argv{SoakProgram()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    Outcome run = RunCommand(argv);
    EXPECT_EQ(run.status, c.status) << c.message << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

// soak.sh over stand-in programs that misbehave the way a broken build would.
TEST(SoakRun, ScriptFailsOnCrashSanitizerReportAndMissingLevels) {
  struct Case {
    const char* name;
    std::string body;  // the stand-in's shell script
    std::string message;
  };
  // A well-formed level line, so the sanitizer cases cannot fail merely for reporting no levels.
  const std::string goodLevel = "echo 'level 1: playing wins=0 taps=10 rss_kb=1000 hwm_kb=1000'";
  const std::vector<Case> cases = {
      {"crash", "echo boom >&2; exit 134", "exited with 134"},
      {"sanitizer", goodLevel + "; echo 'Foo.cpp:3:5: runtime error: signed integer overflow' >&2", "sanitizer report"},
      {"leak", goodLevel + "; echo '==1==ERROR: LeakSanitizer: detected memory leaks' >&2", "sanitizer report"},
      {"no levels", "echo 'soak: start'", "reported 0 levels, expected 1"},
      {"memory grows", "echo 'level 1: taps=5 rss_kb=1000 hwm_kb=1000'; echo 'level 2: taps=5 rss_kb=2000 hwm_kb=2000'",
       "resident memory grew more than 25%"},
  };
  for (const Case& c : cases) {
    Scratch scratch;
    fs::path program = scratch.path() / "stand-in";
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk and no longer open for writing when it is run.
    std::ofstream(program) << "#!/bin/sh\n" << c.body << "\n";
    // A newly written file is not executable, so the permission has to be added before the script
    // can start it.
    fs::permissions(program, fs::perms::owner_all);
    // Growth needs two levels to compare: 1000 to 2000 is a rise of 100%, well over the limit of
    // 25% named in the message.
    const std::string levels = std::string(c.name) == "memory grows" ? "2" : "1";
    // No --rss-growth is passed, so the memory case is judged by the script's default limit.
    Outcome run = RunCommand({kScript, "--soak", program.string(), "--levels", levels, "--taps", "10", "--keep-logs",
                          (scratch.path() / "logs").string()});
    EXPECT_NE(run.status, 0) << c.name;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ": " << run.err;
  }
}

}  // namespace
