#pragma once
// Sound effects and background music. The manager keeps a pool of audio sources on its own scene
// object (three at start; it only grows), picks a free source for each request, loads the clip
// from asset group SFX at "/" + name + ".mp3" through the asset loader and starts it when the clip
// arrives. The user record's switches decide: with `sfx` off no effect is requested, with `music`
// off no music is; a clip that arrives after its switch went off is not started.
//
// It plays on the process's audio device (Engine::AudioSystem): without a sound card that is the
// dummy driver, or at worst the silent device, so the game runs the same, silently, after one
// log line.
#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Core/Base/Singleton.h"
#include "Core/Configs/IGameBundle.h"
#include "Core/Mgr/EventMgr.h"
#include "Engine/audio/AudioDevice.h"
#include "Engine/audio/AudioSource.h"
#include "Engine/core/Ref.h"

namespace Core::Mgr {

// Sound identifiers; the enumerator's name is the clip's file name.
enum class AudioId {
  Click = 0,
  Bgm = 1,
  Wrong = 2,
  Victory = 3,
  Failed = 4,
};

// "Click", "Bgm", ...; "" for a value outside the enumeration.
std::string AudioIdName(AudioId id);

// A sound row; its path is "/" + the id's name + "." + suffix. Carried for the data tables.
struct AudioConf {
  AudioId audioId = AudioId::Click;
  std::string bundleName = "SFX";
  std::string suffix = "mp3";
  std::string Path() const { return "/" + AudioIdName(audioId) + "." + suffix; }
};

// Names of the two switches, as the data tables spell them.
struct AudioSetting {
  static constexpr const char* canPlaySound = "canPlaySound";
  static constexpr const char* canPlayMusic = "canPlayMusic";
};

class AudioMgr : public Base::StageAllSceneSingletonVisible<AudioMgr> {
public:
  // The object that carries every pooled source (the manager's own object).
  Engine::SceneObject* playLocation = nullptr;
  // The pool, in creation order.
  std::vector<Engine::AudioSource*> audioSources;
  // Sources other objects registered to be stopped, paused and resumed with the pool, by owner.
  struct DynamicSources {
    Engine::Ref<Engine::SceneObject> owner;
    std::vector<Engine::Ref<Engine::AudioSource>> sources;
  };
  std::map<unsigned long long, DynamicSources> dynamicSourceDict;  // by owner object id

  static constexpr int InitialSources = 3;
  // Clips longer than this are treated as music by StopAllEffect.
  static constexpr double MaxEffectSeconds = 100.0;

  // Effects: the clip named by `audioId`, or by file name ("1" .. "7" for the tap sounds).
  void PlayEffect(AudioId audioId, bool loop = false);
  void PlayEffect(const std::string& name, bool loop = false);
  // Music on a looping source, at `volume`.
  void playMusic(AudioId audioId, bool loop, float volume);
  // Stops every looping source that plays; the id is not used.
  void stopMusic(AudioId audioId);
  // Stops every non-looping source that plays.
  void stopEffect();
  // Stops every source whose clip name contains "Bgm".
  void StopAllMusic();
  // Stops every source sounding a clip whose name does not contain "Bgm" and that is at most
  // MaxEffectSeconds long (its main clip or a one-shot), and every registered dynamic source.
  void StopAllEffect();
  // With a first parameter false: StopAllEffect().
  void OnChangeIsPlayEffect(const UEvent& evt);
  void ButtonClickEffect() { PlayEffect(AudioId::Click, false); }
  // Any clip by group and path on a free effect source.
  void PlayAudio(Configs::IGameBundle group, const std::string& path, bool loop, float volume);
  // The clip's length in seconds, or -1 with the error line "AudioClip 加载失败" when it cannot
  // be loaded (a missing file too, so the caller is always answered).
  void GetAudioLength(Configs::IGameBundle group, const std::string& path, std::function<void(float)> onLengthRetrieved);
  void pauseAllAudio();
  void resumeAllAudio();
  // Registers `source` under `target` and plays it: playType 0 plays its own clip, 1 plays
  // paramlist[0] (an Engine::AudioClipRef) once at volume paramlist[1] (a float).
  void addDynamicSource(Engine::SceneObject* target, Engine::AudioSource* source, int playType,
                        const std::vector<std::any>& paramlist = {});
  void removeDynamicSourceByTarget(Engine::SceneObject* target);
  // Destroys idle pooled sources beyond the first three idle ones.
  void ReleaseFreeAudioSource();

  // The first pooled source that is idle, was not handed out earlier in this frame, and whose
  // loop flag equals `isMusic`; a new source when there is none.
  Engine::AudioSource* FindFreeAudioSource(bool isMusic);

  void OnInit() override;

private:
  enum class Switch { Sfx, Music };
  static bool SwitchOn(Switch which);
  Engine::AudioSource* AddSource();
  // Loads "/" + name + ".mp3" from SFX (or any group and path) and hands the decoded clip to
  // `play` on a later frame, when the source still exists and the switch is still on.
  void LoadClip(const std::string& group, const std::string& path, Engine::AudioSource* source, Switch gate,
                std::function<void(Engine::AudioSource&, const Engine::AudioClipRef&)> play);

  std::shared_ptr<Engine::AudioDevice> _device;
  // Clips decoded so far, by group and path: a sound played again (a button's click) is not
  // decoded again. Clips are immutable and shared by the sources that play them.
  std::shared_ptr<std::map<std::string, Engine::AudioClipRef>> _decoded =
      std::make_shared<std::map<std::string, Engine::AudioClipRef>>();
  // Sources handed out in a frame are not handed out again in that frame, so several requests of
  // one frame spread over distinct sources before any of their clips has arrived.
  std::map<Engine::AudioSource*, long long> _claimedInFrame;
};

}  // namespace Core::Mgr
