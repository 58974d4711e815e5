#pragma once
// What the monkey judges apart from the screens: the error lines the engine logs (with the short
// list of those random input is expected to cause), and the saved user record.
#include <mutex>
#include <optional>
#include <string>

#include "Core/Datas/UserData.h"

namespace App::Monkey {

// Whether an error line is one random input is expected to cause.
bool ExpectedError(const std::string& text);

// Keeps the first unexpected error line written while it lives, from any thread, and silences
// the console.
class ErrorWatch {
public:
  ErrorWatch();
  ~ErrorWatch();
  ErrorWatch(const ErrorWatch&) = delete;
  ErrorWatch& operator=(const ErrorWatch&) = delete;
  std::string First();

private:
  std::mutex _mutex;
  std::string _first;
  int _sink;
};

// The stored user record `text` read back; `why` says what is wrong with it (unreadable, a member
// of the wrong type, a value out of its range), empty when it is sane.
Game::Datas::UserRunData JudgeUserRecord(const std::string& text, std::string& why);

}  // namespace App::Monkey
