#pragma once
// The hint's pulse on one line: for two seconds a wider, see-through stroke in the line's own
// colour swells and fades under the line four times, then goes. It is drawn beside the line's
// own stroke (which it never changes), so it shows in either theme and on a line that is also
// flashing after a collision; it does not tap the line or change its state.
#include "Engine/render/Renderable.h"

namespace ArrowCore {

class LineHint : public Engine::Renderable {
public:
  static constexpr float Duration = 2.0f;   // seconds
  static constexpr float Period = 0.5f;     // one swell and fade
  static constexpr float MaxWidthScale = 3.0f;  // halo width at the top of a swell, in line widths
  static constexpr float MinAlpha = 0.15f, MaxAlpha = 0.55f;

  // Starts the pulse from the beginning (again, when it is running).
  void Play();
  void Stop();
  bool IsPlaying() const { return _playing; }
  float Elapsed() const { return _elapsed; }
  // Where in its swell the pulse is: 0 thin and faint, 1 widest and strongest.
  float Swell() const;
  // The halo's width in world units and its alpha now, for a line of width `lineWidth`.
  float HaloWidth(float lineWidth) const;
  float HaloAlpha() const;

  void Update() override;
  void Draw(Engine::DrawContext& context) override;
  std::string TypeName() const override { return "LineHint"; }

private:
  bool _playing = false;
  float _elapsed = 0;
};

}  // namespace ArrowCore
