// Screens from JSON templates: what a good template makes, what a bad one says, game component
// types, and templates and pictures arriving through the asset catalogue.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Engine/assets/AssetCatalogue.h"
#include "Engine/core/Log.h"
#include "Engine/render/Screenshot.h"
#include "Engine/ui/Dropdown.h"
#include "Engine/ui/InputField.h"
#include "Engine/ui/Slider.h"
#include "Engine/ui/TextLabel.h"
#include "Engine/ui/UiTemplate.h"
#include "UiTestSupport.h"

namespace Engine {
// Makes screens from JSON, both from text and from files, and checks the objects, their field
// values and the exact log lines. A bad template shows itself as a null result plus one error, so
// most failure checks pair Make with a LogCapture opened just before it. Counter stands in for a
// game component and records when it wakes; TempRoot gives the asset catalogue a real folder,
// whose loads finish as frames tick. PrintTo has to live in Engine: GoogleTest finds it there
// through LogLine's own namespace and prints readable lines when a comparison fails.
inline void PrintTo(const LogLine& line, std::ostream* os) { *os << LogLevelName(line.level) << ": " << line.text; }
}  // namespace Engine

using namespace Engine;

namespace {

// Mixes the accepted spellings on purpose of coverage: "Image" next to "image", an anchor preset
// next to anchorMin and anchorMax, a colour as hex text and as a list, a scale as a single number.
// It must stay free of unknown fields and types, since its test expects an empty log.
const char* kGood = R"json({
  "name": "PanelDemo", "anchor": "stretch", "size": [0, 0],
  "components": [{"type": "canvas", "sortingOrder": 100}, {"type": "canvasScaler", "match": 1}],
  "children": [
    {"name": "Panel", "anchor": "top", "pivot": [0.5, 1], "pos": [0, -40], "size": [603, 600], "scale": 0.9,
     "components": [{"type": "Image", "shape": "rounded", "cornerRadius": 24, "color": "#102030"},
                    {"type": "shadow", "distance": [0, -6], "color": [0, 0, 0, 0.25]}],
     "children": [
       {"name": "Title", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [-40, 80],
        "components": [{"type": "text", "text": "设置", "fontSize": 44, "bold": true, "alignment": "upperLeft",
                        "overflow": "clip", "wrap": false, "face": "zh-Hant"}]},
       {"name": "Speed", "pos": [0, 100], "size": [400, 40],
        "components": [{"type": "slider", "minValue": 1, "maxValue": 9, "value": 4, "wholeNumbers": true,
                        "fillRect": "Fill Area/Fill", "handleRect": "Handle Area/Handle"}],
        "children": [{"name": "Fill Area", "anchor": "stretch", "children": [{"name": "Fill", "anchor": "stretch"}]},
                     {"name": "Handle Area", "anchor": "stretch", "children": [{"name": "Handle", "size": [40, 40]}]}]},
       {"name": "Sound", "components": [{"type": "toggle", "isOn": true, "graphic": "On"}],
        "children": [{"name": "On"}, {"name": "Off", "active": false}]},
       {"name": "Language", "components": [{"type": "image"},
                                           {"type": "dropdown", "options": ["English", "中文"], "value": 1, "captionText": "Label"}],
        "children": [{"name": "Label", "components": [{"type": "text"}]}]},
       {"name": "Skip", "components": [{"type": "inputField", "contentType": "integer", "characterLimit": 5,
                                         "text": "12ab", "textComponent": "Text"}],
        "children": [{"name": "Text", "components": [{"type": "text"}]}]},
       {"name": "Close", "anchor": "top-right", "pos": [-20, -20], "size": [64, 64],
        "components": [{"type": "image", "sprite": "builtin:cross", "imageType": "filled", "fillMethod": "radial360",
                        "fillAmount": 0.5, "fillOrigin": 2, "fillClockwise": false},
                       {"type": "button", "interactable": false, "colors": {"pressed": "#808080", "fadeDuration": 0}},
                       {"type": "outline", "distance": [2, -2], "useGraphicAlpha": false}]}
     ]}
  ]
})json";

class TemplateTest : public UiTest::UiFixture {
protected:
  // Options are taken by value so that the default name can be filled in without touching the
  // caller's copy. The name is what log lines quote, which is why the expected texts say 'Bad';
  // the root object still takes its name from the JSON.
  SceneObject* Make(std::string_view json, TemplateOptions options = {}) {
    // A name given by the caller is kept.
    if (options.name.empty()) options.name = "Bad";
    return InstantiateTemplateText(*runtime, json, options);
  }
};

TEST_F(TemplateTest, BuildsTheObjectTreeWithRectanglesAndComponents) {
  // Opened before the template is made, so a warning raised during building is caught as well.
  LogCapture log;
  SceneObject* root = Make(kGood);
  ASSERT_NE(root, nullptr);
  // Reading front() here is fine with an empty log, because GoogleTest evaluates the streamed
  // message just when the check fails.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
  EXPECT_TRUE(root->activeSelf());
  EXPECT_EQ(root->GetName(), "PanelDemo");
  ASSERT_NE(root->GetComponent<Canvas>(), nullptr);
  EXPECT_EQ(root->GetComponent<Canvas>()->sortingOrder, 100);
  // The template's short "match" ends up in matchWidthOrHeight.
  EXPECT_FLOAT_EQ(root->GetComponent<CanvasScaler>()->matchWidthOrHeight, 1);

  SceneObject* panel = root->Find("Panel");
  auto* prt = panel->GetComponent<RectTransform>();
  // The "top" preset sets both anchors to the same point, the middle of the parent's top edge.
  // With the anchors together, "size" goes into sizeDelta unchanged.
  EXPECT_EQ(prt->anchorMin, (Vector2{0.5f, 1}));
  EXPECT_EQ(prt->anchorMax, (Vector2{0.5f, 1}));
  EXPECT_EQ(prt->pivot, (Vector2{0.5f, 1}));
  EXPECT_EQ(prt->anchoredPosition, (Vector2{0, -40}));
  EXPECT_EQ(prt->sizeDelta, (Vector2{603, 600}));
  // One number scales x and y and leaves z at 1.
  EXPECT_EQ(panel->localScale, (Vector3{0.9f, 0.9f, 1}));
  auto* image = panel->GetComponent<Image>();
  EXPECT_EQ(image->shape, ImageShape::RoundedRect);
  EXPECT_FLOAT_EQ(image->cornerRadius, 24);
  EXPECT_EQ(image->color, *Color::FromHex("#102030"));
  // A colour list holds parts from 0 to 1, not 0 to 255, with alpha last.
  EXPECT_EQ(panel->GetComponent<Shadow>()->effectColor, (Color{0, 0, 0, 0.25f}));

  auto* title = root->Find("Panel/Title")->GetComponent<TextLabel>();
  EXPECT_EQ(title->text, "设置");
  EXPECT_FLOAT_EQ(title->fontSize, 44);
  EXPECT_TRUE(title->bold);
  EXPECT_EQ(title->alignment, TextAnchor::UpperLeft);
  EXPECT_EQ(title->overflow, TextOverflow::Clip);
  EXPECT_FALSE(title->wrap);
  // The label stores its face as an int, so the enum value needs a cast before the two can be
  // compared.
  EXPECT_EQ(title->fontFace, static_cast<int>(FontFace::TraditionalChinese));

  auto* slider = root->Find("Panel/Speed")->GetComponent<Slider>();
  EXPECT_FLOAT_EQ(slider->minValue(), 1);
  EXPECT_FLOAT_EQ(slider->maxValue(), 9);
  EXPECT_FLOAT_EQ(slider->value(), 4);
  // The slider's linked rectangles are read after a frame has run.
  Frames(1);
  // The slider turns its value into a share of the range: (4 - 1) / (9 - 1) = 3/8. The fill
  // stretches from the left edge to that share.
  EXPECT_FLOAT_EQ(root->Find("Panel/Speed/Fill Area/Fill")->GetComponent<RectTransform>()->anchorMax.x, 3.0f / 8)
      << "the fill link was followed";
  // The handle's anchor sits at the same share as the end of the fill, so a wrong handle path
  // would show here even if the fill were right.
  EXPECT_FLOAT_EQ(root->Find("Panel/Speed/Handle Area/Handle")->GetComponent<RectTransform>()->anchorMin.x, 3.0f / 8);

  EXPECT_TRUE(root->Find("Panel/Sound")->GetComponent<Toggle>()->isOn());
  EXPECT_TRUE(root->Find("Panel/Sound/On")->activeSelf());
  // Switched off by its own "active" field; the toggle links to "On" alone.
  EXPECT_FALSE(root->Find("Panel/Sound/Off")->activeSelf());
  EXPECT_EQ(root->Find("Panel/Language")->GetComponent<Dropdown>()->value(), 1);
  // The label has no text in the template. Options count from 0, so value 1 picks the second one
  // and the drop-down writes it into the linked caption.
  EXPECT_EQ(root->Find("Panel/Language/Label")->GetComponent<TextLabel>()->text, "中文");
  auto* skip = root->Find("Panel/Skip")->GetComponent<InputField>();
  // "12ab" has four characters and fits the limit of 5, so the loss of "ab" comes from the integer
  // rule and not from the length.
  EXPECT_EQ(skip->text(), "12") << "the template's own text is filtered too";
  EXPECT_EQ(skip->contentType, InputContentType::IntegerNumber);

  SceneObject* close = root->Find("Panel/Close");
  auto* closeImage = close->GetComponent<Image>();
  ASSERT_NE(closeImage->sprite, nullptr) << "built-in pictures arrive at once";
  EXPECT_EQ(closeImage->type, ImageType::Filled);
  EXPECT_EQ(closeImage->fillMethod, FillMethod::Radial360);
  EXPECT_EQ(closeImage->fillOrigin, 2);
  EXPECT_FALSE(closeImage->fillClockwise);
  auto* button = close->GetComponent<Button>();
  EXPECT_FALSE(button->interactable);
  // The "colors" object uses short state names; "pressed" lands in pressedColor.
  EXPECT_EQ(button->colors.pressedColor, *Color::FromHex("#808080"));
  EXPECT_FLOAT_EQ(button->colors.fadeDuration, 0);
  EXPECT_FALSE(close->GetComponent<Outline>()->useGraphicAlpha);
}

TEST_F(TemplateTest, MalformedTemplatesMakeNothingAndSayWhere) {
  // Seventy children, each inside the one before, go past the limit of 64. The first loop opens an
  // object and its child list per level, the second closes them, and the last brace closes L0.
  std::string deep = R"({"name":"L0")";
  for (int i = 1; i <= 70; ++i) deep += R"(,"children":[{"name":"L)" + std::to_string(i) + "\"";
  for (int i = 1; i <= 70; ++i) deep += "}]";
  deep += "}";
  struct Case {
    std::string json;
    // Compared as a whole, so each entry holds the object's path, the component where there is
    // one, and the full wording.
    std::string error;  // the line after "UI template 'Bad' not made: "
  } cases[] = {
      {"{\"name\": \"A\",", "the text is not valid JSON"},
      {"[]", "root: an object must be a JSON object {...}"},
      {R"({"children": []})", "root: an object needs a \"name\" text"},
      {R"({"name": ""})", "root: an object needs a \"name\" text"},
      {R"({"name": "A", "children": {}})", "A: \"children\" must be a list"},
      {R"({"name": "A", "children": [{"size": [1, 2]}]})", "A: an object needs a \"name\" text"},
      {R"({"name": "A", "children": [7]})", "A: an object must be a JSON object {...}"},
      {R"({"name": "A", "size": [1]})", "A: field 'size' must be two numbers [x, y]"},
      {R"({"name": "A", "active": "yes"})", "A: field 'active' must be true or false"},
      {R"({"name": "A", "anchor": "middle"})",
       "A: field 'anchor' must be one of \"center\", \"top\", \"bottom\", \"left\", \"right\", \"top-left\", "
       "\"top-right\", \"bottom-left\", \"bottom-right\", \"stretch\", \"stretch-x\", \"stretch-y\", \"stretch-top\", "
       "\"stretch-bottom\", \"stretch-left\", \"stretch-right\""},
      {R"({"name": "A", "components": {"type": "image"}})", "A: \"components\" must be a list"},
      {R"({"name": "A", "components": [3]})", "A: a component must be a JSON object {\"type\": ...}"},
      {R"({"name": "A", "components": [{"color": "#ffffff"}]})", "A: a component needs a \"type\" text"},
      {R"({"name": "A", "children": [{"name": "B", "components": [{"type": "image", "fillAmount": "full"}]}]})",
       "A/B: component 'image': field 'fillAmount' must be a number"},
      {R"({"name": "A", "components": [{"type": "text", "color": "red"}]})",
       "A: component 'text': field 'color' must be a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] from 0 to 1)"},
      {R"({"name": "A", "components": [{"type": "text", "overflow": "wrap"}]})",
       "A: component 'text': field 'overflow' must be one of \"shrink\", \"clip\""},
      {R"({"name": "A", "components": [{"type": "slider", "fillRect": "/Fill"}]})",
       "A: component 'slider': field 'fillRect' must be a path relative to the object (\"Child/Grandchild\")"},
      {R"({"name": "A", "components": [{"type": "canvas", "sortingOrder": 1.5}]})",
       "A: component 'canvas': field 'sortingOrder' must be a whole number"},
      {R"({"name": "A", "components": [{"type": "image", "border": [1, 2]}]})",
       "A: component 'image': field 'border' must be four numbers [left, bottom, right, top]"},
      {R"({"name": "A", "components": [{"type": "button", "colors": {"normal": 1}}]})",
       "A: component 'button': in 'colors': field 'normal' must be a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] from 0 to 1)"},
      {R"({"name": "A", "components": [{"type": "dropdown", "options": ["a", 2]}]})",
       "A: component 'dropdown': field 'options' must be a list of texts"},
  };
  // Lets leftovers from the fixture settle before the objects are counted.
  Frames(1);
  // Each failed template has to bring the count back to this number.
  size_t before = runtime->ObjectCount();
  for (const auto& c : cases) {
    // A new capture per case keeps one case's lines out of the next.
    LogCapture log;
    EXPECT_EQ(Make(c.json), nullptr) << c.json;
    // Comparing the full list also proves that one error is reported per template and that no
    // warning comes with it.
    EXPECT_EQ(log.Lines(), (std::vector<LogLine>{{LogLevel::Error, "UI template 'Bad' not made: " + c.error}})) << c.json;
  }
  {
    LogCapture log;
    EXPECT_EQ(Make(deep), nullptr);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    std::string line = log.Lines().front().text;
    // The rest of this line is left unchecked, so the test does not depend on how the long path of
    // nested names is written out.
    EXPECT_NE(line.find("objects nested more than 64 deep"), std::string::npos) << line;
  }
  // Objects thrown away by the failures get a frame to be removed before the count is taken again.
  Frames(1);
  EXPECT_EQ(runtime->ObjectCount(), before) << "half-built objects are gone";
}

// A misspelt name costs just that field or component, with a warning; a known field holding the
// wrong kind of value, as in the test above, stops the whole template.
TEST_F(TemplateTest, UnknownComponentsAndFieldsAreLeftOutWithAWarning) {
  LogCapture log;
  SceneObject* root = Make(R"({"name": "A", "colour": 1, "children": [
      {"name": "B", "components": [{"type": "sparkles", "rate": 3}, {"type": "image", "colr": "#fff"}]}]})");
  ASSERT_NE(root, nullptr);
  SceneObject* b = root->Find("B");
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b->GetComponent<Image>(), nullptr);
  // The rectangle comes with the object although the template names no such component. Two
  // therefore means that nothing was added for "sparkles".
  EXPECT_EQ(b->Components().size(), 2u) << "rectangle and image";
  // The list fixes the order too: the object's own fields first, then its children's components as
  // written. The "rate" field gets no line, because the fields of an unknown type are not looked
  // at.
  EXPECT_EQ(log.Lines(), (std::vector<LogLine>{
                             {LogLevel::Warning, "UI template 'Bad': A: no object field 'colour', ignored"},
                             {LogLevel::Warning, "UI template 'Bad': A/B: unknown component type 'sparkles', left out"},
                             {LogLevel::Warning, "UI template 'Bad': A/B: component 'image' has no field 'colr', ignored"},
                         }));
}

// A game component with a field and a link, reporting what it had when it woke up.
struct Counter : Component {
  // Its default of 0 differs from the 5 and 2 in the templates, so waking too early would be
  // visible.
  int start = 0;
  // Holds a path from the template, turned into a component when Get is called with the object to
  // search from.
  ObjectLink label;
  // The -1 means Awake has not run. A 0 would mean it ran before the template's fields were read.
  int seenAtAwake = -1;
  // Copies the value at the moment of waking, so later changes to start cannot hide a wrong order.
  void Awake() override { seenAtAwake = start; }
};

TEST_F(TemplateTest, GameComponentsRegisterTheirOwnTypesAndWakeWithTheirFields) {
  // The function adds the component, reads its fields and returns whether it could be made. A
  // false result fails the whole template.
  RegisterTemplateComponent("Counter", [](SceneObject& o, TemplateFields& f) {
    // Awake must not run at this point, as the fields are read after this call. The check on
    // seenAtAwake further down holds the builder to that.
    auto* c = o.AddComponent<Counter>();
    // Writes straight into the member, passed by reference. A value of the wrong kind fails the
    // template even when the function itself returns true, as the "five" case shows.
    f.Int("start", c->start);
    f.Link("label", c->label);
    // The whole tree is there while components are added.
    return f.object().Find("Label") != nullptr;
  });
  // Registered as "Counter" and found as "counter", so type names ignore case.
  EXPECT_TRUE(HasTemplateComponent("counter"));

  SceneObject* root = Make(R"({"name": "A", "components": [{"type": "counter", "start": 5, "label": "Label"}],
                               "children": [{"name": "Label", "components": [{"type": "text", "text": "5"}]}]})");
  ASSERT_NE(root, nullptr);
  auto* counter = root->GetComponent<Counter>();
  // 5 rather than 0 shows that waking waited until the fields were in place.
  EXPECT_EQ(counter->seenAtAwake, 5);
  // The path is looked up from the object passed in, here the component's owner.
  EXPECT_EQ(counter->label.Get<TextLabel>(root)->text, "5");

  {
    LogCapture log;
    // The Label child is present, so the function's own test passes and the wrong field alone
    // causes the failure.
    EXPECT_EQ(Make(R"({"name": "A", "components": [{"type": "counter", "start": "five"}], "children": [{"name": "Label"}]})"),
              nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UI template 'Bad' not made: A: component 'counter': field 'start' must be a whole number"));
  }
  {
    LogCapture log;
    // Here the fields are fine but there is no Label child, so the function returns false and the
    // general message appears.
    EXPECT_EQ(Make(R"({"name": "A", "components": [{"type": "counter"}]})"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UI template 'Bad' not made: A: component 'counter' could not be made"));
  }

  // Left switched off for the caller: nothing wakes until it is shown.
  TemplateOptions keepOff;
  // Gives a caller the chance to change the objects before any of them wakes.
  keepOff.leaveInactive = true;
  SceneObject* hidden = Make(R"({"name": "A", "components": [{"type": "counter", "start": 2}], "children": [{"name": "Label"}]})",
                             keepOff);
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->activeSelf());
  // Still -1: the component exists with its fields read, but its Awake has not been called.
  EXPECT_EQ(hidden->GetComponent<Counter>()->seenAtAwake, -1);
  hidden->SetActive(true);
  // Checked with no frame in between, so switching the root on wakes its components within that
  // call.
  EXPECT_EQ(hidden->GetComponent<Counter>()->seenAtAwake, 2);

  // A template whose root says it is off stays off.
  SceneObject* off = Make(R"({"name": "A", "active": false})");
  // leaveInactive is not set here, so the off state comes from the template's own "active" field.
  ASSERT_NE(off, nullptr);
  EXPECT_FALSE(off->activeSelf());
}

// ---------------------------------------------------------------- through the catalogue

class TempRoot {
public:
  // mkdtemp replaces the X's in place, so the pattern has to be a writable string, and afterwards
  // it holds the real folder name. canonical then resolves any symbolic link in the system's
  // temporary path, and needs the folder to exist.
  TempRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "unspool-ui-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    path = std::filesystem::canonical(pattern);
  }
  ~TempRoot() {
    // The error_code form of remove_all reports trouble through ec instead of throwing, which
    // matters inside a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  // Makes missing parent folders first. Binary mode writes the bytes unchanged, and the temporary
  // stream closes at the end of its statement, so the file is complete when this returns.
  void Write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::create_directories((path / relative).parent_path());
    std::ofstream(path / relative, std::ios::binary) << bytes;
  }
  std::filesystem::path path;
};

TEST_F(TemplateTest, TemplatesAndPicturesComeThroughTheCatalogue) {
  // Declared before the catalogue, so it is destroyed after it and the folder outlives its user.
  TempRoot root;
  // Dot's picture is written below, Gone's never is, so one template covers both a load that works
  // and one that fails.
  root.Write("Interface/PanelIcons.json", R"({"name": "PanelIcons", "components": [{"type": "canvas"}], "children": [
      {"name": "Dot", "components": [{"type": "image", "sprite": "Sprites/Dot.png"}]},
      {"name": "Gone", "components": [{"type": "image", "sprite": "Sprites/Gone.png", "color": "#ff0000"}]}]})");
  std::filesystem::create_directories(root.path / "Sprites");
  // Four by four pixels of four bytes each, 64 bytes in total, all 200.
  std::vector<uint8_t> pixels(4 * 4 * 4, 200);
  ASSERT_TRUE(SavePng((root.path / "Sprites/Dot.png").string(), {4, 4}, pixels));

  AssetCatalogue catalogue(*runtime, root.path);
  AssetRef<TemplateAsset> asset;
  // The callback fills asset when the result is delivered, so asset stays null until then and
  // serves as the signal that loading is done.
  catalogue.Load<TemplateAsset>("Interface/PanelIcons.json", [&](AssetResult<TemplateAsset> r) { asset = r.asset; });
  // Each round waits for the catalogue's work and then ticks a frame so that results can reach
  // their callbacks. The limit of 50 rounds turns a load that never ends into a failed check
  // instead of a hang.
  auto settle = [&](const std::function<bool()>& done) {
    for (int i = 0; i < 50 && !done(); ++i) {
      catalogue.WaitIdle();
      runtime->Tick();
    }
    // Asked once more after the loop, so something finished by the last tick still counts.
    return done();
  };
  ASSERT_TRUE(settle([&] { return asset != nullptr; }));

  // Starts after the template has loaded, so it catches what making the objects and fetching their
  // pictures reports.
  LogCapture log;
  SceneObject* panel = InstantiateTemplate(*runtime, *asset);
  ASSERT_NE(panel, nullptr);
  auto* dot = panel->Find("Dot")->GetComponent<Image>();
  auto* gone = panel->Find("Gone")->GetComponent<Image>();
  // Must be read before a frame is ticked, while the result cannot have been delivered yet.
  EXPECT_TRUE(dot->spritePending) << "pictures from files arrive later";
  // Waits for both images, because a failed load also ends the pending state; the checks on Gone
  // need that outcome.
  ASSERT_TRUE(settle([&] { return !dot->spritePending && !gone->spritePending; }));
  ASSERT_NE(dot->sprite, nullptr);
  // The width of 4 matches the file written above.
  EXPECT_EQ(dot->sprite->texture->width(), 4);
  EXPECT_FALSE(dot->spriteMissing);
  EXPECT_EQ(catalogue.LoadedCount(), 1u) << "only the template is held; the picture's pixels were copied";
  EXPECT_TRUE(gone->spriteMissing);
  // Two lines are expected for one missing file: the error names the picture, the warning names
  // the object that uses it.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "UI: picture 'Sprites/Gone.png' could not be loaded; the image is left out"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "UI: PanelIcons/Gone: drawn without its picture"));
  // A missing picture does not catch the pointer either.
  EXPECT_FALSE(gone->IsRaycastHit({0, 0}, SpaceOf(*gone->sceneObject(), Screen::size())));

  // A second image of the same picture shares it.
  SceneObject* again = InstantiateTemplate(*runtime, *asset);
  // The second screen is given the same chance to settle, as its image may be pending even for a
  // picture already in use.
  ASSERT_TRUE(settle([&] { return !again->Find("Dot")->GetComponent<Image>()->spritePending; }));
  // Compares the sprite pointers, not the pixels, so an equal copy would fail.
  EXPECT_EQ(again->Find("Dot")->GetComponent<Image>()->sprite, dot->sprite);
}

}  // namespace
