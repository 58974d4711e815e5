// unspool-uiart: draws the screens' pictures (hearts, tutorial hand, result badges, energy bolt,
// theme previews, icons, the home screen's picture) into a folder, assets/Sprites by default.
//
//   build/unspool-uiart [FOLDER]
//   build/unspool-uiart sheet OUT.png COLUMNS WIDTH PICTURE...   (a contact sheet of pictures)
//
// White pictures are icons that the screens tint with the theme's colours; the others carry
// their own colours and read on both the light and the dark theme.
#include <filesystem>
#include <iostream>
#include <cstdlib>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Sheet.h"

using namespace UiArt;

namespace {

// The board's arrow line: a stroke with a head, as on the board.
Shape ArrowLine(std::vector<P> points, float width) {
  // The direction of the head comes from the last two points, so the list needs at least two and
  // the last two must differ; otherwise the length below is zero.
  P end = points.back();
  P before = points[points.size() - 2];
  float dx = end.x - before.x, dy = end.y - before.y;
  float len = std::sqrt(dx * dx + dy * dy);
  dx /= len;
  dy /= len;
  // The head scales with the line: its tip lies 0.9 * 2.2 = 1.98 widths past the end, and its back
  // corners 1.76 widths to either side. For width 0.045 and a line ending at (0.56, 0.98) going
  // right, the tip is at x = 0.649 and the corners at y = 1.059 and 0.901.
  float h = width * 2.2f;
  P tip{end.x + dx * h * 0.9f, end.y + dy * h * 0.9f};
  P left{end.x - dy * h * 0.8f, end.y + dx * h * 0.8f};
  P right{end.x + dy * h * 0.8f, end.y - dx * h * 0.8f};
  return Union({Stroke(points, width), Polygon({tip, left, right})});
}

// Painted from back to front, since each fill covers the ones before: shadow, body, gradient, then
// two highlights.
bool HeartFull(const std::string& dir) {
  Picture pic(128, 128);
  Shape heart = Heart({0.5f, 0.5f}, 0.86f);
  // The shadow is the same heart 0.025 lower, about 3 pixels at this size, so it shows mainly
  // below the body.
  pic.Fill(Moved(heart, {0, -0.025f}), Hex("#9E1B30", 0.35f));
  pic.Fill(heart, Hex("#C8243D"));
  pic.Fill(Grow(heart, -0.0f), Vertical(Hex("#FF6F80"), Hex("#D92843"), 0.12f, 0.86f));
  // Turning the ellipse about its own centre tilts the highlight without moving it.
  pic.Fill(Rotated(Ellipse({0.33f, 0.66f}, 0.11f, 0.065f), {0.33f, 0.66f}, 35), Hex("#FFFFFF", 0.7f));
  pic.Fill(Disc({0.45f, 0.72f}, 0.03f), Hex("#FFFFFF", 0.55f));
  return pic.Save(dir + "/heart_full.png");
}

bool HeartLost(const std::string& dir) {
  Picture pic(128, 128);
  Shape heart = Heart({0.5f, 0.5f}, 0.86f);
  // The inner heart sits 0.01 higher than the outer one, which leaves the rim slightly thicker at
  // the bottom.
  Shape inner = Heart({0.5f, 0.51f}, 0.66f);
  pic.Fill(inner, Hex("#FFFFFF", 0.28f));
  // The inner heart is cut out of the rim, so the faint centre keeps its 0.28 alpha instead of
  // being covered by solid white.
  pic.Fill(Minus(heart, inner), Hex("#FFFFFF"));
  return pic.Save(dir + "/heart_lost.png");
}

bool HeartBroken(const std::string& dir) {
  Picture pic(256, 256);
  Shape heart = Heart({0.5f, 0.5f}, 0.8f);
  // A zigzag crack down the middle; the halves lean apart.
  std::vector<P> crack{{0.5f, 0.92f}, {0.46f, 0.72f}, {0.55f, 0.58f}, {0.45f, 0.42f}, {0.52f, 0.28f}, {0.5f, 0.0f}};
  std::vector<P> leftSide{{0.0f, 0.0f}, {0.0f, 1.0f}};
  leftSide.insert(leftSide.begin() + 1, crack.rbegin(), crack.rend());
  std::reverse(leftSide.begin(), leftSide.end());
  // The region left of the crack: from the top left corner down the zigzag to the bottom left
  // corner, closed along the left edge. The corners lie outside the heart, so the crack is the one
  // edge that cuts it.
  std::vector<P> leftPoly{{0, 1}};
  for (const P& p : crack) leftPoly.push_back(p);
  leftPoly.push_back({0, 0});
  // Both halves come from the same polygon, one by intersection and one by subtraction, so they
  // fit together exactly along the crack before they are moved.
  Shape leftHalf = Intersect(heart, Polygon(leftPoly));
  Shape rightHalf = Minus(heart, Polygon(leftPoly));
  // Each half shifts 0.035 outward, opening a gap of 0.07, or about 18 pixels. They then turn by
  // opposite angles about one point near the heart's lower tip, which keeps the two movements
  // symmetrical.
  Shape l = Rotated(Moved(leftHalf, {-0.035f, 0}), {0.5f, 0.1f}, 7);
  Shape r = Rotated(Moved(rightHalf, {0.035f, 0}), {0.5f, 0.1f}, -7);
  Paint red = Vertical(Hex("#FF6F80"), Hex("#D02A44"), 0.15f, 0.85f);
  // One fill of both halves together; two separate translucent fills would darken any place where
  // the shadows overlap.
  pic.Fill(Moved(Union({l, r}), {0, -0.02f}), Hex("#7E1426", 0.3f));
  pic.Fill(l, red);
  pic.Fill(r, red);
  pic.Fill(Rotated(Ellipse({0.32f, 0.66f}, 0.09f, 0.05f), {0.32f, 0.66f}, 35), Hex("#FFFFFF", 0.65f));
  return pic.Save(dir + "/heart_broken.png");
}

bool Hand(const std::string& dir) {
  Picture pic(160, 192);  // fingertip near (0.30, 0.95) of the picture
  // Drawn upright, then tilted; units: x 0..1, y 0..1.2.
  Shape finger = Capsule({0.38f, 1.05f}, {0.38f, 0.6f}, 0.17f);
  Shape palm = RoundBox(0.28f, 0.12f, 0.82f, 0.66f, 0.14f);
  Shape f2 = Capsule({0.55f, 0.66f}, {0.55f, 0.56f}, 0.16f);
  Shape f3 = Capsule({0.68f, 0.63f}, {0.68f, 0.52f}, 0.15f);
  Shape f4 = Capsule({0.79f, 0.58f}, {0.79f, 0.44f}, 0.13f);
  Shape thumb = Capsule({0.31f, 0.42f}, {0.14f, 0.6f}, 0.15f);
  Shape cuff = RoundBox(0.3f, 0.0f, 0.8f, 0.16f, 0.05f);
  // Hand and sleeve turn by the same angle about the same point, so they still meet at the wrist
  // after the tilt. The knuckle lines further down repeat these numbers and must change with them.
  Shape hand = Rotated(Union({finger, palm, f2, f3, f4, thumb}), {0.4f, 0.5f}, 18);
  Shape sleeve = Rotated(cuff, {0.4f, 0.5f}, 18);
  // Filled before the hand and sleeve, the grown shape remains visible as a dark rim around both,
  // with no line between them.
  Shape outline = Grow(Union({hand, sleeve}), 0.035f);
  pic.Fill(Moved(outline, {0.02f, -0.03f}), Hex("#000000", 0.25f));
  pic.Fill(outline, Hex("#1E2A44"));
  // The sleeve goes first because the palm starts at 0.12 and the cuff ends at 0.16; the hand then
  // covers the overlap.
  pic.Fill(sleeve, Hex("#3D7BF2"));
  pic.Fill(hand, Vertical(Hex("#FFFFFF"), Hex("#E4E9F4"), 0.1f, 1.1f));
  // Knuckle lines.
  pic.Fill(Rotated(Union({Capsule({0.55f, 0.5f}, {0.55f, 0.56f}, 0.018f), Capsule({0.68f, 0.47f}, {0.68f, 0.53f}, 0.018f)}),
                   {0.4f, 0.5f}, 18),
           Hex("#1E2A44", 0.55f));
  return pic.Save(dir + "/hand.png");
}

bool Badge(const std::string& dir) {
  Picture pic(256, 256);
  // Ribbon tails behind the medal.
  pic.Fill(Polygon({{0.36f, 0.42f}, {0.26f, 0.04f}, {0.36f, 0.1f}, {0.42f, 0.02f}, {0.5f, 0.4f}}), Hex("#2F63D6"));
  // The left tail mirrored about x = 0.5, so 0.26 becomes 0.74. The upper corners of both tails
  // end up behind the medal.
  pic.Fill(Polygon({{0.64f, 0.42f}, {0.74f, 0.04f}, {0.64f, 0.1f}, {0.58f, 0.02f}, {0.5f, 0.4f}}), Hex("#3D7BF2"));
  // The shadow disc has the medal's radius but sits 0.02 lower, so a crescent of about 5 pixels
  // shows under it.
  pic.Fill(Disc({0.5f, 0.55f}, 0.36f), Hex("#000000", 0.18f));
  pic.Fill(Disc({0.5f, 0.57f}, 0.36f), Hex("#D8901C"));
  // The smaller face leaves 0.05 of the darker disc showing as the medal's rim.
  pic.Fill(Disc({0.5f, 0.57f}, 0.31f), Vertical(Hex("#FFD978"), Hex("#F2A925"), 0.27f, 0.88f));
  pic.Fill(Ring({0.5f, 0.57f}, 0.27f, 0.285f), Hex("#FFFFFF", 0.45f));
  pic.Fill(Moved(Star({0.5f, 0.56f}, 0.2f, 0.085f), {0, -0.012f}), Hex("#B8740F", 0.55f));
  pic.Fill(Star({0.5f, 0.57f}, 0.2f, 0.085f), Hex("#FFFFFF"));
  pic.Fill(Rotated(Ellipse({0.35f, 0.74f}, 0.07f, 0.035f), {0.35f, 0.74f}, 40), Hex("#FFFFFF", 0.6f));
  return pic.Save(dir + "/badge_win.png");
}

bool Bolt(const std::string& dir) {
  Picture pic(128, 128);
  Shape bolt = Polygon({{0.58f, 0.96f}, {0.22f, 0.46f}, {0.46f, 0.46f}, {0.38f, 0.04f}, {0.8f, 0.58f}, {0.55f, 0.58f}});
  // The outline is a grown copy drawn underneath, so the bolt itself keeps its full size.
  pic.Fill(Grow(bolt, 0.035f), Hex("#C67A0A"));
  pic.Fill(bolt, Vertical(Hex("#FFE27A"), Hex("#F6A623"), 0.05f, 0.95f));
  pic.Fill(Polygon({{0.56f, 0.86f}, {0.34f, 0.52f}, {0.42f, 0.52f}}), Hex("#FFFFFF", 0.5f));
  return pic.Save(dir + "/bolt.png");
}

bool ThemePreview(const std::string& dir, bool dark) {
  Picture pic(240, 320);  // units: x 0..1, y 0..1.333
  const char* bg = dark ? "#32374D" : "#F0F5FC";
  const char* line = dark ? "#D8E4FE" : "#111111";
  // The panel fills the whole picture, 320 / 240 = 1.333 units high; its rounded corners stay
  // transparent.
  pic.Fill(RoundBox(0.0f, 0.0f, 1.0f, 1.333f, 0.09f), Hex(bg));
  // Hearts at x = 0.38, 0.50 and 0.62, centred across the picture.
  for (int i = 0; i < 3; ++i) pic.Fill(Heart({0.38f + 0.12f * i, 1.2f}, 0.09f), Hex("#E8384F"));
  float w = 0.045f;
  Rgba c = Hex(line);
  // The last point of each list carries the head, which needs another 0.089 of free space. The
  // line ending at y = 1.0 reaches 1.089 and stays below the hearts, whose lower tips are near
  // 1.156.
  pic.Fill(ArrowLine({{0.18f, 0.98f}, {0.56f, 0.98f}}, w), c);
  pic.Fill(ArrowLine({{0.82f, 0.62f}, {0.82f, 1.0f}}, w), c);
  pic.Fill(ArrowLine({{0.56f, 0.62f}, {0.56f, 0.8f}, {0.2f, 0.8f}}, w), c);
  pic.Fill(ArrowLine({{0.2f, 0.62f}, {0.2f, 0.36f}}, w), c);
  pic.Fill(ArrowLine({{0.44f, 0.34f}, {0.44f, 0.2f}, {0.78f, 0.2f}}, w), c);
  pic.Fill(ArrowLine({{0.82f, 0.44f}, {0.52f, 0.44f}}, w), c);
  return pic.Save(dir + (dark ? "/theme_dark.png" : "/theme_light.png"));
}

bool Palette(const std::string& dir) {
  Picture pic(128, 128);
  Shape blob = Union({Ellipse({0.5f, 0.52f}, 0.42f, 0.36f)});
  Shape notch = Disc({0.78f, 0.24f}, 0.13f);
  Shape holes = Union({Disc({0.32f, 0.6f}, 0.065f), Disc({0.48f, 0.72f}, 0.065f), Disc({0.66f, 0.66f}, 0.065f),
                       Disc({0.3f, 0.4f}, 0.06f)});
  // Notch and holes are cut from the shape rather than painted over, so they stay transparent and
  // whatever lies behind the icon shows through.
  pic.Fill(Minus(Minus(blob, notch), holes), Hex("#FFFFFF"));
  return pic.Save(dir + "/palette.png");
}

bool Video(const std::string& dir) {
  Picture pic(128, 128);
  Shape screen = RoundBox(0.1f, 0.22f, 0.72f, 0.78f, 0.1f);
  Shape lens = Polygon({{0.7f, 0.5f}, {0.92f, 0.7f}, {0.92f, 0.3f}});
  Shape play = Polygon({{0.33f, 0.37f}, {0.33f, 0.63f}, {0.54f, 0.5f}});
  // The play mark is cut from the screen alone. The lens starts at 0.70, inside the screen's edge
  // at 0.72, so the union has no seam.
  pic.Fill(Union({Minus(screen, play), lens}), Hex("#FFFFFF"));
  return pic.Save(dir + "/video.png");
}

// The home screen's picture: lines of the board in the accent colours, sliding out of a frame.
bool HomeArt(const std::string& dir) {
  Picture pic(512, 512);
  pic.Fill(Moved(RoundBox(0.14f, 0.14f, 0.86f, 0.86f, 0.1f), {0, -0.015f}), Hex("#0E1426", 0.16f));
  pic.Fill(RoundBox(0.14f, 0.14f, 0.86f, 0.86f, 0.1f), Hex("#FFFFFF"));
  // The border is the difference of two boxes 0.015 apart, about 8 pixels, with the inner corner
  // radius reduced to suit.
  pic.Fill(Minus(RoundBox(0.14f, 0.14f, 0.86f, 0.86f, 0.1f), RoundBox(0.155f, 0.155f, 0.845f, 0.845f, 0.088f)),
           Hex("#D5DDEB"));
  // The lines that leave the frame end a head's length short of the picture's edge (the head
  // reaches 2 line widths past a line's end), so that their heads are drawn whole.
  float w = 0.042f;
  pic.Fill(ArrowLine({{0.26f, 0.74f}, {0.58f, 0.74f}}, w), Hex("#1E2A44"));
  pic.Fill(ArrowLine({{0.74f, 0.46f}, {0.74f, 0.88f}}, w), Hex("#3D7BF2"));
  pic.Fill(ArrowLine({{0.58f, 0.3f}, {0.58f, 0.58f}, {0.26f, 0.58f}}, w), Hex("#1E2A44"));
  pic.Fill(ArrowLine({{0.26f, 0.44f}, {0.26f, 0.3f}, {0.42f, 0.3f}}, w), Hex("#1E2A44"));
  // Starts inside the frame, crosses its left edge at 0.14 and ends at 0.12; the head then reaches
  // 0.12 - 1.98 * 0.042 = 0.037, still within the picture.
  pic.Fill(ArrowLine({{0.42f, 0.44f}, {0.12f, 0.44f}}, w), Hex("#E8384F"));
  pic.Fill(ArrowLine({{0.74f, 0.3f}, {0.74f, 0.22f}, {0.9f, 0.22f}}, w), Hex("#2DB67C"));
  // Sparkles where the lines leave.
  pic.Fill(Star({0.86f, 0.86f}, 0.035f, 0.012f), Hex("#F5B73B"));
  pic.Fill(Star({0.12f, 0.56f}, 0.03f, 0.01f), Hex("#F5B73B"));
  pic.Fill(Star({0.95f, 0.32f}, 0.025f, 0.009f), Hex("#F5B73B"));
  return pic.Save(dir + "/home_art.png");
}

}  // namespace

int main(int argc, char** argv) {
  // The word alone selects this mode, so a folder of that name has to be given as "./sheet".
  if (argc > 1 && std::string(argv[1]) == "sheet") {
    // Six counts the program name, the mode, the output, both numbers and at least one picture.
    if (argc < 6) {
      std::cerr << "usage: " << argv[0] << " sheet OUT.png COLUMNS WIDTH PICTURE...\n";
      return 2;
    }
    std::vector<std::string> pictures(argv + 5, argv + argc);
    // Text that is not a number becomes 0 here and is turned down by the check below.
    int columns = std::atoi(argv[3]), width = std::atoi(argv[4]);
    if (columns < 1 || width < 8) {
      std::cerr << "COLUMNS must be at least 1 and WIDTH at least 8\n";
      return 2;
    }
    return UiArt::MakeSheet(argv[2], pictures, columns, width) ? 0 : 1;
  }
  std::string dir = argc > 1 ? argv[1] : "assets/Sprites";
  if (argc > 2 || dir == "-h" || dir == "--help") {
    std::cout << "usage: " << argv[0] << " [FOLDER]   (default assets/Sprites)\n";
    return dir == "-h" || dir == "--help" ? 0 : 2;
  }
  std::error_code ec;
  // With ec given, a failure here does not throw; a folder that cannot be written to shows up when
  // the first picture is saved.
  std::filesystem::create_directories(dir, ec);
  // Stops at the first picture that fails; those written before it stay in the folder.
  bool ok = HeartFull(dir) && HeartLost(dir) && HeartBroken(dir) && Hand(dir) && Badge(dir) && Bolt(dir) &&
            ThemePreview(dir, false) && ThemePreview(dir, true) && Palette(dir) && Video(dir) && HomeArt(dir);
  if (!ok) return 1;
  std::cout << "pictures written to " << dir << "\n";
  return 0;
}
