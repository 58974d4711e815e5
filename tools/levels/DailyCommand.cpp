// unspool-levels daily: the daily board of one day, as the game makes it.
#include <iostream>

#include "ArrowCore/ArrowGeneratorPack.h"
#include "ArrowCore/DailyBoard.h"
#include "LevelsTool.h"

namespace LevelsTool {

// Returns 2 for bad arguments, 1 when the board cannot be made or written, and 0 on success.
int Daily(Args& args) {
  namespace DB = Game::Mgr::DailyBoard;
  auto date = args.Value("date");
  auto out = args.Value("out");
  // Problems also lists options nobody asked for, so it must come after the Value calls. The
  // checks that follow run only while no problem is known, so the first one found is the one
  // reported.
  std::string problems = args.Problems();
  if (problems.empty() && !date) problems = "--date is required";
  if (problems.empty() && !args.Words().empty()) problems = "unexpected argument \"" + args.Words()[0] + "\"";
  std::optional<DB::Day> day = date ? DB::ParseDay(*date) : std::nullopt;
  // A missing --date was reported above, so `date` holds a value whenever this message is built.
  if (problems.empty() && !day)
    problems = "--date needs a day of the form YYYY-MM-DD from " + std::to_string(DB::FirstYear) + " to " +
               std::to_string(DB::LastYear) + ", not \"" + *date + "\"";
  if (!problems.empty()) {
    std::cerr << "unspool-levels daily: " << problems << "\n";
    return 2;
  }

  // The result carries the attempt that succeeded; the day and that attempt together give the seed
  // reported below.
  ArrowCore::LevelPack::ProvenLevel made = DB::MakeBoard(*day);
  if (!made.board.level) {
    std::cerr << "unspool-levels daily: cannot make the board of " << *date << ": " << made.error << "\n";
    return 1;
  }
  const std::string text = ArrowCore::LevelPack::FileText(*made.board.level);
  if (out) {
    std::string error;
    if (!WriteFileAtomically(*out, text, &error)) {
      std::cerr << "unspool-levels daily: " << error << "\n";
      return 1;
    }
    // The summary goes to standard error, leaving standard output for the board text alone.
    std::cerr << "wrote " << *out << ": the daily board of " << *date << ", " << made.board.level->XSize << " x "
              << made.board.level->YSize << ", " << made.board.level->Arrows.size() << " lines (seed "
              << DB::SeedForDay(*day, made.attempt) << ", attempt " << made.attempt << ")\n";
  } else {
    std::cout << text;
  }
  return 0;
}

}  // namespace LevelsTool
