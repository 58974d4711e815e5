#pragma once
// Helpers for the store tests: a scratch directory, raw file access, and running a piece of a test
// in a child process (for restarts, kills and resource limits that must not touch the test runner).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace StoreTest {
namespace fs = std::filesystem;

class TempDir {
public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "unspool-store-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    if (!made) ADD_FAILURE() << "mkdtemp failed";
    _path = pattern;
    // Readable by everyone so that a child running as an unprivileged user can reach it.
    ::chmod(_path.c_str(), 0755);
  }
  ~TempDir() {
    std::error_code ec;
    for (auto& entry : fs::recursive_directory_iterator(_path, ec))
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::permissions(_path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(_path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return _path; }

private:
  fs::path _path;
};

inline std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs `body` in a forked child and returns the raw wait status. The child exits 0 when `body`
// raised no test failure, 1 otherwise (its failure messages print as usual; failures the test had
// before the fork do not count). With
// `asUnprivilegedUser`, a child running as root first switches to the user "nobody" so that file
// permissions apply to it.
inline int RunInChild(const std::function<void()>& body, bool asUnprivilegedUser = false) {
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    if (asUnprivilegedUser && geteuid() == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    }
    const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int before = result->total_part_count();
    body();
    std::fflush(nullptr);
    bool failed = false;
    for (int i = before; i < result->total_part_count(); ++i) failed |= result->GetTestPartResult(i).failed();
    _exit(failed ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

inline bool ExitedCleanly(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

}  // namespace StoreTest
