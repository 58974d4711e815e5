// The program's command line, run as a user runs it: which arguments each mode takes or refuses,
// with which message and exit code, and that --help and docs/command-line.md list the same options.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "generator/ProcessSupport.h"

namespace {

using GeneratorTest::ReadAll;
using GeneratorTest::RunProgram;
using GeneratorTest::ScratchDir;

// One run of the program and what it must end with. An empty `err` passes because searching for an
// empty string succeeds at position 0.
struct Case {
  std::vector<std::string> args;
  int status;
  std::string err;  // part of stderr; empty: nothing on stderr is checked
};

// Every run gets a scratch data folder, so nothing here touches a player's records.
GeneratorTest::ProcessResult RunWithData(const ScratchDir& dir, std::vector<std::string> args) {
  // The data folder goes in front, so the arguments of a case stay last on the command line. That
  // matters for a case such as a lone "--frames", which must find nothing after it to take as its
  // value.
  std::vector<std::string> withData = {"--data-dir", (dir.path() / "data").string()};
  withData.insert(withData.end(), args.begin(), args.end());
  return RunProgram("unspool", withData);
}

TEST(CommandLineTest, RefusesWhatNoModeTakes) {
  // Numbers must be whole and in range: "12x" is refused, not read as 12, and the range "4-2" is
  // refused for running backwards. A window of "100x100" is well formed but too small, while "big"
  // is no size, so the two get different messages. A bare "--" is an unknown option here, not the
  // usual end-of-options mark.
  const std::vector<Case> cases = {
      {{"--frames", "0"}, 2, "--frames needs a whole number of frames above 0, not \"0\""},
      {{"--frames", "12x"}, 2, "--frames needs a whole number of frames above 0, not \"12x\""},
      {{"--frames"}, 2, "--frames needs a value"},
      {{"--bogus"}, 2, "unknown option \"--bogus\""},
      {{"--headless", "--frames", "1", "stray"}, 2, "unknown option \"stray\""},
      {{"--headless", "--frames", "1", "--"}, 2, "unknown option \"--\""},
      {{"--headless=1", "--frames", "1"}, 2, "--headless takes no value"},
      {{"--headless"}, 2, "--headless needs --frames N"},
      {{"--headless", "--frames", "1", "--screenshot", "x.png"}, 2, "--screenshot needs a window; leave out --headless"},
      {{"--window", "100x100"}, 2, "--window 100x100 is too small: the window needs at least 360x640"},
      {{"--window", "big"}, 2, "--window needs a size like 540x960, not \"big\""},
      {{"--lang", "fr"}, 2, "--lang needs one of en, zh-Hans, zh-Hant, ja, ko, not \"fr\""},
      {{"--level", "0"}, 2, "--level needs a level number from 1, not \"0\""},
      {{"--theme", "3"}, 2, "--theme needs 1 (light) or 2 (dark), not \"3\""},
      {{"--screens", "--group", "c"}, 2, "--group must be a or b"},
      {{"--open", "PanelNowhere"}, 2, "--open: no screen called 'PanelNowhere'"},
      {{"--monkey", "--events", "0"}, 2, "--events must be a whole number from 1"},
      {{"--monkey", "--seed", "-1"}, 2, "--seed must be a whole number"},
      {{"--headless", "--autoplay", "--levels", "4-2"}, 2, "--levels needs a range A-B of level numbers from 1, not \"4-2\""},
      {{"--autoplay", "--level", "1"}, 2, "--autoplay runs without a window: add --headless"},
      {{"--headless", "--autoplay", "--levels", "1-2", "--level", "3"}, 2, "give either --level or --levels"},
      {{"--editor", "--headless", "--frames", "1"}, 2, "the editor needs the window"},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    auto run = RunWithData(dir, c.args);
    // Labels a failure with the first two arguments at most, for example "--frames 12x", since
    // many cases share their first one.
    std::string shown = c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : "");
    EXPECT_EQ(run.status, c.status) << shown << "\n" << run.err;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << shown << "\n" << run.err;
    EXPECT_NE(run.err.find("Usage: "), std::string::npos) << shown << ": the usage text follows the message";
  }
}

// An option of one mode given to another is refused, not left unread.
TEST(CommandLineTest, AnOptionOfAnotherModeIsRefused) {
  // The options here are known ones, so the message must name the mode that refuses them and not
  // call them unknown. The last two cases show that --log depends on the mode: the game takes it
  // without a value, the monkey only with a file name.
  const std::vector<Case> cases = {
      {{"--level", "3", "--lang", "en"}, 2, "--lang is not an option of level play"},
      {{"--level", "3", "--press-login"}, 2, "--press-login is not an option of level play"},
      {{"--monkey", "--headless"}, 2, "--headless is not an option of the monkey"},
      {{"--headless", "--autoplay", "--level", "1", "--frames", "5"}, 2, "--frames is not an option of automatic play"},
      {{"--headless", "--autoplay", "--level", "1", "--window", "720x1280"}, 2, "--window is not an option of automatic play"},
      {{"--editor", "--level", "2"}, 2, "--level is not an option of the level editor"},
      {{"--headless", "--frames", "1", "--events", "9"}, 2, "--events is not an option of the game"},
      {{"--headless", "--frames", "1", "--log", "file.txt"}, 2, "--log takes no value here"},
      {{"--monkey", "--log"}, 2, "--log needs a file name for the monkey"},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    auto run = RunWithData(dir, c.args);
    EXPECT_EQ(run.status, c.status) << c.err << "\n" << run.err;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
  }
}

// --help answers in every mode, before the mode runs anything.
TEST(CommandLineTest, HelpInEveryMode) {
  const std::vector<std::vector<std::string>> cases = {
      {"--help"}, {"-h"}, {"--monkey", "--help"}, {"--editor", "--help"}, {"--screens", "-h"},
      {"--headless", "--autoplay", "--help"}, {"--level", "2", "--help"},
  };
  ScratchDir dir;
  for (const auto& args : cases) {
    auto run = RunWithData(dir, args);
    EXPECT_EQ(run.status, 0) << args.front() << "\n" << run.err;
    // Help that was asked for goes to stdout with status 0, whereas the refusals above print the
    // usage text on stderr with status 2.
    EXPECT_TRUE(run.out.starts_with("Usage: ")) << args.front() << "\n" << run.out;
    // Looks for the same option whatever the mode, so the text must not be cut down to the options
    // of the mode given.
    EXPECT_NE(run.out.find("--editor-import KEY"), std::string::npos) << run.out;
  }
}

// Every mode takes --log: the game shows its log on stderr, as it always does. An option given
// twice takes its last value.
TEST(CommandLineTest, TheGameTakesLog) {
  ScratchDir dir;
  // With --frames given as 5 and then 2, the closing line must report 2 frames. That line is
  // looked for on stderr, where --log shows it.
  auto run = RunWithData(dir, {"--headless", "--frames", "5", "--frames", "2", "--log"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("Headless game finished after 2 frames"), std::string::npos) << run.err;
}

// The option section of docs/command-line.md is the program's own --help-markdown, and --help
// names every option of it.
TEST(CommandLineTest, TheDocumentListsTheOptionsOfTheProgram) {
  auto markdown = RunProgram("unspool", {"--help-markdown"});
  ASSERT_EQ(markdown.status, 0) << markdown.err;
  const std::string doc = ReadAll(std::filesystem::path(UNSPOOL_SOURCE_DIR) / "docs" / "command-line.md");
  // The marker includes its line break, so the compared text starts on the line after it. The end
  // marker has none in front, so the last line break before it belongs to the compared text and
  // must match the program's output.
  const std::string begin = "<!-- options: the output of build/unspool --help-markdown -->\n";
  const std::string end = "<!-- end of options -->";
  size_t from = doc.find(begin), to = doc.find(end);
  // Both markers must be found before the arithmetic below, where npos would wrap around and
  // select unrelated text.
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  // Cuts out what lies between the markers. The begin marker is 62 characters long, so with `from`
  // at 100 and `to` at 500 the text starts at 162 and runs for 500 - 100 - 62 = 338 characters.
  EXPECT_EQ(doc.substr(from + begin.size(), to - from - begin.size()), markdown.out)
      << "write docs/command-line.md's option section again from build/unspool --help-markdown";

  auto help = RunProgram("unspool", {"--help"});
  // Captures an option name right after a backtick and stops at the first character that is
  // neither a lower-case letter nor a hyphen, so "`--frames N`" yields "--frames".
  std::regex option("`(--[a-z-]+)");
  int names = 0;
  // The iterators point into markdown.out and refer to the regex, so both have to stay alive and
  // unchanged through the loop. `names` counts every match, repeated names included.
  for (auto it = std::sregex_iterator(markdown.out.begin(), markdown.out.end(), option); it != std::sregex_iterator(); ++it, ++names)
    EXPECT_NE(help.out.find((*it)[1].str()), std::string::npos) << (*it)[1].str() << " is missing from --help";
  // Keeps the loop from passing on nothing: if the markdown changed its form and the pattern no
  // longer matched, no name would be checked at all.
  EXPECT_GT(names, 25);
}

}  // namespace
