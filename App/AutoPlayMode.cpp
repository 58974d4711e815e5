/*
 * Plays one level record or a range of levels with the automatic player and turns the outcomes
 * into an exit code. A level file is checked and parsed in full before the session exists, so a
 * bad one returns 2 with nothing played. The session hands each result to the report lambda, which
 * prints it and keeps the counts the summary and exit code are made from.
 */
#include "App/AutoPlayMode.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "ArrowCore/AutoPlayerRun.h"
#include "ArrowCore/LevelData.h"
#include "Engine/core/Log.h"

namespace App {
namespace {

// 16 shifted left by 20 bits is 16777216 bytes; a file of exactly that size still passes.
constexpr uintmax_t MaxLevelFileBytes = 16u << 20;

}  // namespace

int RunAutoPlay(const CommandLine& line) {
  const AppOptions& options = line.app;
  const PlayArgs& play = line.play;
  const bool log = line.log;
  std::optional<ArrowCore::LevelData> record;
  if (play.levelFile) {
    std::error_code ec;
    std::filesystem::path path = *play.levelFile;
    // The error_code overloads report a failure through ec instead of throwing, so a missing path
    // or a folder ends here with code 2.
    if (!std::filesystem::is_regular_file(path, ec)) {
      std::cerr << *play.levelFile << ": cannot be read\n";
      return 2;
    }
    // When the size cannot be read, file_size returns the largest uintmax_t, so that case is
    // refused here too.
    if (std::filesystem::file_size(path, ec) > MaxLevelFileBytes) {
      std::cerr << *play.levelFile << ": larger than 16 MB, not a level file\n";
      return 2;
    }
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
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
    // Result lines go to stdout and are flushed one by one, so a reader of a pipe sees each level
    // as it ends; notes go to stderr.
    std::cout << result.Line() << "\n" << std::flush;
    if (!result.note.empty()) std::cerr << "level " << result.level << ": " << result.note << "\n";
  };
  {
    ArrowCore::AutoPlaySession session(sessionOptions);
    if (record) {
      report(session.PlayRecord(*record, play.Level()));
    } else {
      // Without --levels this is a range of one level: --level 7 plays from 7 to 7.
      LevelRange r = line.levels.value_or(LevelRange{play.Level(), play.Level()});
      session.PlayLevels(r.from, r.to, report);
    }
  }
  std::cout << passed << " passed, " << failed << " failed\n";
  return failed == 0 ? 0 : 1;
}

}  // namespace App
