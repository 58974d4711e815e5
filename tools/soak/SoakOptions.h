#pragma once
// Command line of unspool-soak: which levels one process plays, how many random taps each level
// gets, the seed, and where the saved records live (kept across the processes of one soak run).
#include <optional>
#include <string>

namespace Soak {

struct SoakOptions {
  std::string dataDir;              // required: the records carry over to the next process
  std::string assetsDir;            // empty: the default asset root
  int from = 1;                     // first level this process plays
  int levels = 1;                   // how many levels
  long long taps = 2000;            // random taps in all, spread evenly over the levels
  unsigned seed = 1;                // the run's seed; each process mixes in its first level
  std::optional<int> expectSaved;   // the saved level the store must hold at the start
  bool log = false;                 // the game's log on stderr
};

struct SoakParse {
  SoakOptions options;
  std::string error;  // empty when the command line is good
  bool help = false;
};

SoakParse ParseSoakArgs(int argc, const char* const* argv);
std::string SoakUsage();

}  // namespace Soak
