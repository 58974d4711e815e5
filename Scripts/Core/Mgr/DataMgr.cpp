/*
 * A load files its request under a fresh id and gives that id to both the loader's callback and a
 * timeout routine. Whichever comes first takes the request out of the pending map and the other
 * finds nothing, so the caller hears one outcome. preload runs the same load as a queue step, and
 * Update drops the queue after its end. The language is fixed at the start and compared again on
 * arrival, as it may change in between.
 */
#include "Core/Mgr/DataMgr.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "Core/Mgr/FetchableLoader.h"
#include "Core/Utils/LocalizationUtils.h"
#include "Engine/core/Log.h"

namespace Game::Mgr {

using Core::Utils::LocalizationUtils;

std::string DataMgr::GetLanPath(const std::string& code) {
  const Core::Utils::LanguageInfo* info = Core::Utils::FindLanguage(code);
  return info ? info->folder : "";
}

void DataMgr::preload(Done callback, Failed failed) {
  auto& queue = _queues.emplace_back(std::make_unique<Core::Utils::QueueUtils>("dataQueue"));
  queue->isDebugTime = false;
  // The step writes the reason and the end callback reads it; shared ownership keeps it alive for
  // both after preload returns.
  auto failure = std::make_shared<std::optional<std::string>>();
  queue->Eenqueue([this, failure](Core::Utils::QueueUtils::Completion done) {
    Load(done, [failure, done](const std::string& reason) {
      *failure = reason;
      // The step must complete on failure too, or the queue would not reach its end callback.
      done();
    });
  });
  queue->callback = [failure, callback = std::move(callback), failed = std::move(failed)] {
    if (*failure && failed) failed(**failure);
    else if (callback) callback();
  };
  queue->asynRun(true);
}

void DataMgr::Update() {
  // A queue must outlive its run (a completion does nothing once its queue is gone), and may not
  // be dropped from inside its own end callback, so ended queues are dropped here, between frames.
  _queues.remove_if([](const std::unique_ptr<Core::Utils::QueueUtils>& queue) { return !queue->isRun(); });
}

void DataMgr::ReloadJsons(Done action, Failed failed) { Load(std::move(action), std::move(failed)); }

void DataMgr::Fail(const Request& request, const std::string& reason) {
  Engine::Log::Error("Language file " + request.address + " could not be loaded: " + reason);
  if (request.failed) request.failed(reason);
  else if (request.done) request.done();
}

void DataMgr::Load(Done done, Failed failed) {
  Request request{LocalizationUtils::currentLan, "", std::move(done), std::move(failed)};
  std::string folder = GetLanPath(request.code);
  // Without a folder the bracketed code takes its place, so the error line names for example
  // "(Xx)/Localization.txt".
  request.address = (folder.empty() ? "(" + request.code + ")" : folder) + FileName;
  if (folder.empty()) {
    Fail(request, "the language has no folder");
    return;
  }
  auto* loader = Core::Mgr::FetchableLoader::Instance();
  if (!loader) {
    Fail(request, "the asset loader is not running");
    return;
  }
  const int id = ++_nextId;
  // Filed before the loader is asked, so that even an immediate answer would find it.
  _pending.emplace(id, std::move(request));
  Engine::Ref<DataMgr> self = RefAs<DataMgr>();
  // Holds a reference instead of this: if the manager is gone when the file arrives, the asset is
  // just given back.
  loader->LoadRes<Engine::TextAsset>(folder, FileName, [self, id](Engine::AssetRef<Engine::TextAsset> text) {
    if (DataMgr* me = self.Get()) me->OnArrived(id, text);
    else if (auto* loader = Core::Mgr::FetchableLoader::Instance()) loader->ReleaseAsset(text);
  });
  StartRoutine(Watch(id, loadTimeoutSeconds));
}

void DataMgr::OnArrived(int id, const Engine::AssetRef<Engine::TextAsset>& text) {
  auto* loader = Core::Mgr::FetchableLoader::Instance();
  auto it = _pending.find(id);
  if (it == _pending.end()) {
    // It came after its load had already been given up; the caller has heard of that.
    if (loader) loader->ReleaseAsset(text);
    return;
  }
  // Taken out before any callback runs, so that a callback may start another load and change the
  // map.
  Request request = std::move(it->second);
  _pending.erase(it);
  if (!text) {
    Fail(request, "the loader answered with no file");
    return;
  }
  LocalizationUtils::SetLocalizationContent(request.code, text->text());
  if (loader) loader->ReleaseAsset(text);
  if (LocalizationUtils::currentLan != request.code) {
    // The language changed while this file was on its way; the newer load builds the table.
    Engine::Log::Info("Language file " + request.address + " arrived after the language changed to " +
                      LocalizationUtils::currentLan);
    if (request.done) request.done();
    return;
  }
  LocalizationUtils::ParseLanguageFile();
  // Success is judged by the language the table now carries, not by a return value.
  if (LocalizationUtils::tableLanguage != request.code) {
    Fail(request, "its texts could not be read");
    return;
  }
  if (request.done) request.done();
}

// An arrival does not cancel this routine; it wakes later, misses its id and ends. Ids are not
// reused, so it cannot end a newer load.
Engine::Routine DataMgr::Watch(int id, double seconds) {
  co_await Engine::WaitRealSeconds(seconds);
  auto it = _pending.find(id);
  if (it == _pending.end()) co_return;
  Request request = std::move(it->second);
  _pending.erase(it);
  char shown[32];
  // %g drops trailing zeros: 5.0 is shown as "5" and 2.5 as "2.5".
  std::snprintf(shown, sizeof shown, "%g", seconds);
  Fail(request, std::string("it did not arrive within ") + shown + " s");
}

}  // namespace Game::Mgr
