#pragma once
// The hint: one line that can leave the board right now, shown by making it pulse until it is
// tapped (LineHint). It never taps: the player still has to.
//
// A line can leave now when it is active, not already tapped, and no other active, untapped line
// lies in the way of its head (BlockingGraph::GetBlockingArrows, the relation the automatic
// player plans with). Among those the pick is the one that stands in the way of the most other
// lines, so the hint also opens up the board; ties go to the earliest in the list. The same board
// always gives the same pick.
#include <optional>
#include <string>
#include <vector>

#include "ArrowCore/BlockingGraph.h"

namespace ArrowCore {

class ArrowGameManager;
class LineController;

// Text id of the toast shown when no line can leave ("No line can leave right now").
inline constexpr int NoHintTextId = 73;

// The toast text for NoHintTextId in the loaded language; English when the table lacks it.
std::string NoHintText();

// Indices into `lines` of every line that can leave now, the hint's pick first: most lines stood
// in the way of first, ties in list order.
std::vector<size_t> RankFreeLines(const std::vector<PlanLine>& lines, float pathCheckStep = 0.1f);

// Index into `lines` of the hinted line (the first of RankFreeLines); none when no line can leave.
std::optional<size_t> PickHintLine(const std::vector<PlanLine>& lines, float pathCheckStep = 0.1f);

// The same over the lines in play.
std::vector<LineController*> RankFreeLines(const std::vector<LineController*>& lines);
LineController* PickHintLine(const std::vector<LineController*>& lines);

// Picks a line of `game` and starts (or restarts) its pulse. False, and nothing pulses, when no
// line can leave: the caller shows the NoHintTextId toast. Lines already pulsing stop first, so
// only one line is ever hinted.
bool ShowHint(ArrowGameManager& game);

}  // namespace ArrowCore
