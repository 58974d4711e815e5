// Text stays readable and controls stay visible in both themes: every text colour of the screens
// has a contrast ratio of at least 4.5 : 1 with the surface it is drawn on (relative luminance as
// in WCAG 2), every control and icon at least 3 : 1, as do the marks that tell lines apart (line
// on board, a collided line's dashes on its red).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ArrowCore/BoardTheme.h"
#include "ArrowCore/CollisionCue.h"
#include "ArrowCore/LineHint.h"
#include "Engine/assets/AssetRoot.h"
#include "Engine/ui/Dropdown.h"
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

// Every themed graphic of every interface template, against what it is drawn on, in both themes.
// What a graphic sits on is the nearest enclosing shape (a shape without a picture that holds other
// graphics: a panel, a button, a pill), or a full-screen background drawn before it (a backdrop, the
// home screen's background), or else the board. Texts need 4.5 : 1; icons, shapes that stand on
// their own (tracks, fills, knobs, marks) and outlines 3 : 1. Shapes that only decorate (they ignore
// the pointer and wear a surface colour) and pictures drawn in their own colours are not pairs.
class TemplateContrast {
public:
  explicit TemplateContrast(bool dark) : _dark(dark) {}

  void Check(const nlohmann::json& root) { Walk(root, "", Board(_dark), "board"); }
  int pairs = 0;

private:
  struct Themed {
    bool text = false, image = false, picture = false, pointer = true;
    std::optional<Role> role;
    std::string roleName;
    float alpha = 1;
    std::vector<Color> outlines;
  };

  static Themed Read(const nlohmann::json& object) {
    Themed t;
    for (const auto& c : object.value("components", nlohmann::json::array())) {
      std::string type = c.value("type", "");
      std::transform(type.begin(), type.end(), type.begin(), [](unsigned char ch) { return std::tolower(ch); });
      if (type == "text") {
        t.text = true;
        t.pointer = c.value("raycastTarget", false);
      } else if (type == "image") {
        t.image = true;
        t.picture = c.contains("sprite");
        t.pointer = c.value("raycastTarget", true);
      } else if (type == "themecolor") {
        t.roleName = c.value("role", "");
        t.role = UiTheme::RoleFromName(t.roleName);
        EXPECT_TRUE(t.role.has_value()) << c.dump();
        t.alpha = c.value("alpha", 1.0f);
      } else if (type == "outline") {
        t.outlines.push_back(Color::FromHex(c.value("color", "#000000")).value_or(Color::Black()));
      }
    }
    return t;
  }

  static bool SurfaceRole(Role role) {
    return role == Role::Backdrop || role == Role::Screen || role == Role::ScreenDeco || role == Role::Panel || role == Role::Card;
  }

  void Expect(Color shown, Color surface, float least, const std::string& what) {
    ++pairs;
    const float ratio = Contrast(shown, surface);
    EXPECT_GE(ratio, least) << (_dark ? "dark" : "light") << " theme, " << what << ": " << shown.ToHex() << " on "
                            << surface.ToHex() << " is " << ratio << " : 1";
  }

  // Returns the colour later siblings sit on when the object is a full-screen background.
  std::optional<Color> Walk(const nlohmann::json& object, const std::string& parentPath, Color surface, const std::string& surfaceName) {
    const std::string path = parentPath + "/" + object.value("name", "?");
    const nlohmann::json children = object.value("children", nlohmann::json::array());
    const Themed t = Read(object);
    std::optional<Color> background;
    if ((t.text || t.image) && t.role) {
      Color own = UiTheme::Of(*t.role, _dark);
      own.a *= t.alpha;
      const Color shown = Over(own, surface);
      const std::string what = path + " (" + t.roleName + " on " + surfaceName + ")";
      const bool fillsParent = object.value("anchor", "") == "stretch" && object.value("size", nlohmann::json::array({0, 0})) == nlohmann::json::array({0, 0});
      if (t.text) {
        Expect(shown, surface, 4.5f, what);
      } else if (!t.picture && !children.empty()) {
        surface = shown;  // a panel, button or pill: what is inside sits on it
      } else if (!t.picture && fillsParent) {
        background = shown;
      } else if (!t.picture && !t.pointer && SurfaceRole(*t.role)) {
        // decoration
      } else {
        Expect(shown, surface, 3.0f, what);
      }
      for (const Color& outline : t.outlines) Expect(Over(outline, surface), surface, 3.0f, what + " outline");
    }
    const std::string name = t.role && t.image && !t.picture && !children.empty() ? path : surfaceName;
    std::string below = name;
    for (const auto& child : children)
      if (auto under = Walk(child, path, surface, below)) {
        surface = *under;
        below = path + "/" + child.value("name", "?");
      }
    return background;
  }

  bool _dark;
};

TEST(ThemeContrastTest, EveryTemplateColourPairInBothThemes) {
  const std::filesystem::path folder = Engine::ResolveAssetRoot("") / "Interface";
  std::vector<std::filesystem::path> templates;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".json") templates.push_back(entry.path());
  std::sort(templates.begin(), templates.end());
  ASSERT_GE(templates.size(), 9u) << folder;
  for (bool dark : {false, true}) {
    for (const auto& file : templates) {
      std::ifstream in(file);
      const nlohmann::json root = nlohmann::json::parse(in);
      TemplateContrast check(dark);
      check.Check(root);
      EXPECT_GT(check.pairs, 0) << file;
    }
  }
}

// A drop-down's open list is painted from the theme too: its items' text on the list and on the
// picked and hovered rows, and the check mark by the picked one.
TEST(ThemeContrastTest, DropdownListInBothThemes) {
  for (bool dark : {false, true}) {
    Engine::Dropdown list;
    UiTheme::PaintList(list, dark);
    struct Pair {
      const char* what;
      Color shown, under;
      float least;
    };
    const Pair pairs[] = {
        {"item on list", list.itemTextColor, list.listColor, 4.5f},
        {"item on picked row", list.itemTextColor, list.selectedItemColor, 4.5f},
        {"item on hovered row", list.itemTextColor, list.hoveredItemColor, 4.5f},
        {"check on picked row", list.checkColor, list.selectedItemColor, 3.0f},
    };
    for (const Pair& p : pairs)
      EXPECT_GE(Contrast(Over(p.shown, p.under), p.under), p.least) << (dark ? "dark: " : "light: ") << p.what << " "
                                                                     << p.shown.ToHex() << " on " << p.under.ToHex();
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

// The toast shows over the board, the home screen and the pop-ups, and goes by itself in two
// seconds: its pill has to stand out from each of them at a glance (3 : 1, as a control), and its
// text has to read on the pill (4.5 : 1), in both themes.
TEST(ThemeContrastTest, TheToastStandsOutFromWhatItShowsOver) {
  for (bool dark : {false, true}) {
    const Color pill = UiTheme::Of(Role::Toast, dark);
    EXPECT_GE(Contrast(UiTheme::Of(Role::ToastText, dark), pill), 4.5f) << (dark ? "dark" : "light") << " theme, text on the pill";
    struct Under {
      const char* what;
      Color color;
    };
    const Under unders[] = {
        {"board", Board(dark)},
        {"home screen", UiTheme::Of(Role::Screen, dark)},
        {"pop-up panel", UiTheme::Of(Role::Panel, dark)},
        {"card on a panel", UiTheme::Of(Role::Card, dark)},
    };
    for (const Under& under : unders)
      EXPECT_GE(Contrast(pill, under.color), 3.0f) << (dark ? "dark" : "light") << " theme, pill " << pill.ToHex() << " on the "
                                                   << under.what << " " << under.color.ToHex();
  }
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
