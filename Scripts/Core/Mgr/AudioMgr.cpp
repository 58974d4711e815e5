/*
 * Each play request checks the user's switch, claims a pooled source and gives LoadClip a small
 * function that starts the clip once it has been fetched and decoded. Loading ends later, so the
 * source is held by a reference and the switch is read again before anything sounds. Decoded clips
 * sit in a map shared with the load callbacks. The stop and pause calls walk the pool, and some of
 * them also the sources that other objects registered. OnInit has to run first, because it sets up
 * the device and the pool.
 */
#include "Core/Mgr/AudioMgr.h"

#include <algorithm>

#include "Core/Mgr/FetchableLoader.h"
#include "Core/Utils/UserCacheMgr.h"
#include "Engine/audio/AudioSystem.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"

namespace Core::Mgr {

using Engine::AudioClipRef;
using Engine::AudioSource;

std::string AudioIdName(AudioId id) {
  switch (id) {
    case AudioId::Click: return "Click";
    case AudioId::Bgm: return "Bgm";
    case AudioId::Wrong: return "Wrong";
    case AudioId::Victory: return "Victory";
    case AudioId::Failed: return "Failed";
  }
  return "";
}

namespace {
// The search is case-sensitive. A null clip counts neither as music nor as an effect.
bool IsMusicClip(const AudioClipRef& clip) { return clip && clip->name().find("Bgm") != std::string::npos; }
// A clip of 120 s without "Bgm" in its name fails both tests, so neither StopAllMusic nor
// StopAllEffect picks a source because of it.
bool IsEffectClip(const AudioClipRef& clip) {
  return clip && !IsMusicClip(clip) && clip->length() <= AudioMgr::MaxEffectSeconds;
}
std::string SfxPath(const std::string& name) { return "/" + name + ".mp3"; }
// What an effect does once its clip has arrived: a one-shot over whatever the source plays, or,
// looping, the source's own clip.
auto PlayAsEffect(bool loop) {
  return [loop](AudioSource& target, const AudioClipRef& clip) {
    if (!loop) {
      target.PlayOneShot(clip);
      return;
    }
    target.clip = clip;
    target.loop = true;
    target.Play();
  };
}
}  // namespace

// playLocation and _device must be set before the loop, since AddSource uses both.
void AudioMgr::OnInit() {
  playLocation = sceneObject();
  audioSources.clear();
  dynamicSourceDict.clear();
  _device = Engine::AudioSystem::Device();
  // A new map, not a cleared one: load callbacks already under way keep the old map together with
  // the old device, so their clips do not end up among the new device's.
  _decoded = std::make_shared<std::map<std::string, AudioClipRef>>();  // clips are the device's own
  for (int i = 0; i < InitialSources; ++i) AddSource();
}

AudioSource* AudioMgr::AddSource() {
  AudioSource* source = playLocation->AddComponent<AudioSource>(_device);
  audioSources.push_back(source);
  return source;
}

bool AudioMgr::SwitchOn(Switch which) {
  auto* user = Utils::UserCacheMgr::Create()->GetUserData();
  return which == Switch::Sfx ? user->GetSfx() : user->GetMusic();
}

// Only an idle source with a matching loop flag is taken, and the flag itself is left for the
// caller to set. With three idle sources whose flag is false, a fourth effect request in the same
// frame finds all three claimed and adds a fourth source.
AudioSource* AudioMgr::FindFreeAudioSource(bool isMusic) {
  const long long frame = runtime().frameCount();
  AudioSource* found = nullptr;
  for (AudioSource* source : audioSources) {
    auto claim = _claimedInFrame.find(source);
    bool claimedNow = claim != _claimedInFrame.end() && claim->second == frame;
    if (!source->isPlaying() && source->loop == isMusic && !claimedNow) {
      found = source;
      break;
    }
  }
  if (!found) found = AddSource();
  // A claim counts only in its own frame, so the first request of the next frame clears the old
  // ones and the map stays small.
  std::erase_if(_claimedInFrame, [frame](const auto& entry) { return entry.second != frame; });
  _claimedInFrame[found] = frame;
  return found;
}

// The callback uses nothing of the manager itself: it shares ownership of the device and the clip
// map, and its reference to the source turns empty when the source is destroyed.
void AudioMgr::LoadClip(const std::string& group, const std::string& path, AudioSource* source, Switch gate,
                        std::function<void(AudioSource&, const AudioClipRef&)> play) {
  auto target = source->RefAs<AudioSource>();
  auto device = _device;
  auto decoded = _decoded;
  FetchableLoader* loader = FetchableLoader::Create();
  loader->LoadRes<Engine::SoundAsset>(group, path, [=](Engine::AssetRef<Engine::SoundAsset> sound) {
    const std::string key = group + "/" + path;
    AudioClipRef clip;
    // The map saves only the decoding; the file is requested from the loader every time.
    if (auto known = decoded->find(key); known != decoded->end()) {
      clip = known->second;
    } else {
      std::string error;
      clip = device->Decode(Engine::ClipNameFromPath(path), sound->bytes(), error);
      // A failed decode is not stored, so the next request for the same key tries again.
      if (clip) decoded->emplace(key, clip);
    }
    // The asset is given back whether or not decoding worked, because the map keeps the clip and
    // not the asset. The loader is looked up again since it may be gone by now.
    if (FetchableLoader* owner = FetchableLoader::Instance()) owner->ReleaseAsset(sound);
    if (!clip) {
      Engine::Log::Error("Failed to load AudioClip from path: " + path);
      return;
    }
    // The source may have been released, or the switch turned off, while the clip was loading.
    if (!target || !SwitchOn(gate)) return;
    play(*target.Get(), clip);
  });
}

void AudioMgr::PlayEffect(AudioId audioId, bool loop) { PlayEffect(AudioIdName(audioId), loop); }

void AudioMgr::PlayEffect(const std::string& name, bool loop) {
  if (!SwitchOn(Switch::Sfx)) return;
  AudioSource* source = FindFreeAudioSource(false);
  source->loop = loop;
  LoadClip(Configs::IGameBundleName(Configs::IGameBundle::SFX), SfxPath(name), source, Switch::Sfx,
           PlayAsEffect(loop));
}

// A playing source is never free, so a track already running keeps sounding beside the new one
// unless the caller stops it first.
void AudioMgr::playMusic(AudioId audioId, bool loop, float volume) {
  if (!SwitchOn(Switch::Music)) return;
  AudioSource* source = FindFreeAudioSource(true);
  source->Stop();
  LoadClip(Configs::IGameBundleName(Configs::IGameBundle::SFX), SfxPath(AudioIdName(audioId)), source, Switch::Music,
           [loop, volume](AudioSource& target, const AudioClipRef& clip) {
             target.clip = clip;
             target.loop = loop;
             target.SetVolume(volume);
             target.Play();
           });
}

// Goes by the loop flag, not the clip's name: a looping effect stops here too, while music started
// with loop false does not.
void AudioMgr::stopMusic(AudioId) {
  for (AudioSource* source : audioSources)
    if (source->loop && source->isPlaying()) source->Stop();
}

void AudioMgr::stopEffect() {
  for (AudioSource* source : audioSources)
    if (!source->loop && source->isPlaying()) source->Stop();
}

void AudioMgr::StopAllMusic() {
  for (AudioSource* source : audioSources)
    if (IsMusicClip(source->clip)) source->Stop();
}

void AudioMgr::StopAllEffect() {
  for (AudioSource* source : audioSources) {
    // One-shots do not show in the source's main clip, so they are asked for separately. A single
    // matching one-shot stops the whole source.
    auto oneShots = source->PlayingOneShots();
    bool effect = IsEffectClip(source->clip) || std::any_of(oneShots.begin(), oneShots.end(), IsEffectClip);
    if (effect) source->Stop();
  }
  for (auto& [id, entry] : dynamicSourceDict)
    for (auto& source : entry.sources)
      if (source) source->Stop();
}

// Only a bool that is false has an effect. With another type, such as an int 0, the pointer form
// of any_cast gives null instead of throwing, and nothing is stopped.
void AudioMgr::OnChangeIsPlayEffect(const UEvent& evt) {
  if (evt.eventParams.empty()) return;
  const bool* on = std::any_cast<bool>(&evt.eventParams[0]);
  if (on && !*on) StopAllEffect();
}

void AudioMgr::PlayAudio(Configs::IGameBundle group, const std::string& path, bool loop, float volume) {
  if (!SwitchOn(Switch::Sfx)) return;
  AudioSource* source = FindFreeAudioSource(false);
  source->Stop();
  // For a looping request the flag turns true only when the clip arrives, in PlayAsEffect.
  source->loop = false;
  source->SetVolume(volume);
  LoadClip(Configs::IGameBundleName(group), path, source, Switch::Sfx,
           PlayAsEffect(loop));
}

// Asks the catalogue directly because its result also reports failure, whereas LoadRes stays
// silent about a missing file. The clip is decoded afresh and not added to the shared map.
void AudioMgr::GetAudioLength(Configs::IGameBundle group, const std::string& path,
                              std::function<void(float)> onLengthRetrieved) {
  auto device = _device;
  FetchableLoader* loader = FetchableLoader::Create();
  const std::string address = FetchableLoader::FullAddress(Configs::IGameBundleName(group), path);
  loader->Catalogue().Load<Engine::SoundAsset>(address, [=](Engine::AssetResult<Engine::SoundAsset> result) {
    AudioClipRef clip;
    if (result.Succeeded()) {
      std::string error;
      clip = device->Decode(Engine::ClipNameFromPath(path), result.asset->bytes(), error);
      if (FetchableLoader* owner = FetchableLoader::Instance()) owner->ReleaseAsset(result.asset);
    }
    if (!clip) Engine::Log::Error("AudioClip 加载失败");
    if (onLengthRetrieved) onLengthRetrieved(clip ? static_cast<float>(clip->length()) : -1.0f);
  });
}

void AudioMgr::pauseAllAudio() {
  for (AudioSource* source : audioSources) source->Pause();
  for (auto& [id, entry] : dynamicSourceDict)
    for (auto& source : entry.sources)
      if (source) source->Pause();
}

void AudioMgr::resumeAllAudio() {
  for (AudioSource* source : audioSources) source->UnPause();
  for (auto& [id, entry] : dynamicSourceDict)
    for (auto& source : entry.sources)
      if (source) source->UnPause();
}

// Further calls for one target add to its entry. Registration comes before playing, so a source
// with unusable parameters, or a playType other than 0 and 1, is still registered but not started.
void AudioMgr::addDynamicSource(Engine::SceneObject* target, AudioSource* source, int playType,
                                const std::vector<std::any>& paramlist) {
  if (!target || !source) return;
  auto& entry = dynamicSourceDict[target->Id()];
  entry.owner = target->SelfRef();
  entry.sources.push_back(source->RefAs<AudioSource>());
  if (playType == 0) {
    source->Play();
  } else if (playType == 1) {
    const AudioClipRef* clip = paramlist.size() > 0 ? std::any_cast<AudioClipRef>(&paramlist[0]) : nullptr;
    // any_cast needs the exact type: 0.5f is accepted, while 0.5 is a double and leads to the
    // warning.
    const float* volume = paramlist.size() > 1 ? std::any_cast<float>(&paramlist[1]) : nullptr;
    if (!clip || !volume) {
      Engine::Log::Warning("AudioMgr.addDynamicSource: playType 1 needs a clip and a float volume");
      return;
    }
    source->PlayOneShot(*clip, *volume);
  }
}

// Only the registration is dropped; the sources are not stopped.
void AudioMgr::removeDynamicSourceByTarget(Engine::SceneObject* target) {
  if (target) dynamicSourceDict.erase(target->Id());
}

void AudioMgr::ReleaseFreeAudioSource() {
  int idleKept = 0;
  std::vector<AudioSource*> kept;
  for (AudioSource* source : audioSources) {
    // The count rises only for idle sources, as a playing one ends the test early. With five
    // sources of which the second plays, the first, third and fourth are kept as idle and the
    // fifth is destroyed. A source still waiting for its clip counts as idle; if it is destroyed,
    // LoadClip drops the clip.
    if (source->isPlaying() || idleKept++ < InitialSources) {
      kept.push_back(source);
      continue;
    }
    // The claim is erased first so that the map keeps no pointer to a destroyed source.
    _claimedInFrame.erase(source);
    runtime().Destroy(source);
  }
  audioSources = std::move(kept);
}

}  // namespace Core::Mgr
