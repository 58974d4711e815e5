// unspool-levels generate: one level file from the generator.
#include <iostream>

#include "ArrowCore/ArrowGeneratorBoard.h"
#include "ArrowCore/ArrowGeneratorPack.h"
#include "ArrowCore/BoardLimits.h"
#include "LevelsTool.h"

namespace LevelsTool {

// Returns 2 for bad arguments and 1 when the config, the generation or the writing fails. A board
// that lacks some of the requested lines also counts as a failure and is not written.
int Generate(Args& args) {
  // The size range is checked with the generator's own rule below, so any integer is read here.
  auto width = args.Int("width", INT32_MIN, INT32_MAX, true);
  auto height = args.Int("height", INT32_MIN, INT32_MAX, true);
  // The upper bound matches uint32_t, so the cast before generation loses nothing.
  auto seed = args.Int("seed", 0, UINT32_MAX, true);
  auto config = args.Value("config");
  auto out = args.Value("out");
  // Width, height and seed are required, so a missing or malformed one is recorded here and the
  // function returns before they are dereferenced.
  std::string problems = args.Problems();
  if (problems.empty() && !args.Words().empty()) problems = "unexpected argument \"" + args.Words()[0] + "\"";
  if (!problems.empty()) {
    std::cerr << "unspool-levels generate: " << problems << "\n";
    return 2;
  }

  ArrowCore::GeneratorSettings settings;
  settings.width = static_cast<int32_t>(*width);
  settings.height = static_cast<int32_t>(*height);
  if (config) {
    // 1 << 20 is 1,048,576 bytes, the "1 MB" of the message.
    auto text = ReadFile(*config, 1 << 20);
    if (!text) {
      std::cerr << "unspool-levels generate: cannot read " << *config << " (missing, not a file, or over 1 MB)\n";
      return 1;
    }
    auto parsed = ArrowCore::ParseGeneratorConfig(*text);
    if (!parsed.error.empty()) {
      std::cerr << "unspool-levels generate: " << *config << ": " << parsed.error << "\n";
      return 1;
    }
    // The config's length list replaces the default one, while the maximum line length changes
    // only if the config gives it.
    settings.lengthConfigs = parsed.lengthConfigs;
    if (parsed.maxLineLength) settings.maxLineLength = *parsed.maxLineLength;
  }

  ArrowCore::GeneratedBoard board = ArrowCore::GenerateBoardFromSeed(settings, static_cast<uint32_t>(*seed));
  if (!board.level) {
    std::cerr << "unspool-levels generate: cannot generate: " << board.error << "\n";
    return 1;
  }
  // The shortfalls are printed before the function decides to stop, so the user sees the full
  // list, and also the message below if no line fitted at all.
  for (const std::string& s : board.shortfalls)
    std::cerr << "unspool-levels generate: the board has no room for every requested line: " << s << "\n";
  if (board.level->Arrows.empty()) {
    std::cerr << "unspool-levels generate: no line fits on a " << settings.width << " x " << settings.height << " board\n";
    return 1;
  }
  // This comes after the empty-board check so that an empty board gets its own message first.
  if (!board.shortfalls.empty()) return 1;

  const std::string text = ArrowCore::LevelPack::FileText(*board.level);
  if (out) {
    std::string error;
    if (!WriteFileAtomically(*out, text, &error)) {
      std::cerr << "unspool-levels generate: " << error << "\n";
      return 1;
    }
    // This goes to standard error, as results do not belong there but on standard output, which
    // carries the level text when --out is absent.
    std::cerr << "wrote " << *out << ": " << settings.width << " x " << settings.height << ", " << board.level->Arrows.size()
              << " lines, " << board.tally.TotalCells() << " cells (seed " << *seed << ")\n";
  } else {
    std::cout << text;
  }
  return 0;
}

}  // namespace LevelsTool
