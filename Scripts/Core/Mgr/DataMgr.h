#pragma once
// Loads the language file of the current language from the asset catalogue (at boot and after
// every change of language) and has LocalizationUtils build its table.
//
// A load always ends: either the table of the language is built and `done` runs, or the load
// failed and `failed` runs with the reason (when no `failed` is given, `done` runs instead, so a
// caller is never left waiting). A load fails when the language has no folder, the loader is not
// running, the file does not arrive within loadTimeoutSeconds (the loader stays silent about a
// missing file), or the file does not decrypt. Every failure is written to the error log.
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "Core/Base/Singleton.h"
#include "Core/Utils/QueueUtils.h"
#include "Engine/assets/Asset.h"
#include "Engine/core/Routine.h"

namespace Game::Mgr {

class DataMgr : public Core::Base::StageAllSceneSingletonVisible<DataMgr> {
public:
  DataMgr() = default;
  DataMgr(const DataMgr&) = delete;  // owns running queues; a template copy makes a fresh one

  using Done = std::function<void()>;
  using Failed = std::function<void(const std::string& reason)>;

  static constexpr const char* FileName = "/Localization.txt";
  // Seconds (real time: the player's wait) a language file may take to arrive before its load
  // counts as failed.
  double loadTimeoutSeconds = 5.0;

  // Boot step: loads the current language's file as the one step of a sequence queue named
  // "dataQueue", whose end calls `callback` (or `failed`).
  void preload(Done callback, Failed failed = nullptr);
  // Loads the current language's file again, then calls `action`.
  void ReloadJsons(Done action, Failed failed = nullptr);
  // The folder of a language code ("En", "Zh", "Tw", "Ja", "Ko"); empty for any other code.
  static std::string GetLanPath(const std::string& code);
  void Update() override;

  // Loads started and not yet ended.
  size_t PendingCount() const { return _pending.size(); }

private:
  struct Request {
    std::string code;
    std::string address;
    Done done;
    Failed failed;
  };
  void Load(Done done, Failed failed);
  void OnArrived(int id, const Engine::AssetRef<Engine::TextAsset>& text);
  static void Fail(const Request& request, const std::string& reason);
  Engine::Routine Watch(int id, double seconds);

  std::map<int, Request> _pending;
  std::list<std::unique_ptr<Core::Utils::QueueUtils>> _queues;
  int _nextId = 0;
};

}  // namespace Game::Mgr
