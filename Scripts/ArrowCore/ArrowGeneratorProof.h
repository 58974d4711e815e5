#pragma once
// The checks a level file must pass before it ships, short of playing it: it reads as a level
// (LevelData::FromJson, the same reader the game uses), every line has two points or more, no two
// lines share a cell, and no lines block each other in a cycle. Playing it with the automatic
// player is the last proof (AutoPlayerRun.h).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ArrowCore/BlockingGraph.h"
#include "ArrowCore/LevelData.h"

namespace ArrowCore {

// A chain of lines, each blocked by the next, whose last is blocked by the first; lines named by
// their place in the file, counted from 1. Empty when there is none.
std::vector<uint64_t> FindBlockingCycle(const std::vector<PlanLine>& lines);
// "#3 -> #7 -> #3": line 3 is blocked by line 7, which is blocked by line 3.
std::string DescribeCycle(const std::vector<uint64_t>& cycle);

struct StaticCheck {
  std::optional<LevelData> level;    // set when the text reads as a level
  std::vector<std::string> problems;  // empty when every check passed
  bool ok() const { return problems.empty(); }
};

// Runs the checks on a level text. Stops after the first problem of reading; the other checks
// each add at most one sentence.
StaticCheck CheckLevelText(std::string_view text);
// The same on a record already read.
std::vector<std::string> CheckLevelRecord(const LevelData& level);

// Follows the automatic player's plan for the board (BlockingGraph's order) one tap at a time,
// each line leaving before the next is tapped: none when every tap finds its way out free, else
// the sentence naming the first line that would collide. Pure computation on the level record, so
// it runs on any thread.
std::optional<std::string> PlanCollision(const LevelData& level);

}  // namespace ArrowCore
