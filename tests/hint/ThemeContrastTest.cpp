// Text stays readable in both themes: every pairing of a text colour with the surface it is drawn
// on has a contrast ratio of at least 4.5 : 1 (relative luminance as in WCAG 2), and the marks
// that tell lines apart (line on board, a collided line's dashes on its red) at least 3 : 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ArrowCore/BoardTheme.h"
#include "ArrowCore/CollisionCue.h"
#include "ArrowCore/LineHint.h"
#include "Game/ui/UiTheme.h"

namespace {

using Engine::Color;
using UiTheme::Role;

float Channel(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(Color c) { return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b); }
// A see-through colour as it shows over an opaque one.
Color Over(Color top, Color below) {
  return {top.r * top.a + below.r * (1 - top.a), top.g * top.a + below.g * (1 - top.a), top.b * top.a + below.b * (1 - top.a), 1};
}
float Contrast(Color a, Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TEST(ContrastRatioTest, KnownPairs) {
  EXPECT_NEAR(Contrast(Color::White(), Color::Black()), 21.0f, 1e-3);
  EXPECT_NEAR(Contrast(Color::Red(), Color::Red()), 1.0f, 1e-6);
  EXPECT_NEAR(Contrast(*Color::FromHex("#767676"), Color::White()), 4.54f, 0.01f);  // the usual 4.5 grey
  EXPECT_NEAR(Contrast(Over({0, 0, 0, 0.5f}, Color::White()), *Color::FromHex("#808080")), 1.0f, 0.02f);
}

// The board's background: the light theme leaves the picture untinted (white), the dark one tints it.
Color Board(bool dark) { return dark ? ArrowCore::BoardTheme::BackgroundTint(ArrowCore::BoardTheme::Dark) : Color::White(); }

TEST(ThemeContrastTest, TextOnItsSurfaceInBothThemes) {
  struct Pair {
    Role text;
    Role surface;
  };
  const Pair pairs[] = {
      {Role::Text, Role::Panel},         {Role::Text, Role::Card},           {Role::Text, Role::Screen},
      {Role::TextSoft, Role::Panel},     {Role::TextSoft, Role::Card},       {Role::TextSoft, Role::Screen},
      {Role::AccentText, Role::Accent},  {Role::SecondaryText, Role::Secondary},
  };
  for (bool dark : {false, true}) {
    for (const Pair& p : pairs) {
      const Color surface = UiTheme::Of(p.surface, dark);
      const float ratio = Contrast(Over(UiTheme::Of(p.text, dark), surface), surface);
      EXPECT_GE(ratio, 4.5f) << (dark ? "dark" : "light") << " theme: text role " << static_cast<int>(p.text) << " on role "
                             << static_cast<int>(p.surface) << " is " << UiTheme::Of(p.text, dark).ToHex() << " on "
                             << surface.ToHex();
    }
    // Drawn on the board itself: the caption, and the toast pill over the board.
    const Color board = Board(dark);
    EXPECT_GE(Contrast(UiTheme::Of(Role::BoardText, dark), board), 4.5f) << (dark ? "dark" : "light");
    const Color pill = Over(UiTheme::Of(Role::Toast, dark), board);
    EXPECT_GE(Contrast(Over(UiTheme::Of(Role::ToastText, dark), pill), pill), 4.5f) << (dark ? "dark" : "light");
  }
}

TEST(ThemeContrastTest, LinesAndTheCollisionMarkStandOut) {
  for (int theme : {ArrowCore::BoardTheme::Light, ArrowCore::BoardTheme::Dark}) {
    const bool dark = theme != ArrowCore::BoardTheme::Light;
    EXPECT_GE(Contrast(ArrowCore::BoardTheme::LineColor(theme), Board(dark)), 3.0f) << theme;
    // A collided line is red with dashes; red alone is too close to the dark board (2.9 : 1),
    // the dashes stand out from the board and from the red under them without seeing hue.
    const Color dashes = ArrowCore::CollisionCue().dashColor;
    EXPECT_GE(std::max(Contrast(Color::Red(), Board(dark)), Contrast(dashes, Board(dark))), 3.0f) << theme;
  }
  EXPECT_GE(Contrast(ArrowCore::CollisionCue().dashColor, Color::Red()), 3.0f);
}

// The hint's halo is the line's colour, see-through, and swells from thin and faint to wide and
// strong: where it shows beside the line it stands out from the board at every point of a swell.
TEST(ThemeContrastTest, TheHintsHaloStandsOutAtItsFaintest) {
  for (int theme : {ArrowCore::BoardTheme::Light, ArrowCore::BoardTheme::Dark}) {
    const Color board = Board(theme != ArrowCore::BoardTheme::Light);
    Color halo = ArrowCore::BoardTheme::LineColor(theme);
    for (float alpha : {ArrowCore::LineHint::MinAlpha, ArrowCore::LineHint::MaxAlpha}) {
      halo.a = alpha;
      EXPECT_GE(Contrast(Over(halo, board), board), 3.0f) << "theme " << theme << ", alpha " << alpha;
    }
  }
  EXPECT_GT(ArrowCore::LineHint::MinWidthScale, 1.0f) << "at its thinnest the halo still reaches past the line";
}

}  // namespace
