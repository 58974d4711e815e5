/*
 * Maps a level to a block and a character position, and reads or raises the best hearts stored
 * there. LevelBests finds or makes the block and passes on a 0-based index; LevelBestData turns
 * the character into a number and back, and saves only on an improvement. Even a plain read
 * creates the block object, which then stays in the map.
 */
#include "Core/Datas/LevelBestData.h"

#include <algorithm>

#include "Engine/core/Json.h"

namespace Game::Datas {

UNSPOOL_JSON_FIELDS(LevelBestBlock, hearts)

std::string WriteRecordJson(const LevelBestBlock& record) { return Engine::Json::Write(record); }

Core::Base::RecordParse ReadRecordJson(std::string_view text, LevelBestBlock& record) {
  auto result = Engine::Json::Read<LevelBestBlock>(text);
  record = result.value;
  return {result.parsed, std::move(result.wrongMembers)};
}

namespace {
constexpr char kNone = '-';
}

std::optional<int> LevelBestData::Best(int index) {
  const std::string& hearts = GetData().hearts;
  if (index < 0 || static_cast<size_t>(index) >= hearts.size()) return std::nullopt;
  const char c = hearts[static_cast<size_t>(index)];
  // A stored '0' falls outside the range as well, so it reads as no win.
  if (c < '1' || c > '0' + MaxHearts) return std::nullopt;
  return c - '0';
}

bool LevelBestData::Record(int index, int hearts) {
  if (index < 0 || index >= BlockSize || hearts < 1) return false;
  const int kept = std::min(hearts, MaxHearts);
  std::optional<int> best = Best(index);
  if (best && *best >= kept) return false;
  std::string& text = GetData().hearts;
  // A block cut short, or written by hand with other characters: what is not a best reads as none.
  if (text.size() > static_cast<size_t>(BlockSize)) text.resize(BlockSize);
  // Fills the gap with the no-win mark: text "3" with a win of 2 hearts at index 3 becomes "3--2".
  if (text.size() <= static_cast<size_t>(index)) text.resize(static_cast<size_t>(index) + 1, kNone);
  text[static_cast<size_t>(index)] = static_cast<char>('0' + kept);
  SaveData();
  return true;
}

LevelBestData* LevelBests::Block(int level) {
  if (level < 1) return nullptr;
  // Levels count from 1, so level 1000 is index 999 of block 0 and level 1001 is index 0 of block
  // 1.
  const int block = (level - 1) / LevelBestData::BlockSize;
  auto& slot = _blocks[block];
  if (!slot) slot = std::make_unique<LevelBestData>(block);
  return slot.get();
}

std::optional<int> LevelBests::Best(int level) {
  LevelBestData* block = Block(level);
  return block ? block->Best((level - 1) % LevelBestData::BlockSize) : std::nullopt;
}

bool LevelBests::RecordWin(int level, int hearts) {
  LevelBestData* block = Block(level);
  return block && block->Record((level - 1) % LevelBestData::BlockSize, hearts);
}

}  // namespace Game::Datas
