// Collisions on shipped levels, pinned frame by frame: for a spread of small and large levels a
// seeded random tap log (heads and bodies, a few frames apart, so that lines collide, bounce,
// return and cost hearts) is replayed as the tap-log mode replays it. Every contact is recorded
// through LineController::contactProbe as "frame F: #A -> #B" (A the moving line, B the line it
// touched, both by their place in the level file), with the lines' log messages and the calls on
// the play services (the tap sound, the "Wrong" sound and the vibration at the end of a return, the
// defeat view) on their frames, followed by the replay's result line. The
// record must match tests/play/fixtures/collisions/level-N[-heartsH].txt, taken from the code as it was
// before the collision test used a cell map.
//
// UNSPOOL_WRITE_COLLISIONS=1 writes the records into those files instead of comparing them.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <tuple>

#include "PlayFixture.h"

namespace PlayTest {
namespace {

const int kLevels[] = {1, 2, 3, 7, 12, 20, 35, 60, 99, 150, 200, 260, 333, 420, 500, 610, 700, 801, 900, 999, 1000};

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Point {
  float x, y;
  bool operator<(const Point& o) const { return x != o.x ? x < o.x : y < o.y; }
};

// The taps: after the build (one line a frame), every 2 to 7 frames a tap on a random point of a
// random line of the level as it was built. The generator's raw output is used (no
// distribution), so the log is the same with every standard library.
std::string RandomTaps(const ArrowCore::LevelData& level, uint32_t seed, int count) {
  std::mt19937 rng(seed);
  std::ostringstream log;
  long long frame = static_cast<long long>(level.Arrows.size()) + 3;
  for (int k = 0; k < count; ++k) {
    frame += 2 + static_cast<long long>(rng() % 6);
    const ArrowCore::ArrowData& arrow = level.Arrows[rng() % level.Arrows.size()];
    const int32_t index = arrow.Indices[rng() % arrow.Indices.size()];
    Engine::Vector2 w = ArrowCore::GridToWorld(ArrowCore::IndexToPoint(index, level.XSize), level.XSize, level.YSize);
    log << frame << ' ' << w.x << ' ' << w.y << '\n';
  }
  return log.str();
}

// The play services' calls, each written into the record with its frame as it happens.
class StampedServices : public RecordingServices {
public:
  std::function<void(const std::string&)> stamp;
  void OpenDefeat(std::function<void()> r) override { stamp("call OpenDefeat"); RecordingServices::OpenDefeat(std::move(r)); }
  void OpenVictory(std::function<void()> n) override { stamp("call OpenVictory"); RecordingServices::OpenVictory(std::move(n)); }
  void PlayEffect(const std::string& name) override { stamp("call PlayEffect " + name); }
  void Vibrate() override { stamp("call Vibrate"); }
};

class CollisionRecord : public PlayFixture {
protected:
  void TearDown() override {
    LineController::contactProbe = nullptr;
    if (_sink >= 0) Engine::Log::RemoveSink(_sink);
    ArrowCore::SetPlayServices(nullptr);
    PlayFixture::TearDown();
  }
  int _sink = -1;
  StampedServices _stamped;

  // Plays `level` with its random taps and `hearts` hearts, and returns its record.
  std::string Record(int level, int hearts) {
    const std::string json = ReadText(BoardTest::SourceRoot() / "assets" / Game::Mgr::LevelMgr::GetLevelPath(level));
    auto parse = ArrowCore::LevelData::FromJson(json);
    EXPECT_TRUE(parse) << parse.error;
    if (!parse) return {};
    const ArrowCore::LevelData& data = *parse.level;
    std::map<Point, int> lineByHead;  // a line's first point at the build -> its place in the file
    for (size_t i = 0; i < data.Arrows.size(); ++i) {
      Engine::Vector2 w = ArrowCore::GridToWorld(ArrowCore::IndexToPoint(data.Arrows[i].Indices[0], data.XSize), data.XSize, data.YSize);
      lineByHead[{w.x, w.y}] = static_cast<int>(i) + 1;
    }
    auto name = [&](const LineController& line) {
      const auto& start = line.OriginalPoints().empty() || !line.isClicked ? line.points : line.OriginalPoints();
      if (start.empty()) return std::string("?");
      auto it = lineByHead.find({start[0].x, start[0].y});
      return it == lineByHead.end() ? std::string("?") : "#" + std::to_string(it->second);
    };
    std::ostringstream record;
    record << "level " << level << " hearts " << hearts << "\n";
    long long startFrame = 0;
    LineController::contactProbe = [&](const LineController& mover, const LineController& hit) {
      record << "frame " << rt.frameCount() - startFrame << ": " << name(mover) << " -> " << name(hit) << "\n";
    };
    auto stamp = [&](const std::string& what) { record << "frame " << rt.frameCount() - startFrame << ": " << what << "\n"; };
    _stamped.stamp = stamp;
    ArrowCore::SetPlayServices(&_stamped);
    // The lines' own messages (a tap on a line that is coming back, a return without a history);
    // the level store's loading of the next levels runs on its own time and is left out.
    _sink = Engine::Log::AddSink([stamp](const Engine::LogLine& line) {
      if (line.text.find("回退") != std::string::npos) stamp("log " + line.text);
    });
    const int taps = std::min<int>(60, 3 * static_cast<int>(data.Arrows.size()));
    const std::string log = RandomTaps(data, 1000u + static_cast<uint32_t>(level), taps);
    ArrowCore::BoardSceneOptions options;
    options.hearts = hearts;
    if (!scene.game) BuildScene(options);
    scene.game->heartsPerLevel = hearts;
    Start(json, level);
    startFrame = rt.frameCount();
    auto result = Replay(log);
    LineController::contactProbe = nullptr;
    Engine::Log::RemoveSink(_sink);
    _sink = -1;
    ArrowCore::SetPlayServices(&services);
    record << result.Line() << " frames=" << result.frames << "\n";
    return record.str();
  }
};

// The game's three hearts (as in the tap-log mode), and fifty, so that play goes on through many
// collisions: lines hitting returning lines, several lines bouncing at once.
const int kHearts[] = {3, 50};

std::filesystem::path PinnedPath(int level, int hearts) {
  return BoardTest::SourceRoot() / "tests/play/fixtures/collisions" /
         ("level-" + std::to_string(level) + (hearts == 3 ? "" : "-hearts" + std::to_string(hearts)) + ".txt");
}

class CollisionRecordLevels : public CollisionRecord, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(CollisionRecordLevels, RandomTapsCollideOnThePinnedFrames) {
  const auto [level, hearts] = GetParam();
  const std::string record = Record(level, hearts);
  const auto pinnedPath = PinnedPath(level, hearts);
  if (std::getenv("UNSPOOL_WRITE_COLLISIONS")) {
    std::ofstream(pinnedPath, std::ios::binary) << record;
    GTEST_SKIP() << "record written to " << pinnedPath;
  }
  const std::string pinned = ReadText(pinnedPath);
  ASSERT_FALSE(pinned.empty()) << pinnedPath << " is missing";
  EXPECT_EQ(record, pinned);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, CollisionRecordLevels, ::testing::Combine(::testing::ValuesIn(kLevels), ::testing::ValuesIn(kHearts)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                           return "Level" + std::to_string(std::get<0>(info.param)) + "Hearts" + std::to_string(std::get<1>(info.param));
                         });

// The taps must make collisions, lost hearts and lost levels at all, or the records pin nothing
// about them.
TEST(CollisionRecordFixture, RecordsHoldCollisionsAndLostLevels) {
  int contacts = 0, lost = 0;
  for (int level : kLevels)
    for (int hearts : kHearts) {
      const std::string text = ReadText(PinnedPath(level, hearts));
      for (size_t at = text.find(" -> "); at != std::string::npos; at = text.find(" -> ", at + 1)) ++contacts;
      lost += text.find("result: lose") != std::string::npos ? 1 : 0;
    }
  EXPECT_GT(contacts, 300);
  EXPECT_GT(lost, 5);
}

}  // namespace
}  // namespace PlayTest
