#pragma once
// The hearts left at the best win of each level, for the level map. Kept apart from the user
// record, in blocks of 1000 levels: block b (levels 1000 b + 1 ... 1000 b + 1000) is stored as
// JSON under "LevelBest.<b>", {"hearts":"3-2..."}, one character per level of the block in level
// order: '1' ... '9' the hearts left at the best win, '-' no win recorded (the text ends after the
// last level of the block that has one). A block is written only when a win in it raises its best,
// so a player who never wins stores nothing, and one write never grows past about a kilobyte
// however far the levels go.
//
// Records from before this one existed have no blocks: every level reads as "no win recorded".
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Core/Base/BaseData.h"

namespace Game::Datas {

struct LevelBestBlock {
  std::string hearts;
  bool operator==(const LevelBestBlock&) const = default;
};

std::string WriteRecordJson(const LevelBestBlock& record);
Core::Base::RecordParse ReadRecordJson(std::string_view text, LevelBestBlock& record);

// One stored block.
class LevelBestData : public Core::Base::BaseData<LevelBestBlock> {
public:
  static constexpr const char* KeyPrefix = "LevelBest.";
  static constexpr int BlockSize = 1000;
  static constexpr int MaxHearts = 9;  // one character per level

  explicit LevelBestData(int block) : _block(block) {}
  std::string ZSaveKey() const override { return KeyPrefix + std::to_string(_block); }
  void ZSaveKey(const std::string&) override {}
  LevelBestBlock CreateData() override { return {}; }

  // The best hearts of the block's `index`-th level (0-based); none when no win is recorded or
  // the character there is not one this record writes.
  std::optional<int> Best(int index);
  // Keeps `hearts` (clamped to 1 ... MaxHearts) when it beats the best so far; saves then.
  // Whether it did.
  bool Record(int index, int hearts);

private:
  int _block;
};

// Every block, loaded when first asked for. Levels from 1 up; anything else has no record.
class LevelBests {
public:
  std::optional<int> Best(int level);
  // A win of `level` with `hearts` left: kept when it beats the best so far (or is the first).
  bool RecordWin(int level, int hearts);

private:
  LevelBestData* Block(int level);
  std::map<int, std::unique_ptr<LevelBestData>> _blocks;
};

}  // namespace Game::Datas
