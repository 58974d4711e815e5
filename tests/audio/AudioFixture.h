/*
 * Runs the audio manager over a runtime, an asset catalogue and a key-value store, and records
 * what reaches the device. SetUp writes short text files as sounds; a requested file is loaded
 * through the catalogue, decoded by the device and started as a voice. The voices stay in one map,
 * which the tests read back as a list of clip names. Loads and their completions go forward while
 * Settle waits and ticks, so a test requests, settles and then checks. TearDown ends the managers
 * before the objects they were set up with.
 */
#pragma once
// AudioMgr on a fake device whose sounds end only when the test says so, over a scratch asset
// root and a scratch store. Fake sound files hold "len=<seconds>"; anything else does not decode.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/Mgr/AudioMgr.h"
#include "Core/Mgr/FetchableLoader.h"
#include "Core/Utils/UserCacheMgr.h"
#include "Engine/assets/AssetCatalogue.h"
#include "Engine/audio/AudioSystem.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/store/KeyValueStore.h"
#include "store/StoreTestSupport.h"

namespace AudioTest {

class FakeAudioDevice final : public Engine::AudioDevice {
public:
  struct Voice {
    Engine::AudioClipRef clip;
    bool loop = false;
    float volume = 1;
    bool active = true;
    bool paused = false;
  };

  std::string DriverName() const override { return "fake"; }
  Engine::AudioClipRef Decode(const std::string& name, const std::string& bytes, std::string& error) override {
    // Counted before the prefix check, so a file that fails to decode adds to the count as well.
    ++decodes;
    if (bytes.rfind("len=", 0) != 0) {
      error = "not a sound";
      return nullptr;
    }
    // Dropping the four characters of "len=" leaves the seconds: "len=0.05" gives 0.05. A number
    // must follow the prefix, because std::stod throws without one.
    return std::make_shared<const Engine::AudioClip>(name, std::stod(bytes.substr(4)));
  }
  Engine::VoiceId Play(const Engine::AudioClipRef& clip, bool loop, float volume) override {
    // Ids rise from 1 and are not reused, and ended voices stay in the map as inactive entries.
    // Map order is therefore start order, which Sounding() and Last() rely on.
    voices[next] = Voice{clip, loop, volume};
    return next++;
  }
  void Stop(Engine::VoiceId v) override {
    if (auto* voice = Find(v)) voice->active = false;
  }
  void Pause(Engine::VoiceId v) override {
    if (auto* voice = Find(v)) voice->paused = true;
  }
  void Resume(Engine::VoiceId v) override {
    if (auto* voice = Find(v)) voice->paused = false;
  }
  void SetVolume(Engine::VoiceId v, float volume) override {
    if (auto* voice = Find(v)) voice->volume = volume;
  }
  bool IsActive(Engine::VoiceId v) const override {
    auto it = voices.find(v);
    return it != voices.end() && it->second.active;
  }
  // IsActive comes first, so at() is reached only for an id that is in the map. A paused voice
  // still counts as active, which keeps a pause distinct from an end.
  bool IsPaused(Engine::VoiceId v) const override { return IsActive(v) && voices.at(v).paused; }

  // Every non-looping voice reaches its end.
  void FinishOneShots() {
    // Only the loop flag is tested, so a paused one-shot ends here too.
    for (auto& [id, voice] : voices)
      if (!voice.loop) voice.active = false;
  }
  // Names of the clips sounding now, in start order ("Bgm(loop)" for a looping one).
  std::vector<std::string> Sounding() const {
    std::vector<std::string> out;
    for (auto& [id, voice] : voices)
      if (voice.active && !voice.paused) out.push_back(voice.clip->name() + (voice.loop ? "(loop)" : ""));
    return out;
  }
  // The voice with the highest id, that is the latest start, even if it has ended since.
  const Voice* Last() const { return voices.empty() ? nullptr : &voices.rbegin()->second; }

  std::map<Engine::VoiceId, Voice> voices;
  int decodes = 0;

private:
  // An ended voice is treated like an unknown id, so a late pause, resume or volume change has no
  // effect on it.
  Voice* Find(Engine::VoiceId v) {
    auto it = voices.find(v);
    return it == voices.end() || !it->second.active ? nullptr : &it->second;
  }
  Engine::VoiceId next = 1;
};

using Names = std::vector<std::string>;

class AudioFixture : public ::testing::Test {
protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    fs::create_directories(assets.path() / "SFX");
    for (auto [name, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Click", "len=0.05"}, {"Wrong", "len=0.3"}, {"Victory", "len=1.2"}, {"Failed", "len=0.9"},
             {"Bgm", "len=16"}, {"1", "len=0.35"}, {"3", "len=0.35"}, {"Long", "len=120"},
             {"Broken", "ID3 but no frames"}})
      StoreTest::WriteBytes(assets.path() / "SFX" / (std::string(name) + ".mp3"), text);
    store = Engine::KeyValueStore::Open(data.path());
    Engine::KeyValueStore::SetCurrent(store.get());
    runtime = std::make_unique<Engine::Runtime>();
    catalogue = std::make_unique<Engine::AssetCatalogue>(*runtime, AssetRoot());
    device = std::make_shared<FakeAudioDevice>();
    Engine::AudioSystem::SetDevice(ProcessDevice());
    Core::Utils::UserCacheMgr::Create()->InitSaveLocalData();
    audio = Core::Mgr::AudioMgr::Create();
  }
  void TearDown() override {
    Core::Mgr::AudioMgr::Terminate();
    Core::Mgr::FetchableLoader::Terminate();
    Core::Utils::UserCacheMgr::Terminate();
    // The catalogue was built on a reference to the runtime, so it has to go first.
    catalogue.reset();
    runtime.reset();
    Engine::AudioSystem::SetDevice(nullptr);
    // SetCurrent was given a raw pointer to the fixture's store, so it is cleared here while the
    // store is still alive.
    Engine::KeyValueStore::SetCurrent(nullptr);
  }

  // The asset root and the device the manager plays on; fixtures for the real files override them.
  virtual std::filesystem::path AssetRoot() { return assets.path(); }
  // SetUp calls both hooks, not the constructor, so overrides in derived fixtures take effect. The
  // fake device already exists by then.
  virtual std::shared_ptr<Engine::AudioDevice> ProcessDevice() { return device; }

  // Lets every requested load arrive and its completion run.
  void Settle() {
    // Several rounds are run so that work queued by a completion in one tick can be carried
    // through in the next.
    for (int i = 0; i < 4; ++i) {
      catalogue->WaitIdle();
      runtime->Tick();
    }
  }
  // A clip decoded by the fake device.
  Engine::AudioClipRef Clip(const std::string& name, double seconds) {
    std::string error;
    // Skips the files and the catalogue but still raises decodes. The seconds go through text: 0.3
    // becomes "len=0.300000" and is parsed back.
    return device->Decode(name, "len=" + std::to_string(seconds), error);
  }
  Game::Datas::UserData& user() { return *Core::Utils::UserCacheMgr::Instance()->GetUserData(); }
  size_t PoolSize() const { return audio->audioSources.size(); }
  int IndexOf(const Engine::AudioSource* source) const {
    for (size_t i = 0; i < audio->audioSources.size(); ++i)
      if (audio->audioSources[i] == source) return static_cast<int>(i);
    return -1;
  }

  Engine::LogCapture log;
  // Declared before the store, so both directories are destroyed after it.
  StoreTest::TempDir assets, data;
  std::unique_ptr<Engine::KeyValueStore> store;
  std::unique_ptr<Engine::Runtime> runtime;
  std::unique_ptr<Engine::AssetCatalogue> catalogue;
  std::shared_ptr<FakeAudioDevice> device;
  Core::Mgr::AudioMgr* audio = nullptr;
};

}  // namespace AudioTest
