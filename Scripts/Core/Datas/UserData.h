#pragma once
// The user record: level reached, the sound, music and vibration switches, the drag speed, the
// tutorial step, the colour theme and the A/B group. Stored as JSON under "UserData"; every setter
// writes the whole record at once.
#include <cstdint>
#include <string>
#include <string_view>

#include "Core/Base/BaseData.h"

namespace Game::Datas {

// The record as stored; members in stored order. A loaded text starts from these defaults, so a
// missing member reads as its default (a missing abType as group A).
struct UserRunData {
  int32_t level = 1;      // the level the player is on (the next one to play)
  bool sfx = true;        // sound effects on
  bool music = true;      // background music on
  bool shake = true;      // vibration on
  float slide = 0.5f;     // drag-speed slider position
  int32_t language = 0;   // kept for the record's shape; nothing reads it
  int32_t guideStep = 1;  // tutorial: 1 until a line is tapped with the first hint up, 2 then, 3 after the second
  int32_t theme = 1;      // 1 light (default), 2 dark
  int32_t abType = 0;     // A/B group: 0 A, 1 B; drawn once when the record is first created
  bool operator==(const UserRunData&) const = default;
};

std::string WriteRecordJson(const UserRunData& record);
Core::Base::RecordParse ReadRecordJson(std::string_view text, UserRunData& record);

class UserData : public Core::Base::BaseData<UserRunData> {
public:
  static constexpr const char* SaveKey = "UserData";

  std::string ZSaveKey() const override { return SaveKey; }
  void ZSaveKey(const std::string&) override {}
  // Writes the record at every start, so a first run stores its defaults and drawn group at once.
  void InitData(bool isNew) override;
  // Defaults, and the A/B group drawn from the process-wide random source.
  UserRunData CreateData() override;

  int GetLevel();
  // Adds to the level, saves, and returns the new level.
  int AddLevel(int val);
  // Raises the level to `level` when it is below (a win of level N reaches N + 1; a level won
  // after a jump back never lowers it), saves when it changed, and returns the level.
  int ReachLevel(int level);
  bool GetSfx();
  void SetSfx(bool val);
  bool GetMusic();
  void SetMusic(bool val);
  bool GetShake();
  void SetShake(bool val);
  float GetSlide();
  void SetSlide(float val);
  int GetLanguage();
  void SetLanguage(int val);
  int GetTheme();
  void SetTheme(int val);
  int GetGuideStep();
  void addGuideStep(int val);
  int GetAbType();

  // The colour theme of the saved record, read without loading or creating the record (for the
  // boot screen, drawn before the records load); 1 (light) when there is none or it is unreadable.
  static int SavedTheme();
};

}  // namespace Game::Datas
