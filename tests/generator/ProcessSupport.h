/*
 * Gives tests a self-deleting temporary folder and a way to start a program through the shell.
 * RunProgram quotes the binary path and each argument, sends both output streams to files in its
 * own ScratchDir, waits for the command to end and reads the files back before that folder goes. A
 * binary that does not exist is recorded as a test failure, and the caller gets status -1 with
 * empty output.
 */
#pragma once
// Runs one of the built programs (build/unspool-levels, build/unspool) as a separate process and
// collects its exit status and output.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace GeneratorTest {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so callers cannot tell it from an empty
// file.
inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ScratchDir {
public:
  ScratchDir() {
    // mkdtemp replaces the X characters in place, so the string must be writable and afterwards
    // holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "unspool-gen-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    _path = pattern;
  }
  ~ScratchDir() {
    // The error_code overload reports a failed removal without throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(_path, ec);
  }
  // A copy would remove the same folder a second time, perhaps while the other object still uses
  // it.
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const fs::path& path() const { return _path; }
  void Write(const fs::path& relative, const std::string& text) const {
    fs::create_directories((_path / relative).parent_path());
    std::ofstream(_path / relative, std::ios::binary) << text;
  }

private:
  fs::path _path;
};

struct ProcessResult {
  int status = -1;
  std::string out, err;
};

inline std::string Quote(const std::string& s) {
  std::string q = "'";
  // A single quote closes the quoted string, adds an escaped quote and reopens it: it's becomes
  // 'it'\''s'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// `program` is a file name in the build folder (the tests' binary folder).
inline ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args) {
  ProcessResult result;
  const fs::path binary = fs::path(UNSPOOL_TEST_BINARY_DIR) / program;
  if (!fs::exists(binary)) {
    ADD_FAILURE() << binary << " is not built; build the whole project before running the tests";
    return result;
  }
  ScratchDir scratch;
  std::string command = Quote(binary.string());
  for (const auto& a : args) command += " " + Quote(a);
  command += " >" + Quote((scratch.path() / "out").string()) + " 2>" + Quote((scratch.path() / "err").string());
  int raw = std::system(command.c_str());
  // std::system returns a wait status, not an exit code, so it is decoded first; -1 means there
  // was no normal exit.
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = ReadAll(scratch.path() / "out");
  result.err = ReadAll(scratch.path() / "err");
  return result;
}

}  // namespace GeneratorTest
