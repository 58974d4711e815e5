// unspool-soak: one process of the soak run (scripts/soak.sh starts many in turn). See
// docs/soak.md.
#include <iostream>

#include "SoakOptions.h"
#include "SoakSession.h"

int main(int argc, char** argv) {
  Soak::SoakParse parse = Soak::ParseSoakArgs(argc, argv);
  if (parse.help) {
    std::cout << Soak::SoakUsage();
    return 0;
  }
  if (!parse.error.empty()) {
    std::cerr << "unspool-soak: " << parse.error << "\n" << Soak::SoakUsage();
    return 64;
  }
  return Soak::RunSoak(parse.options, std::cout, std::cerr);
}
