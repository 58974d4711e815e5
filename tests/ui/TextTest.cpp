// Text: line breaking, fonts per language, the texture cache, and labels that keep their text
// inside their boxes (checked on the recorded draws).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "Engine/core/Log.h"
#include "Engine/render/Camera.h"
#include "Engine/render/RecordingRenderer.h"
#include "Engine/render/RenderSystem.h"
#include "Engine/text/LineBreak.h"
#include "Engine/text/TextRenderer.h"
#include "Engine/ui/TextLabel.h"
#include "UiTestSupport.h"

using namespace Engine;

namespace {

// Ten pixels a character, whatever the character.
int TenPerCharacter(std::string_view s) { return static_cast<int>(CodePointCount(s)) * 10; }

// Measuring at ten pixels a character makes the expected breaks plain arithmetic, with no font
// needed: a width of 35 holds three characters, as a fourth would need 40.
std::vector<std::string> Lines(std::string_view text, int width) {
  std::vector<std::string> out;
  for (const auto& line : BreakLines(text, width, TenPerCharacter)) out.push_back(line.text);
  return out;
}

// The limit is inclusive: "hello world" is 11 characters, 110 pixels, and stays whole at 110. At
// width 20 "你好" would fill the first line exactly, but the comma would then open the next one, so
// "好" moves down with it and the first line is left with one character.
TEST(LineBreakTest, BreaksAtSpacesBetweenIdeographsAndInsideOverlongWords) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  } cases[] = {
      {"hello world", 60, {"hello", "world"}},
      {"hello world", 0, {"hello world"}},                 // no wrapping
      {"hello world", 110, {"hello world"}},               // fits exactly
      {"aa   bb", 30, {"aa", "bb"}},                        // spaces at the break are dropped
      {"abcdefghij", 35, {"abc", "def", "ghi", "j"}},      // a word wider than the line
      {"中文字符测试", 30, {"中文字", "符测试"}},
      {"你好，世界", 20, {"你", "好，", "世界"}},           // a comma never starts a line
      {"日本語のテキスト", 40, {"日本語の", "テキスト"}},
      {"한국어 텍스트", 40, {"한국어", "텍스트"}},
      {"Level 25 レベル", 80, {"Level 25", "レベル"}},
      {"a\n\nb", 100, {"a", "", "b"}},                      // explicit breaks, an empty line kept
      {"", 100, {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.text << " in " << c.width;
}

// Text `id` of a readable language table in tools/languages.
std::string TableText(const std::string& table, int id) {
  // A table that can't be opened needs no check of its own: the first getline fails and the search
  // ends at the failure below, as for an id that isn't there.
  std::ifstream in(std::string(UNSPOOL_SOURCE_DIR) + "/tools/languages/" + table + ".txt");
  // The equals sign belongs to the key, so looking for 1 tries "1=" and doesn't stop at a line
  // that starts with "11=".
  std::string line, key = std::to_string(id) + "=";
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return line.substr(key.size());
  // Reports the failure without stopping the test. The empty text returned measures 0, below every
  // fromWidth, so the caller's loop over widths doesn't run for it.
  ADD_FAILURE() << "no text " << id << " in " << table;
  return {};
}

// Real texts of the language tables, wrapped at every width from a few characters up to the whole
// text: the words and phrases listed are never split over two lines, and nothing is lost.
TEST(LineBreakTest, WordsAndPhrasesOfTheTablesStayWhole) {
  // fromWidth has to leave room for the longest listed word, since a word wider than the line is
  // split by design. "direction" has nine characters and needs 90; "playing." has eight and needs
  // 80.
  struct Case {
    const char* table;
    int id;
    std::vector<std::string> whole;  // never split at these widths
    int fromWidth;
  } cases[] = {
      {"En", 11, {"A", "line", "can", "only", "leave", "in", "the", "direction", "of", "its", "arrow.", "Clear", "them", "all!"}, 90},
      {"En", 23, {"Watch", "a", "video", "to", "refill", "your", "hearts", "and", "keep", "playing."}, 80},
      {"Ja", 11, {"すべて", "向き"}, 40},
      {"Ja", 23, {"続きから", "動画"}, 40},
      {"Ko", 11, {"화살표", "방향으로만", "나갈", "있어요.", "없애", "보세요!"}, 60},
  };
  for (const Case& c : cases) {
    std::string text = TableText(c.table, c.id);
    // Ten pixels is one character in this measure, so the steps try each line length in turn,
    // ending with the one that holds the whole text.
    for (int width = c.fromWidth; width <= TenPerCharacter(text); width += 10) {
      std::vector<std::string> lines = Lines(text, width);
      std::string joined;
      for (const auto& line : lines) {
        EXPECT_LE(TenPerCharacter(line), width) << line;
        joined += line;
      }
      // Spaces at a break are dropped, so the joined lines can't equal the text as it stands. With
      // the spaces taken out of both, any other character lost, doubled or moved still shows.
      std::string compact = text;
      std::erase(compact, ' ');
      std::erase(joined, ' ');
      EXPECT_EQ(joined, compact) << c.table << " " << c.id << " at " << width;
      // A word split by a break has its parts on two lines, so it is looked for within single
      // lines and not in the joined text.
      for (const std::string& word : c.whole) {
        bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(word) != std::string::npos; });
        EXPECT_TRUE(found) << "'" << word << "' split in " << c.table << " " << c.id << " at " << width << ": "
                           << ::testing::PrintToString(lines);
      }
    }
  }
}

TEST(LineBreakTest, CountsCharactersNotBytes) {
  // One character each of one, two, three and four bytes: ten bytes that count as four.
  EXPECT_EQ(CodePointCount("aé中😀"), 4u);
  EXPECT_EQ(CodePointCount("\xff\xfe"), 2u);  // broken bytes count one each
  EXPECT_EQ(DecodeCodePoint("中", 0), U'中');
  // These are the first two of the three bytes of "中". Decoding must give the replacement
  // character U+FFFD and not read on past the end.
  EXPECT_EQ(DecodeCodePoint("\xe4\xb8", 0), 0xFFFDu);  // cut short
}

// A region picks the face even where no script is named, as in zh-TW and zh-HK. A code with no
// face of its own, and the empty code, fall back to Simplified Chinese.
TEST(FontFaceTest, LanguageCodesPickTheirFace) {
  struct Case {
    const char* code;
    FontFace face;
  } cases[] = {{"ja", FontFace::Japanese},           {"ko", FontFace::Korean},
               {"zh-Hans", FontFace::SimplifiedChinese}, {"zh-Hant", FontFace::TraditionalChinese},
               {"zh-TW", FontFace::TraditionalChinese},  {"zh-HK", FontFace::HongKong},
               {"en", FontFace::SimplifiedChinese},      {"", FontFace::SimplifiedChinese}};
  for (const auto& c : cases) EXPECT_EQ(FaceForLanguage(c.code), c.face) << c.code;
  // The candidate list is empty, so choosing a face can't depend on a font having been found.
  FontLibrary fonts(std::vector<FontCandidate>{});
  fonts.SetLanguageFace("ko");
  EXPECT_EQ(fonts.CurrentFace(), FontFace::Korean);
}

TEST(TextRendererTest, RealFontWrapsEveryScriptInsideTheWidth) {
  TextRenderer& text = TextRenderer::Shared();
  if (!text.Available()) GTEST_SKIP() << "no font installed";
  // The same mixed text is laid out with each face, so every face also has to measure and wrap
  // scripts other than its own.
  for (FontFace face : {FontFace::Japanese, FontFace::Korean, FontFace::SimplifiedChinese, FontFace::TraditionalChinese}) {
    TextStyle style{32, false, face, 1};
    TextBlock block = text.Layout("这是一段很长的中文文字，用来测试换行。日本語の文章と한국어 문장도 함께.", style, 300);
    EXPECT_GT(block.lines.size(), 2u);
    for (const auto& line : block.lines) EXPECT_LE(line.width, 300) << line.text;
    EXPECT_LE(block.width, 300);
    // Each line but the last adds a lineStep, and the last adds its full lineHeight: three lines
    // give 2 * lineStep + lineHeight.
    EXPECT_EQ(block.height, (static_cast<int>(block.lines.size()) - 1) * block.lineStep + block.lineHeight);
  }
}

// A face is one font object set to each size asked for, and fits are kept: measures and fits taken
// in any order over many sizes and boxes are those of a fresh library and renderer each time.
TEST(TextRendererTest, ResizedFacesAndKeptFitsAnswerAsFreshOnesDo) {
  if (!FontLibrary::Shared().Available()) GTEST_SKIP() << "no font installed";
  // This one library serves all the sizes below, while the one it is compared with is made again
  // for each size and so carries nothing over.
  FontLibrary shared(FontLibrary::DefaultCandidates());
  TextRenderer kept(shared);
  const std::string text = "Go to level 1234 日本語";
  // Sizes 40 and 13 come back after others have been set, and the second round repeats them all. A
  // face left at its previous size, or a measure kept under the wrong one, would differ from the
  // fresh library.
  for (int round = 0; round < 2; ++round)
    for (int px : {40, 13, 40, 27, 13, 64}) {
      FontLibrary fresh(FontLibrary::DefaultCandidates());
      for (bool bold : {false, true}) {
        EXPECT_EQ(shared.MeasureWidth(text, px, bold, FontFace::Japanese), fresh.MeasureWidth(text, px, bold, FontFace::Japanese))
            << px << (bold ? " bold" : "");
        EXPECT_EQ(shared.LineSkip(px, bold, FontFace::Korean), fresh.LineSkip(px, bold, FontFace::Korean)) << px;
      }
    }
  // Four different sizes were asked for by now. Opening a font for each size would go well past
  // this count.
  EXPECT_LE(shared.OpenFontCount(), 4u);  // two faces, two weights
  // No box sets wrap, so it is false throughout: each box is asked for first without wrapping and
  // then with it. Sizes repeat both back to back and after other boxes, so a kept fit must be told
  // apart by width, height and wrapping.
  struct Box {
    int width, height;
    bool wrap;
  } boxes[] = {{300, 40}, {300, 120}, {300, 120}, {120, 120}, {120, 40}, {300, 40}};
  for (const Box& box : boxes) {
    // A new renderer over the same library starts with no kept fits. The library's own measures
    // were compared above, so a difference here comes from the fits.
    TextRenderer fresh(shared);
    TextStyle style{48, false, FontFace::Japanese, 1};
    EXPECT_EQ(kept.FitPixelSize(text, style, 10, box.wrap, box.width, box.height),
              fresh.FitPixelSize(text, style, 10, box.wrap, box.width, box.height))
        << box.width << "x" << box.height << (box.wrap ? " wrapped" : "");
    EXPECT_EQ(kept.FitPixelSize(text, style, 10, !box.wrap, box.width, box.height),
              fresh.FitPixelSize(text, style, 10, !box.wrap, box.width, box.height));
  }
}

// The steps build on one another: the counts assume a renderer of its own, not the shared one, and
// the entries left by the step before.
TEST(TextRendererTest, CachesDrawnTextAndDropsWhatGoesUnused) {
  TextRenderer text(FontLibrary::Shared());
  if (!text.Available()) GTEST_SKIP() << "no font installed";
  TextStyle style{24, false, FontFace::SimplifiedChinese, 1};
  auto first = text.Render("Hello 你好", style, 0, TextAlign::Left);
  ASSERT_TRUE(first->texture);
  EXPECT_EQ(first->texture->width(), first->block.width);
  // Compares the handles, not the contents: a second rendering that looked the same would still
  // fail.
  EXPECT_EQ(text.Render("Hello 你好", style, 0, TextAlign::Left), first) << "the same request is served from the cache";
  style.bold = true;
  EXPECT_NE(text.Render("Hello 你好", style, 0, TextAlign::Left), first) << "weight is part of the key";
  // One entry for the regular weight and one for bold; the repeated request added none.
  EXPECT_EQ(text.CachedCount(), 2u);

  // Both "Hello" entries were last used before the first NextFrame. By the fourth call they have
  // gone unused for longer than three frames, while "kept" was drawn just one frame back.
  text.evictAfterFrames = 3;
  for (int i = 0; i < 3; ++i) {
    text.NextFrame();
    text.Render("kept", style, 0, TextAlign::Left);
  }
  text.NextFrame();
  EXPECT_EQ(text.CachedCount(), 1u) << "only the text used in the last frames stays";

  text.byteBudget = 1;  // everything is over budget: only what this frame used survives
  // "new" is over the budget by itself but in use on this frame, so it stays. "kept" was not drawn
  // since the last NextFrame and makes way at once, without waiting for its three frames.
  text.Render("new", style, 0, TextAlign::Left);
  EXPECT_EQ(text.CachedCount(), 1u);
  // Now "new" belongs to a past frame and loses its protection. The byte total must come back to
  // zero together with the count, or later evictions would work from a wrong sum.
  text.NextFrame();
  EXPECT_EQ(text.CachedCount(), 0u);
  EXPECT_EQ(text.CachedBytes(), 0u);
}

TEST(TextRendererTest, HugeTextIsCutToTheLargestTexture) {
  TextRenderer text(FontLibrary::Shared());
  if (!text.Available()) GTEST_SKIP() << "no font installed";
  // The line keeps its measured width while the block and the texture stop at the limit. Code that
  // places such text must take its size from the block, not from the lines.
  auto rendered = text.Render(std::string(600, 'W'), {200, false, FontFace::SimplifiedChinese, 1}, 0, TextAlign::Right);
  ASSERT_TRUE(rendered->texture);
  EXPECT_EQ(rendered->texture->width(), TextRenderer::kMaxTextureSide);
  EXPECT_EQ(rendered->block.width, TextRenderer::kMaxTextureSide);
  EXPECT_GT(rendered->block.lines.front().width, TextRenderer::kMaxTextureSide) << "the line itself is longer";
}

TEST(TextRendererTest, WithoutAFontNothingIsDrawnAndOneLineSaysSo) {
  // Made before the library and the renderer, so that it catches whatever they log from the start.
  LogCapture log;
  FontLibrary fonts({{"/nonexistent/Font-Regular.ttf", "", false}, {"/nonexistent/Other.ttc", "", true}});
  TextRenderer text(fonts);
  EXPECT_FALSE(text.Available());
  // Asked a second time on purpose: the whole list of error lines is compared below, so a repeated
  // message would fail the test.
  EXPECT_FALSE(text.Available());
  EXPECT_EQ(log.Lines(LogLevel::Error),
            (std::vector<LogLine>{{LogLevel::Error,
                                   "Text: no font found (looked for /nonexistent/Font-Regular.ttf, /nonexistent/Other.ttc); "
                                   "text is not drawn"}}));
  // Rendering without a font still gives a result that can be dereferenced; only its texture is
  // empty. Callers test the texture, not the result.
  EXPECT_FALSE(text.Render("abc", {}, 0, TextAlign::Left)->texture);
  EXPECT_EQ(text.Layout("abc", {}, 0).width, 0);
}

// ---------------------------------------------------------------- labels in their boxes

class LabelBoxTest : public UiTest::DrawnUiFixture {
protected:
  // Picks out one object's draws by the id in their tag, so a label and the box behind it can be
  // checked apart. Tests that count one draw after several frames rely on the recorder holding
  // only the latest frame.
  std::vector<DrawRecord> DrawsOf(const SceneObject* object) const {
    std::vector<DrawRecord> out;
    for (const auto& d : recorder.draws())
      if (d.tag.objectId == object->Id()) out.push_back(d);
    return out;
  }
  // Starts from the first point and not from zero, or the bounds of a quad away from the origin
  // would stretch to reach it. Taking the smallest and largest values makes the order of the
  // points irrelevant.
  static Rect Bounds(const DrawRecord& d) {
    float x0 = d.points[0].x, x1 = x0, y0 = d.points[0].y, y1 = y0;
    for (Vector2 p : d.points) {
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

TEST_F(LabelBoxTest, TextTooLongForItsBoxStaysInsideIt) {
  if (!TextRenderer::Shared().Available()) GTEST_SKIP() << "no font installed";
  const std::string longText = "The quick brown fox jumps over the lazy dog, 敏捷的棕色狐狸跳过了懒狗 素早い茶色の狐";
  // shrinks and cut are separate outcomes. The third case has both: its font stops at the minimum
  // of 30, the text is still too long for a box 120 wide, and the rest is cut.
  struct Case {
    const char* what;
    PixelSize screen;
    Vector2 box;
    float fontSize, minFontSize;
    bool wrap;
    TextOverflow overflow;
    float parentScale;
    bool withOutline;
    bool shrinks;  // the font ends up smaller than asked
    bool cut;      // the text is cut at the box
  } cases[] = {
      {"shrinks to fit, wrapped", {750, 1334}, {220, 90}, 40, 8, true, TextOverflow::Shrink, 1, false, true, false},
      {"shrinks on one line", {750, 1334}, {300, 40}, 40, 4, false, TextOverflow::Shrink, 1, false, true, false},
      {"cannot shrink enough: cut", {750, 1334}, {120, 30}, 40, 30, false, TextOverflow::Shrink, 1, false, true, true},
      {"clipped on one line", {750, 1334}, {200, 60}, 36, 12, false, TextOverflow::Clip, 1, false, false, true},
      {"clipped below when wrapped", {750, 1334}, {200, 60}, 36, 12, true, TextOverflow::Clip, 1, false, false, true},
      {"clipped with an outline", {750, 1334}, {200, 60}, 36, 12, false, TextOverflow::Clip, 1, true, false, true},
      {"clipped on a wide phone", {1080, 2400}, {200, 60}, 36, 12, false, TextOverflow::Clip, 1, false, false, true},
      {"clipped in a half-size panel", {750, 1334}, {200, 60}, 36, 12, false, TextOverflow::Clip, 0.5f, false, false, true},
  };
  Canvas* canvas = MakeCanvas("Canvas", 0);
  for (const auto& c : cases) {
    // The screen and the recorder must agree on the size before the frame is drawn, as the box and
    // the recorded points are compared in the same pixels.
    Screen::SetSize(c.screen);
    recorder.SetOutputSize(c.screen);
    RectTransform* panel = MakeRect(canvas->sceneObject(), "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600}});
    panel->sceneObject()->localScale = {c.parentScale, c.parentScale, 1};
    RectTransform* rt = MakeRect(panel->sceneObject(), "Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, 40}, c.box});
    auto* label = rt->sceneObject()->AddComponent<TextLabel>();
    label->text = longText;
    label->fontSize = c.fontSize;
    label->minFontSize = c.minFontSize;
    label->wrap = c.wrap;
    label->overflow = c.overflow;
    if (c.withOutline) rt->sceneObject()->AddComponent<Outline>()->effectDistance = {3, -3};
    Frames(1);

    Rect box = rt->ScreenRect();
    auto draws = DrawsOf(rt->sceneObject());
    // An outline adds eight draws to the text's own. All nine are held to the box below, so the
    // copies shifted by the outline's distance of 3 must be cut as well.
    ASSERT_EQ(draws.size(), c.withOutline ? 9u : 1u) << c.what;
    for (const auto& d : draws) {
      Rect r = Bounds(d);
      EXPECT_GE(r.x, box.x - 0.01f) << c.what;
      EXPECT_GE(r.y, box.y - 0.01f) << c.what;
      EXPECT_LE(r.x + r.width, box.x + box.width + 0.01f) << c.what;
      EXPECT_LE(r.y + r.height, box.y + box.height + 0.01f) << c.what;
      EXPECT_NE(d.texture, kNoTexture) << c.what;
    }
    const TextPlacement& placed = label->lastPlacement();
    float scale = canvas->ScaleFactor();
    // The size asked for is turned into whole pixels first: at a scale of 1.44, size 36 is 51.84
    // and rounds to 52. The panel's own scale is left out, so the label in the half-size panel
    // must keep its full pixel size and not count as shrunk.
    EXPECT_EQ(placed.pixelSize < static_cast<int>(std::lround(c.fontSize * scale)), c.shrinks) << c.what;
    // Either direction counts: one line is cut at the side, wrapped text below. The half pixel
    // keeps rounding from passing for a cut.
    bool wasCut = placed.visibleRect.width < placed.textRect.width - 0.5f || placed.visibleRect.height < placed.textRect.height - 0.5f;
    EXPECT_EQ(wasCut, c.cut) << c.what;
    // The panel goes with its label before the next case, and the frame after it runs without
    // them, so no case starts with the label of the one before.
    runtime->Destroy(panel->sceneObject());
    Frames(1);
  }
}

TEST_F(LabelBoxTest, AlignmentPlacesShortTextInItsCorner) {
  if (!TextRenderer::Shared().Available()) GTEST_SKIP() << "no font installed";
  Canvas* canvas = MakeCanvas("Canvas", 0);
  RectTransform* rt = MakeRect(canvas->sceneObject(), "Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
  auto* label = rt->sceneObject()->AddComponent<TextLabel>();
  label->text = "Hi";
  // Measured once, before the loop: alignment moves the text within the box but leaves the box
  // where it is.
  Rect box = rt->ScreenRect();
  struct Case {
    TextAnchor anchor;
    int column, row;  // 0 start, 1 middle, 2 end
  } cases[] = {{TextAnchor::UpperLeft, 0, 0}, {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::LowerRight, 2, 2}};
  for (const auto& c : cases) {
    label->alignment = c.anchor;
    Frames(1);
    auto draws = DrawsOf(rt->sceneObject());
    ASSERT_EQ(draws.size(), 1u);
    Rect r = Bounds(draws[0]);
    // The free space left and above the text: none, half of it, or all of it.
    EXPECT_NEAR(r.x - box.x, (box.width - r.width) * c.column / 2, 1.0f) << static_cast<int>(c.anchor);
    // With 100 pixels free, rows 0, 1 and 2 expect 0, 50 and 100 above the text. The product is a
    // float before it is halved, so the middle row isn't lost to integer division.
    EXPECT_NEAR(r.y - box.y, (box.height - r.height) * c.row / 2, 1.0f) << static_cast<int>(c.anchor);
  }
}

// On a small canvas a label never shrinks below the readable floor: a one-line label that does
// not fit even there goes on two lines where its box is tall enough, and a shrinking label takes
// the size at which no word is cut.
TEST_F(LabelBoxTest, SmallCanvasesKeepTextReadableAndWordsWhole) {
  if (!TextRenderer::Shared().Available()) GTEST_SKIP() << "no font installed";
  // On the screen 394 wide, one unit is about 0.525 pixels: size 26 comes to some 13.7 pixels, its
  // minimum of 14 to 7.4, and a box of 162 units to 85. The minimum alone would therefore allow
  // very small text, which is what the floor prevents.
  struct Case {
    const char* what;
    const char* text;
    PixelSize screen;  // a 750-unit-wide canvas on it
    Vector2 box;
    float fontSize, minFontSize;
    bool wrap;
    bool onMoreLines;
  } cases[] = {
      {"fits on one line at the floor", "Vibration", {394, 700}, {162, 40}, 26, 14, false, false},
      {"too long for one line: wraps", "Sound effects and music", {394, 700}, {162, 80}, 26, 14, false, true},
      {"tiny minimum, floor wins", "Drag speed", {394, 700}, {170, 56}, 30, 4, false, false},
      {"wrapped text keeps its words", "A line can only leave in the direction of its arrow. Clear them all!", {540, 960}, {572, 90}, 32, 18, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Screen::SetSize(c.screen);
    recorder.SetOutputSize(c.screen);
    // Each case gets its own canvas, made once the screen has its new size and destroyed at the
    // end of the case.
    Canvas* canvas = MakeCanvas("Canvas", 0);
    RectTransform* rt = MakeRect(canvas->sceneObject(), "Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, c.box});
    auto* label = rt->sceneObject()->AddComponent<TextLabel>();
    label->text = c.text;
    label->fontSize = c.fontSize;
    label->minFontSize = c.minFontSize;
    label->wrap = c.wrap;
    Frames(1);
    const TextPlacement& placed = label->lastPlacement();
    ASSERT_TRUE(placed.drawn);
    EXPECT_GE(placed.pixelSize, TextDraw::kReadablePixels);
    // Checked against the lines drawn and not against wrap: the second case has wrap off and must
    // still go on to more lines.
    EXPECT_EQ(placed.lineCount > 1, c.onMoreLines);
    EXPECT_GE(placed.visibleRect.width, placed.textRect.width - 0.5f) << "cut at the sides";
    EXPECT_GE(placed.visibleRect.height, placed.textRect.height - 0.5f) << "cut below";
    // Every line ends at a space or at the end: no word is split.
    TextStyle style{placed.pixelSize, false, FontFace::SimplifiedChinese, 1};
    // The small addition keeps a width that float arithmetic left just short of a whole number
    // from losing a pixel: 84.9999 gives 85, not 84.
    int rasterWidth = static_cast<int>(std::floor(rt->ScreenRect().width + 1e-3f));
    // Lays the text out again at the size the label settled on. A width of 0 means no wrapping, so
    // a label drawn on one line is checked as one line and a wrapped one at the width of its box.
    for (const auto& line : TextRenderer::Shared().Layout(c.text, style, placed.lineCount > 1 ? rasterWidth : 0).lines)
      EXPECT_FALSE(line.cut) << line.text;
    runtime->Destroy(canvas->sceneObject());
    Frames(1);
  }
}

TEST_F(LabelBoxTest, WithoutAFontLabelsDrawNothingAndTheRestDraws) {
  LogCapture log;
  FontLibrary fonts({{"/nonexistent/Font.ttf", "", false}});
  TextRenderer text(fonts);
  // The fixture's labels now draw through a renderer that has no font, whatever is installed on
  // the machine, so this test needs no skip.
  events().SetTextRenderer(&text);
  Canvas* canvas = MakeCanvas("Canvas", 0);
  Image* box = MakeBox(canvas->sceneObject(), "Box", {0, 0}, {300, 100});
  // Anchored to all four sides with no size of its own, the label covers the box. It is a separate
  // object, so the missing text and the drawn box can be told apart.
  RectTransform* rt = MakeRect(box->sceneObject(), "Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  rt->sceneObject()->AddComponent<TextLabel>()->text = "Play";
  Frames(3);
  EXPECT_TRUE(DrawsOf(rt->sceneObject()).empty());
  EXPECT_EQ(DrawsOf(box->sceneObject()).size(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "one line, not one a frame";
  // The renderer is a local of this test and is gone before the fixture is torn down, so the
  // pointer to it must be taken back first.
  events().SetTextRenderer(nullptr);
}

}  // namespace
