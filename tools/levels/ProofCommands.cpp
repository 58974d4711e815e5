// unspool-levels pack and verify: making the level pack and proving level files clearable.
//
// A level is proven when it reads as a level with the game's own reader, no two lines share a
// cell, no lines block each other in a cycle, and the automatic player clears it in the game's
// own level play, on the fixed-step clock, without a single collision.
#include <algorithm>
#include <iostream>
#include <memory>

#include "ArrowCore/ArrowGeneratorPack.h"
#include "ArrowCore/ArrowGeneratorProof.h"
#include "ArrowCore/AutoPlayerRun.h"
#include "LevelsTool.h"
#include "WorkerPool.h"

namespace LevelsTool {
namespace {

using ArrowCore::AutoPlayLevelResult;
namespace Pack = ArrowCore::LevelPack;

constexpr uintmax_t MaxLevelFileBytes = 16u << 20;

// "Level" + digits + ".json", the names the level store reads.
bool IsLevelFileName(const std::string& name) {
  const std::string prefix = "Level", suffix = ".json";
  if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 || name.substr(name.size() - suffix.size()) != suffix)
    return false;
  return std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end() - static_cast<long>(suffix.size()),
                     [](char c) { return c >= '0' && c <= '9'; });
}

struct Proof {
  bool ok = false;
  std::string reason;  // why not
  int lines = 0;
  AutoPlayLevelResult play;
};

Proof Prove(ArrowCore::AutoPlaySession& session, std::string_view text, int number) {
  Proof proof;
  ArrowCore::StaticCheck check = ArrowCore::CheckLevelText(text);
  if (!check.ok()) {
    proof.reason = check.problems.front();
    return proof;
  }
  proof.lines = static_cast<int>(check.level->Arrows.size());
  proof.play = session.PlayRecord(*check.level, number);
  if (!proof.play.won) proof.reason = "the automatic player did not clear it (" + proof.play.note + ")";
  else if (proof.play.collisions > 0) proof.reason = "cleared with " + std::to_string(proof.play.collisions) + " collision(s)";
  else proof.ok = true;
  return proof;
}

std::string Describe(const Proof& proof) {
  return "lines=" + std::to_string(proof.lines) + " taps=" + std::to_string(proof.play.taps) + " collisions=" +
         std::to_string(proof.play.collisions) + " frames=" + std::to_string(proof.play.frames);
}

}  // namespace

int Pack(Args& args) {
  auto from = args.Int("from", 1, Pack::MaxLevel, true);
  auto to = args.Int("to", 1, Pack::MaxLevel, true);
  auto out = args.Value("out");
  auto jobs = Jobs(args);
  std::string problems = args.Problems();
  if (problems.empty() && !out) problems = "--out DIR is required";
  if (problems.empty() && *to < *from) problems = "--to must not be below --from";
  if (problems.empty() && !args.Words().empty()) problems = "unexpected argument \"" + args.Words()[0] + "\"";
  if (!problems.empty()) {
    std::cerr << "unspool-levels pack: " << problems << "\n";
    return 2;
  }
  const fs::path dir = *out;

  Pack::Manifest manifest;
  manifest.from = static_cast<int32_t>(*from);
  manifest.to = static_cast<int32_t>(*to);
  if (auto existing = ReadFile(dir / Pack::ManifestName, 1 << 20)) {
    // Packing more levels into a pack keeps what it holds: the ranges join, attempts are kept.
    auto parsed = Pack::ParseManifest(*existing);
    if (!parsed.manifest) {
      std::cerr << "unspool-levels pack: " << (dir / Pack::ManifestName).string() << ": " << parsed.error << "\n";
      return 1;
    }
    manifest.from = std::min(manifest.from, parsed.manifest->from);
    manifest.to = std::max(manifest.to, parsed.manifest->to);
    for (auto& [level, attempt] : parsed.manifest->attempts)
      if (level < *from || level > *to) manifest.attempts[level] = attempt;
  }

  // Each level is made and proven on a worker: the attempts, the file, and a report of three
  // parts separated by newlines: "ok ATTEMPT" or "fail", the description or the reason, and the
  // rejected attempts, one a line.
  std::unique_ptr<ArrowCore::AutoPlaySession> session;
  WorkerPoolOptions pool;
  pool.jobs = *jobs;
  pool.startWorker = [&] { session = std::make_unique<ArrowCore::AutoPlaySession>(); };
  pool.stopWorker = [&] { session.reset(); };
  auto makeLevel = [&](int64_t item) -> std::string {
    const int32_t level = static_cast<int32_t>(*from + item);
    // The attempt is chosen by the checks and the plan, as the game chooses it past the pack;
    // playing it in level play is the last proof on top.
    Pack::ProvenLevel made = Pack::MakeProvenLevel(level);
    std::string rejected;
    for (const std::string& r : made.rejected) rejected += "level " + std::to_string(level) + " " + r + "\n";
    if (!made.board.level) return "fail\ncould not be made: " + made.error + "\n" + rejected;
    const std::string text = Pack::FileText(*made.board.level);
    Proof proof = Prove(*session, text, level);
    if (!proof.ok)
      return "fail\nattempt " + std::to_string(made.attempt) + " passes the plan but not the play: " + proof.reason + "\n" + rejected;
    std::string error;
    if (!WriteFileAtomically(dir / Pack::PathForLevel(level), text, &error)) return "fail\ncould not be written: " + error + "\n" + rejected;
    return "ok " + std::to_string(made.attempt) + "\n" + std::to_string(made.board.level->XSize) + "x" +
           std::to_string(made.board.level->YSize) + " " + Describe(proof) + "\n" + rejected;
  };

  Progress progress(*to - *from + 1);
  int regenerated = 0;
  bool failed = false;
  RunOnWorkers(
      *to - *from + 1, pool, makeLevel,
      [&](int64_t item, const std::string& report) {
        const int32_t level = static_cast<int32_t>(*from + item);
        const size_t first = report.find('\n'), second = report.find('\n', first + 1);
        const std::string status = report.substr(0, first), detail = report.substr(first + 1, second - first - 1);
        for (size_t at = second + 1; at < report.size();) {
          size_t end = report.find('\n', at);
          progress.Step(item, report.substr(at, end - at));
          at = end + 1;
        }
        if (status.rfind("ok ", 0) != 0) {
          progress.Finish();
          std::cerr << "unspool-levels pack: level " << level << " " << detail << "\n";
          failed = true;
          return false;
        }
        const int32_t attempt = std::stoi(status.substr(3));
        if (attempt > 0) {
          manifest.attempts[level] = attempt;
          ++regenerated;
        } else {
          manifest.attempts.erase(level);
        }
        progress.Step(item + 1, "level " + std::to_string(level) + " " + detail);
        return true;
      },
      [](int64_t, const std::string& why) { return "fail\nnot finished: its worker process " + why + "\n"; });
  if (failed) return 1;
  progress.Finish();
  std::string error;
  if (!WriteFileAtomically(dir / Pack::ManifestName, manifest.ToJson(), &error)) {
    std::cerr << "unspool-levels pack: " << error << "\n";
    return 1;
  }
  std::cout << "levels " << *from << "-" << *to << " written to " << dir.string() << " (" << regenerated << " made again after a failed proof)\n";
  return 0;
}

int Verify(Args& args) {
  auto jobs = Jobs(args);
  std::string problems = args.Problems();
  if (problems.empty() && args.Words().size() != 1) problems = "give exactly one folder";
  if (!problems.empty()) {
    std::cerr << "unspool-levels verify: " << problems << "\n";
    return 2;
  }
  const fs::path dir = args.Words()[0];
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    std::cerr << "unspool-levels verify: " << dir.string() << " is not a folder\n";
    return 1;
  }

  // Every Level<number>.json below the folder; symbolic links are not followed.
  struct Entry {
    fs::path path;
    std::string relative;
    int32_t level;  // 0: not at a level address
  };
  std::vector<Entry> entries;
  for (auto it = fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!IsLevelFileName(name)) continue;
    if (it->is_symlink(ec) || !it->is_regular_file(ec)) continue;
    std::string relative = fs::relative(it->path(), dir, ec).generic_string();
    entries.push_back({it->path(), relative, Pack::LevelForPath(relative).value_or(0)});
  }
  if (ec) {
    std::cerr << "unspool-levels verify: cannot read " << dir.string() << ": " << ec.message() << "\n";
    return 1;
  }
  if (entries.empty()) {
    std::cerr << "unspool-levels verify: no Level*.json files in " << dir.string() << "\n";
    std::cout << "0 passed, 0 failed\n";
    return 1;
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if ((a.level == 0) != (b.level == 0)) return a.level != 0;
    if (a.level != b.level) return a.level < b.level;
    return a.relative < b.relative;
  });

  ArrowCore::AutoPlaySessionOptions options;
  options.assetRoot = dir;  // the levels level play preloads after each board are these files too
  std::unique_ptr<ArrowCore::AutoPlaySession> session;
  WorkerPoolOptions pool;
  pool.jobs = *jobs;
  pool.startWorker = [&] { session = std::make_unique<ArrowCore::AutoPlaySession>(options); };
  pool.stopWorker = [&] { session.reset(); };
  auto verdictFor = [&](int64_t i) -> std::string {
    const Entry& e = entries[static_cast<size_t>(i)];
    const int number = e.level ? e.level : static_cast<int>(i) + 1;
    auto text = ReadFile(e.path, MaxLevelFileBytes);
    if (!text) {
      std::error_code sizeError;
      return fs::file_size(e.path, sizeError) > MaxLevelFileBytes ? "FAIL the file is larger than 16 MB" : "FAIL cannot be read";
    }
    Proof proof = Prove(*session, *text, number);
    return proof.ok ? "ok " + Describe(proof) : "FAIL " + proof.reason;
  };

  Progress progress(static_cast<int64_t>(entries.size()));
  int passed = 0, failed = 0;
  RunOnWorkers(
      static_cast<int64_t>(entries.size()), pool, verdictFor,
      [&](int64_t i, const std::string& verdict) {
        const Entry& e = entries[static_cast<size_t>(i)];
        const bool ok = verdict.rfind("ok", 0) == 0;
        (ok ? passed : failed)++;
        progress.Step(i + 1, e.relative);
        progress.Print(e.relative + (e.level ? " (level " + std::to_string(e.level) + ")" : "") + ": " + verdict);
        return true;
      },
      [](int64_t, const std::string& why) { return "FAIL not checked: its worker process " + why; });
  progress.Finish();
  std::cout << passed << " passed, " << failed << " failed\n";
  return failed == 0 ? 0 : 1;
}

}  // namespace LevelsTool
