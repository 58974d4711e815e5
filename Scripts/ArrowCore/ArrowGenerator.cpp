/*
 * Fills a board with lines in two passes and reports the result. RunGeneration first works through
 * the configured lengths, longest first, then keeps adding lines until too many attempts fail in a
 * row or the attempt limit is reached. The growth object it is given places the lines; this code
 * decides what to ask for and counts the answers. GenerateLines wraps that run with a tally
 * cleared before and printed after. CheckGeneratorSettings is separate: the run does not call it,
 * so unchecked settings go straight into the loops.
 */
#include "ArrowCore/ArrowGenerator.h"

#include <algorithm>
#include <cstdio>

#include "ArrowCore/BoardLimits.h"
#include "Engine/core/Log.h"

namespace ArrowCore {
namespace {

using Engine::Log;
using std::to_string;

}  // namespace

int32_t ArrowLengthTally::TotalLines() const {
  int32_t total = 0;
  for (auto& [length, count] : _stats) total += count;
  return total;
}

int64_t ArrowLengthTally::TotalCells() const {
  int64_t cells = 0;
  // The cast comes before the multiplication, so the product is formed in 64 bits: 100000 times
  // 50000 is 5000000000, which a 32-bit integer cannot hold.
  for (auto& [length, count] : _stats) cells += static_cast<int64_t>(length) * count;
  return cells;
}

void PrintArrowLengthStats(const ArrowLengthStats& stats, int32_t width, int32_t height, int64_t blockedCells) {
  int64_t lines = 0, cells = 0;
  for (auto& [length, count] : stats) {
    lines += count;
    cells += static_cast<int64_t>(length) * count;
  }
  Log::Info("========== 箭头长度统计 ==========");
  for (auto& [length, count] : stats) Log::Info("  长度 " + to_string(length) + ": " + to_string(count) + " 个箭头");
  Log::Info("----------------------------------");
  const int64_t available = static_cast<int64_t>(width) * height - blockedCells;
  Log::Info("  总计: " + to_string(lines) + " 个箭头");
  Log::Info("  占用格子: " + to_string(cells) + " 个");
  Log::Info("  可用空间: " + to_string(available) + " 个格子");
  // A board with no free cell gives 0 instead of a division by zero. As an example, 10 by 10 with
  // 20 blocked cells leaves 80, and 60 covered cells make 75.0%.
  const double rate = available < 1 ? 0.0 : static_cast<double>(cells) / static_cast<double>(available) * 100.0;
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", rate);
  Log::Info(std::string("  填充率: ") + text + "%");
  Log::Info("==================================");
}

// Same sums as the printed report, but no fill rate, since no board size is given here.
std::string ArrowLengthStatsText(const ArrowLengthStats& stats) {
  int64_t lines = 0, cells = 0;
  std::string text;
  for (auto& [length, count] : stats) {
    text += "长度" + to_string(length) + ": " + to_string(count) + "个\n";
    lines += count;
    cells += static_cast<int64_t>(length) * count;
  }
  text += "---\n";
  text += "总计: " + to_string(lines) + "个箭头\n";
  text += "占用: " + to_string(cells) + "格\n";
  return text;
}

GenerateSummary GenerateLines(LineGrowth& growth, const std::optional<std::vector<LengthConfig>>& lengthConfigs, int32_t maxLineLength,
                              ArrowLengthTally& tally, const BoolGrid* blocked) {
  // The tally is not passed to the run, so the printed figures cover what gets recorded in it
  // between these two calls; without clearing, they would include earlier runs.
  tally.Clear();
  GenerateSummary summary = RunGeneration(growth, lengthConfigs, maxLineLength);
  tally.PrintArrowStats(growth.Width(), growth.Height(), blocked);
  return summary;
}

GenerateSummary RunGeneration(LineGrowth& growth, const std::optional<std::vector<LengthConfig>>& lengthConfigs, int32_t maxLineLength) {
  GenerateSummary summary;
  Log::Info("========== 开始生成箭头 ==========");
  Log::Info("配置数量: " + to_string(lengthConfigs ? lengthConfigs->size() : 0));

  if (lengthConfigs && !lengthConfigs->empty()) {
    // Longest first; rows of equal length keep their list order.
    std::vector<LengthConfig> rows = *lengthConfigs;
    // The sort works on a copy, so the caller's list keeps its order.
    std::stable_sort(rows.begin(), rows.end(), [](const LengthConfig& a, const LengthConfig& b) { return a.length > b.length; });
    for (const LengthConfig& row : rows) {
      Log::Info("[配置] 长度=" + to_string(row.length) + ", 数量=" + to_string(row.count) + ", 最少转折=" + to_string(row.minTurns) +
                ", 每段≤" + to_string(row.maxSegmentLength));
      int32_t successes = 0;
      // Each wanted line gets one attempt here and a failure is not repeated, so a row can end
      // with fewer lines than its count.
      for (int32_t i = 0; i < row.count; ++i)
        if (growth.GenerateLineWithLength(row.length, row.minTurns, row.maxSegmentLength)) ++successes;
      Log::Info("[结果] 长度 " + to_string(row.length) + ": 成功 " + to_string(successes) + "/" + to_string(row.count));
      // The two lists grow together and share an index, in sorted order: rows of length 5, 9, 5
      // are reported as 9, 5, 5.
      summary.configuredRows.push_back(row);
      summary.configuredSuccesses.push_back(successes);
    }
  }

  Log::Info("========== 开始动态填充 ==========");
  int32_t target = maxLineLength;
  int32_t failures = 0;
  int32_t attempts = 0;
  int32_t added = 0;
  while (true) {
    if (failures >= FillFailureLimit) break;
    // Equality is enough because attempts starts at 0, rises by one per pass and is tested on each
    // pass.
    if (attempts == FillAttemptLimit) {
      Log::Warning("达到最大尝试次数50000，停止填充");
      break;
    }
    // Each further 50 failures in a row shorten the target by 2, but not below 2: from 10 it goes
    // to 8, then to 6 at 100 if the failure limit allows. The first test keeps a streak of 0, also
    // divisible by 50, from lowering it.
    if (failures >= 1 && failures % 50 == 0) {
      target = std::max(target - 2, 2);
      Log::Info("[调整策略] 降低最大长度到 " + to_string(target));
    }
    ++attempts;
    if (growth.GenerateNewLine(target)) {
      ++added;
      if (added % 10 == 0) Log::Info("已填充 " + to_string(added) + " 个箭头... (尝试: " + to_string(attempts) + ")");
      // Success ends the streak but does not raise the target again, so later lines stay within
      // the shortened length.
      failures = 0;
    } else {
      ++failures;
    }
  }
  Log::Info("✓ 填充完成！额外箭头: " + to_string(added) + " 个");
  summary.filled = added;
  summary.fillAttempts = attempts;
  return summary;
}

// Returns an empty string when the settings pass, otherwise the first problem found.
std::string CheckGeneratorSettings(const std::optional<std::vector<LengthConfig>>& lengthConfigs, int32_t maxLineLength) {
  // Tested before the rows because the fill uses this length even when there are none.
  if (maxLineLength < 2) return "maxLineLength is " + to_string(maxLineLength) + "; it must be at least 2";
  if (!lengthConfigs) return {};
  for (size_t i = 0; i < lengthConfigs->size(); ++i) {
    const LengthConfig& row = (*lengthConfigs)[i];
    // Rows are numbered from 1 in the message, so index 0 reads as row 1.
    const std::string where = "row " + to_string(i + 1) + " (length " + to_string(row.length) + ")";
    if (row.length < 2) return where + ": length must be at least 2, a line needs two cells";
    if (row.maxSegmentLength < 1) return where + ": maxSegmentLength is " + to_string(row.maxSegmentLength) + "; it must be at least 1";
    if (row.count < 0) return where + ": count is " + to_string(row.count) + "; it must not be negative";
    // This cap also bounds the number of attempts that RunGeneration makes for one row.
    if (row.count > BoardLimits::MaxArrows)
      return where + ": count is " + to_string(row.count) + "; no board holds more than " + to_string(BoardLimits::MaxArrows) + " lines";
    if (row.minTurns < 0) return where + ": minTurns is " + to_string(row.minTurns) + "; it must not be negative";
  }
  return {};
}

}  // namespace ArrowCore
