#include "App/AutoPlayMode.h"
#include "App/WholeNumber.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "App/AppOptions.h"
#include "App/PlayArgs.h"
#include "ArrowCore/AutoPlayerRun.h"
#include "ArrowCore/LevelData.h"
#include "Engine/core/Log.h"

namespace App {
namespace {

constexpr uintmax_t MaxLevelFileBytes = 16u << 20;

struct Range {
  int from = 1;
  int to = 1;
};

bool ParseRange(std::string_view text, Range& out) {
  size_t dash = text.find('-');
  if (dash == std::string_view::npos) return false;
  auto number = [](std::string_view t, int& v) { return ParseWhole(t, v) && v >= 1; };
  return number(text.substr(0, dash), out.from) && number(text.substr(dash + 1), out.to) && out.from <= out.to;
}

int UsageError(const std::string& program, const std::string& message) {
  std::cerr << program << ": " << message << "\n" << AutoPlayUsageText();
  return 2;
}

}  // namespace

bool WantsAutoPlay(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--autoplay") return true;
  return false;
}

std::string AutoPlayUsageText() {
  return "Automatic play:\n"
         "  --headless --autoplay --level N       play level N with the automatic player\n"
         "  --headless --autoplay --levels A-B    play levels A to B (each next level starts by itself after a win)\n"
         "  --headless --autoplay --level-file F  play the level file F (as level N with --level)\n"
         "  --log                                 show the log (the automatic player's messages too)\n"
         "  Prints \"level N: win|lose taps=T collisions=C frames=F\" per level and \"N passed, M failed\";\n"
         "  exits 0 only when every level was won. Saved records stay in a scratch folder unless\n"
         "  --data-dir is given. In the window the key A switches the automatic player on and off.\n";
}

int RunAutoPlay(int argc, const char* const* argv) {
  const std::string program = argc > 0 ? argv[0] : "unspool";
  // Our own options come out first; the play options and the shared ones keep their parsers.
  bool headless = false, log = false;
  std::optional<Range> range;
  std::vector<std::string> kept;
  if (argc > 0) kept.emplace_back(argv[0]);
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--autoplay") continue;
    if (arg == "--headless") {
      headless = true;
    } else if (arg == "--log") {
      log = true;
    } else if (arg == "--levels" || arg.starts_with("--levels=")) {
      std::string_view value;
      if (arg == "--levels") {
        if (i + 1 >= argc) return UsageError(program, "--levels needs a range A-B");
        value = argv[++i];
      } else {
        value = arg.substr(9);
      }
      Range r;
      if (!ParseRange(value, r)) return UsageError(program, "--levels needs a range A-B of level numbers from 1, not \"" + std::string(value) + "\"");
      range = r;
    } else {
      kept.emplace_back(arg);
    }
  }
  std::vector<const char*> keptArgs;
  for (const auto& k : kept) keptArgs.push_back(k.c_str());
  PlayArgs play = ExtractPlayArgs(static_cast<int>(keptArgs.size()), keptArgs.data());
  if (!play.ok()) return UsageError(program, play.error);
  std::vector<const char*> rest;
  for (const auto& r : play.rest) rest.push_back(r.c_str());
  ParseOutcome parsed = ParseCommandLine(static_cast<int>(rest.size()), rest.data());
  if (!parsed.ok()) return UsageError(program, parsed.error);
  const AppOptions& options = parsed.options;
  if (!headless)
    return UsageError(program, "--autoplay runs without a window: add --headless (in the window the key A switches the automatic player on)");
  if (play.taps) return UsageError(program, "--taps and --autoplay cannot be used together");
  if (range && play.levelFile) return UsageError(program, "--levels plays levels of the asset root; it cannot be used with --level-file");
  if (range && play.level) return UsageError(program, "give either --level or --levels");

  std::optional<ArrowCore::LevelData> record;
  if (play.levelFile) {
    std::error_code ec;
    std::filesystem::path path = *play.levelFile;
    if (!std::filesystem::is_regular_file(path, ec)) {
      std::cerr << *play.levelFile << ": cannot be read\n";
      return 2;
    }
    if (std::filesystem::file_size(path, ec) > MaxLevelFileBytes) {
      std::cerr << *play.levelFile << ": larger than 16 MB, not a level file\n";
      return 2;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ArrowCore::LevelParse parse = ArrowCore::LevelData::FromJson(text);
    if (!parse) {
      std::cerr << *play.levelFile << ": " << parse.error << "\n";
      return 2;
    }
    record = std::move(parse.level);
  }

  Engine::Log::SetConsoleEnabled(log);
  ArrowCore::AutoPlaySessionOptions sessionOptions;
  if (options.assetsDir) sessionOptions.assetRoot = *options.assetsDir;
  if (options.dataDir) sessionOptions.dataDir = *options.dataDir;
  sessionOptions.log = log;
  int passed = 0, failed = 0;
  auto report = [&](const ArrowCore::AutoPlayLevelResult& result) {
    (result.won ? passed : failed)++;
    std::cout << result.Line() << "\n" << std::flush;
    if (!result.note.empty()) std::cerr << "level " << result.level << ": " << result.note << "\n";
  };
  {
    ArrowCore::AutoPlaySession session(sessionOptions);
    if (record) {
      report(session.PlayRecord(*record, play.Level()));
    } else {
      Range r = range.value_or(Range{play.Level(), play.Level()});
      session.PlayLevels(r.from, r.to, report);
    }
  }
  std::cout << passed << " passed, " << failed << " failed\n";
  return failed == 0 ? 0 : 1;
}

}  // namespace App
