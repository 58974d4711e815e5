#pragma once
// The main scene's controller. At its start it opens the game screen (the player lands straight in
// the saved level; the screen hides the boot's loading overlay through HideLoading once the level
// is set up) and starts the looping music. Every frame it counts whole seconds of main-scene time
// and sends the play-time milestones "time_3" ... "time_60" (at 3, 5, 7, 9, 15, 30 and 60 minutes)
// to analytics, each once. At most one second is counted per frame, so a long frame (after the app
// comes back from the background) catches up over the following frames without skipping one.
//
// InitializeStaminaSystem starts the stamina manager and bridges its countdown to the event bus;
// the start does not run it.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "Engine/core/Component.h"
#include "Engine/core/Ref.h"

class Main : public Engine::Component {
public:
  // The running controller, or none.
  static Main* Instance() { return _instance.Get(); }

  float timer = 0;      // seconds towards the next whole second
  int32_t seconds = 0;  // whole seconds since the main scene started

  // Seconds reached -> analytics event.
  static constexpr std::array<std::pair<int32_t, const char*>, 7> Milestones{{
      {180, "time_3"},
      {300, "time_5"},
      {420, "time_7"},
      {540, "time_9"},
      {900, "time_15"},
      {1800, "time_30"},
      {3600, "time_60"},
  }};

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "Main"; }

  // Hides the loading overlay and moves it to the end of its parent's children.
  static void HideLoading();
  // Creates and starts the stamina manager; its countdown goes out as RefreshEnergyTime with
  // [true, text]. Calling it again does not add a second bridge.
  static void InitializeStaminaSystem();

private:
  void CountSecond();
  std::set<int32_t> _sent;
  static inline Engine::Ref<Main> _instance;
};
