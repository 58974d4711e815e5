#include "App/Monkey/MonkeyJudges.h"

#include "Engine/core/Log.h"

namespace App::Monkey {
namespace {

// Error lines that random input is expected to cause, by their start; each says why. Any other
// error line fails the run.
constexpr const char* kExpectedErrors[] = {
    "",  // (none so far: the list is kept so that an expected one can be added with its reason)
};

}  // namespace

bool ExpectedError(const std::string& text) {
  for (const char* prefix : kExpectedErrors)
    if (*prefix && text.starts_with(prefix)) return true;
  return false;
}

ErrorWatch::ErrorWatch() {
  Engine::Log::SetConsoleEnabled(false);
  _sink = Engine::Log::AddSink([this](const Engine::LogLine& line) {
    if (line.level != Engine::LogLevel::Error || ExpectedError(line.text)) return;
    std::lock_guard lock(_mutex);
    if (_first.empty()) _first = line.text;
  });
}

ErrorWatch::~ErrorWatch() { Engine::Log::RemoveSink(_sink); }

std::string ErrorWatch::First() {
  std::lock_guard lock(_mutex);
  return _first;
}

Game::Datas::UserRunData JudgeUserRecord(const std::string& text, std::string& why) {
  why.clear();
  Game::Datas::UserRunData record;
  auto parse = Game::Datas::ReadRecordJson(text, record);
  if (!parse.parsed) why = "the saved user record is not readable: " + text;
  else if (!parse.wrongMembers.empty()) why = "the saved user record has members of the wrong type: " + text;
  else if (record.level < 1) why = "the saved level is " + std::to_string(record.level);
  else if (record.theme != 1 && record.theme != 2) why = "the saved theme is " + std::to_string(record.theme);
  else if (!(record.slide >= 0 && record.slide <= 1)) why = "the saved drag speed is out of range: " + text;
  else if (record.abType != 0 && record.abType != 1) why = "the saved A/B group is " + std::to_string(record.abType);
  else if (record.guideStep < 1 || record.guideStep > 3) why = "the saved tutorial step is " + std::to_string(record.guideStep);
  return record;
}

}  // namespace App::Monkey
