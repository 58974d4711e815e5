#pragma once
// The loading label's animation: the label reads the base text followed by one, two, three and
// then no full stops, changing every half second, while it breathes (scales to breathScale and
// back, half a second each way). Both run without end while the object is on and stop when it is
// switched off; they start again when it is switched back on.
//
// baseText is "加载中" unless the boot gives the label's own caption (the loading text of the
// interface language without its trailing dots), so that the label keeps the player's language.
#include <string>

#include "Engine/anim/Tween.h"
#include "Engine/core/Component.h"

namespace Engine {
class TextLabel;
}

class LoadAnimation : public Engine::Component {
public:
  static constexpr const char* DefaultBaseText = "加载中";

  Engine::TextLabel* loadingText = nullptr;  // none: the label on this object
  std::string baseText;                      // empty: DefaultBaseText
  int dotCount = 0;
  float breathScale = 1.01f;
  float breathDuration = 0.5f;
  // Seconds between two changes of the dots.
  float dotInterval = 0.5f;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "LoadAnimation"; }

  // "Loading..." -> "Loading": the caption without the dots (and spaces) it ends in.
  static std::string WithoutTrailingDots(const std::string& caption);

private:
  void Play();
  void Stop();
  void NextDots();

  Engine::Sequence _textSequence;
  Engine::Sequence _breathSequence;
  bool _started = false;
};
