#pragma once
// This process's resident memory from /proc/self/status: VmRSS (now) and VmHWM (the peak), in kB;
// 0 where the line is missing (not Linux).
namespace Soak {

struct ProcessMemory {
  long long rssKb = 0;
  long long hwmKb = 0;
};

ProcessMemory ReadProcessMemory();

}  // namespace Soak
