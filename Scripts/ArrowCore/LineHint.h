#pragma once
// The hint's pulse on one line: a wider, see-through stroke in the line's own colour swells and
// fades under the line, twice a second, until the line is tapped or MaxDuration has passed, so a
// player who looks away for a moment still finds it. At its faintest it stands out from the board
// by at least 3 : 1 in either theme, and it always reaches beyond the line's own stroke (which it
// never changes), so it shows on a line that is also flashing after a collision; it does not tap
// the line or change its state.
#include "Engine/render/Renderable.h"

namespace ArrowCore {

class LineHint : public Engine::Renderable {
public:
  static constexpr float MaxDuration = 10.0f;  // seconds, when the line is not tapped first
  static constexpr float Period = 0.5f;        // one swell and fade
  // Halo width at the bottom and the top of a swell, in line widths.
  static constexpr float MinWidthScale = 1.6f, MaxWidthScale = 3.0f;
  static constexpr float MinAlpha = 0.5f, MaxAlpha = 0.85f;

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
