#pragma once
// Analytics configuration rows, carried with the data tables; no operation reads them.
#include <map>
#include <string>

enum class TrackId {
  btnClick = 0,
};

enum class AdjustEventEnum {
  register_ = 0,  // "register" is a C++ keyword
  adClick = 1,
  adShow = 2,
  adComplete = 3,
};

struct TrackEventConf {
  std::string eventKey;
  std::string eventValue;
  bool onlyOne = false;
  int maxNum = 0;
  std::string info;
  std::string condition;
  std::string saveKey;
  std::string preEvent;
  std::string afterEvent;
};

struct EventCF {
  std::map<TrackId, TrackEventConf> rows = MakeRows();

  static std::map<TrackId, TrackEventConf> MakeRows() {
    TrackEventConf click;
    click.eventKey = "Audio";
    click.eventValue = "btnClick";
    click.onlyOne = false;
    return {{TrackId::btnClick, click}};
  }
};
