/*
 * Drives the loading label with two endless tween sequences, one rewriting its text and one
 * scaling it. Start settles the label and the base text before anything plays. Play then builds
 * both sequences anew, and Stop kills them when the object is switched off.
 */
#include "Load/LoadAnimation.h"

#include "Engine/anim/TweenManager.h"
#include "Engine/anim/TweenShortcuts.h"
#include "Engine/core/SceneObject.h"
#include "Engine/ui/TextLabel.h"

std::string LoadAnimation::WithoutTrailingDots(const std::string& caption) {
  std::string out = caption;
  // The ideographic full stop and the ellipsis character count as dots too.
  const std::string ellipsis = "\xE2\x80\xA6", ideographic = "\xE3\x80\x82";
  while (!out.empty()) {
    if (out.back() == '.' || out.back() == ' ') {
      out.pop_back();
    } else if (out.ends_with(ellipsis) || out.ends_with(ideographic)) {
      // Both marks take three bytes in UTF-8, so one cut removes one whole character and never
      // leaves half of one.
      out.resize(out.size() - 3);
    } else {
      break;
    }
  }
  return out;
}

void LoadAnimation::Start() {
  if (!loadingText) loadingText = GetComponent<Engine::TextLabel>();
  if (baseText.empty()) baseText = DefaultBaseText;
  _started = true;
  Play();
}

void LoadAnimation::OnEnable() {
  // The first time, Start begins the animation; after a switch-off it begins again here.
  if (_started) Play();
}

void LoadAnimation::OnDisable() { Stop(); }

void LoadAnimation::NextDots() {
  // Cycles 1, 2, 3, 0 from the initial 0. Stop leaves the count alone, so a restart carries on
  // from it.
  dotCount = (dotCount + 1) % 4;
  if (loadingText) loadingText->SetText(baseText + std::string(static_cast<size_t>(dotCount), '.'));
}

void LoadAnimation::Play() {
  // Kills any running pair before the handles are overwritten, so two sequences never drive the
  // same label.
  Stop();
  auto& tweens = Engine::TweenManager::Of(runtime());
  _textSequence = tweens.CreateSequence();
  _textSequence.AppendCallback([this] { NextDots(); }).AppendInterval(dotInterval).SetLoops(-1).SetTarget(this);

  Engine::SceneObject* label = loadingText ? loadingText->sceneObject() : sceneObject();
  _breathSequence = tweens.CreateSequence();
  _breathSequence.Append(Engine::ScaleTo(label, breathScale, breathDuration))
      .Append(Engine::ScaleTo(label, 1.0f, breathDuration))
      .SetLoops(-1)
      .SetTarget(this);
}

void LoadAnimation::Stop() {
  _textSequence.Kill();
  _breathSequence.Kill();
}
