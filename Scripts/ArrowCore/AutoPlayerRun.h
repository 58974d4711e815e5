#pragma once
// Levels played by the automatic player without a window, on the fixed-step clock: the same board
// scene, lines, level play and automatic player as the game, with a scratch store for the saved
// records so a run never touches the player's own progress. `unspool --headless --autoplay`, the
// level tool's proof and the tests all play through this.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ArrowCore/LevelData.h"

namespace ArrowCore {

struct AutoPlayLevelResult {
  int level = 0;
  bool won = false;
  int lines = 0;       // lines on the board at its start
  int taps = 0;        // lines the player tapped
  int collisions = 0;  // tapped lines seen colliding
  int heartsLost = 0;
  long long frames = 0;  // from the level's start to its outcome
  std::string note;      // why it was lost, when it was
  // "level N: win|lose taps=T collisions=C frames=F"
  std::string Line() const;
};

struct AutoPlaySessionOptions {
  std::filesystem::path assetRoot;  // empty: the default asset root
  std::filesystem::path dataDir;    // empty: a scratch folder, removed at the end
  bool log = false;                 // the automatic player's messages
  int hearts = 0;                   // hearts per level; 0: PlayRules::DefaultHearts
};

class AutoPlaySession {
public:
  explicit AutoPlaySession(const AutoPlaySessionOptions& options = {});
  ~AutoPlaySession();
  AutoPlaySession(const AutoPlaySession&) = delete;
  AutoPlaySession& operator=(const AutoPlaySession&) = delete;

  // Plays `level` as level number `number`, from its start to a win, a lost game, or the time
  // limit (a board where nothing can leave is lost at the limit). The automatic player starts
  // afresh with the level, so the result does not depend on what was played before.
  AutoPlayLevelResult PlayRecord(const LevelData& level, int number);
  // Plays levels `from` to `to` from the asset catalogue: the first is started, each following one
  // is the one level play starts by itself one second after a win; after a lost level the next is
  // started anew. `each` hears every result as it comes.
  std::vector<AutoPlayLevelResult> PlayLevels(int from, int to, const std::function<void(const AutoPlayLevelResult&)>& each = {});

  // Frames a level may take: a minute, plus eight seconds a line.
  static long long FrameLimit(int lines) { return 60LL * (60 + 8LL * lines); }

  struct State;

private:
  std::unique_ptr<State> _state;
};

}  // namespace ArrowCore
