/*
 * Keeps the one process-wide pointer through which level play reaches its services, and the
 * logging implementation that answers while that pointer is null. The logging versions drop their
 * callbacks without calling them, so a revive, next level or retry does not happen through them.
 */
#include "ArrowCore/PlayServices.h"

#include "Engine/core/Log.h"

namespace ArrowCore {
namespace {
IPlayServices* g_services = nullptr;
}  // namespace

void LoggingPlayServices::OpenDefeat(std::function<void()>) { Engine::Log::Info("[PlayServices] OpenDefeat"); }
void LoggingPlayServices::OpenVictory(std::function<void()>) { Engine::Log::Info("[PlayServices] OpenVictory"); }
void LoggingPlayServices::PlayEffect(const std::string& name) { Engine::Log::Info("[PlayServices] PlayEffect " + name); }
void LoggingPlayServices::Vibrate() { Engine::Log::Info("[PlayServices] Vibrate"); }
void LoggingPlayServices::TrackEvent(const std::string& name) { Engine::Log::Info("[PlayServices] TrackEvent " + name); }
std::string LoggingPlayServices::CaptionText(int level) { return "Level " + std::to_string(level); }
void LoggingPlayServices::LevelUnavailable(int level, const std::string& message, std::function<void()>) {
  Engine::Log::Info("[PlayServices] LevelUnavailable " + std::to_string(level) + ": " + message);
}

// The pointer is read on each call, so a reference kept from before SetPlayServices still names
// the earlier object. The fallback is built on the first call and lives until the program exits.
IPlayServices& PlayServices() {
  static LoggingPlayServices fallback;
  return g_services ? *g_services : fallback;
}

void SetPlayServices(IPlayServices* services) { g_services = services; }

}  // namespace ArrowCore
