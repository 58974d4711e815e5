/*
 * Scans /proc/self/status line by line for two keys and keeps their numbers; if the file cannot be
 * opened, both stay 0.
 */
#include "ProcessMemory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace Soak {

ProcessMemory ReadProcessMemory() {
  ProcessMemory memory;
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    std::istringstream fields(line);
    std::string key;
    long long kb = 0;
    fields >> key >> kb;
    if (key == "VmRSS:") memory.rssKb = kb;
    if (key == "VmHWM:") memory.hwmKb = kb;
  }
  return memory;
}

}  // namespace Soak
