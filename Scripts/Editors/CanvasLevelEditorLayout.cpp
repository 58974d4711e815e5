// The level editor's default interface, made in code: a canvas of screen pixels with the
// controls in a column on the left (the import panel of the immediate-mode interface sits at its
// top) and the grid on the right, plus the bar shown during a test play.
#include <string>

#include "Editors/CanvasLevelEditor.h"
#include "Editors/UIArrowConfigEntry.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/ui/Canvas.h"
#include "Engine/ui/Image.h"
#include "Engine/ui/InputField.h"
#include "Engine/ui/RectTransform.h"
#include "Engine/ui/Selectable.h"
#include "Engine/ui/TextLabel.h"

namespace ArrowCore {
namespace {

using Engine::Color;
using Engine::Vector2;

// The rows below are placed by hand against this width: the rightmost control of a full row ends
// at 406 (236 + 170 for the grid button), which leaves the same 14 pixels that the left side
// starts with. A new width means going over those numbers too.
constexpr float kColumnWidth = 420;
// Room left at the top of the column for the import panel.
constexpr float kPanelRoom = 190;

const Color kBackground{0.95f, 0.96f, 0.98f, 1};
const Color kColumn{0.88f, 0.9f, 0.95f, 1};
const Color kButton{0.27f, 0.42f, 0.78f, 1};
const Color kInk{0.12f, 0.16f, 0.27f, 1};

// Every helper places its object through TopLeft, so positions count from the parent's top left
// corner, and returns the component that the caller stores or adjusts further. It borrows the
// runtime by reference and is meant to live no longer than one layout call.
struct Builder {
  Engine::Runtime& rt;

  // A rectangle hanging from its parent's top left corner, `pos` its top left corner (y down).
  Engine::RectTransform* TopLeft(Engine::SceneObject* parent, const std::string& name, Vector2 pos, Vector2 size) {
    Engine::SceneObject* object = rt.CreateObject(name, parent);
    auto* rect = object->AddComponent<Engine::RectTransform>();
    // With both anchors on one point, sizeDelta is the size itself; with anchors apart it would be
    // added to the parent's span.
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->pivot = {0, 1};
    // Anchored positions grow upwards, so the y is negated here: {14, 190} becomes {14, -190}, 190
    // pixels below the parent's top edge.
    rect->anchoredPosition = {pos.x, -pos.y};
    rect->sizeDelta = size;
    return rect;
  }
  Engine::TextLabel* Label(Engine::SceneObject* parent, const std::string& name, const std::string& text, Vector2 pos, Vector2 size,
                           float fontSize = 20, Engine::TextAnchor alignment = Engine::TextAnchor::MiddleLeft) {
    auto* label = TopLeft(parent, name, pos, size)->sceneObject()->AddComponent<Engine::TextLabel>();
    label->text = text;
    label->fontSize = fontSize;
    label->minFontSize = 10;
    label->alignment = alignment;
    label->color = kInk;
    return label;
  }
  Engine::Button* Button(Engine::SceneObject* parent, const std::string& name, const std::string& text, Vector2 pos, Vector2 size) {
    Engine::RectTransform* rect = TopLeft(parent, name, pos, size);
    auto* image = rect->sceneObject()->AddComponent<Engine::Image>();
    image->shape = Engine::ImageShape::RoundedRect;
    image->cornerRadius = 6;
    image->color = kButton;
    auto* button = rect->sceneObject()->AddComponent<Engine::Button>();
    // The caption is a child of the button and has the button's size, so its position is {0, 0}
    // and not `pos`, which counts from the button's parent.
    auto* label = Label(rect->sceneObject(), "Text", text, {0, 0}, size, 18, Engine::TextAnchor::MiddleCenter);
    // Label leaves the dark ink colour, which has to be replaced after the call to stand out on
    // the blue button.
    label->color = Color::White();
    return button;
  }
  Engine::InputField* Input(Engine::SceneObject* parent, const std::string& name, Vector2 pos, Vector2 size,
                            Engine::InputContentType type = Engine::InputContentType::IntegerNumber) {
    Engine::RectTransform* rect = TopLeft(parent, name, pos, size);
    auto* image = rect->sceneObject()->AddComponent<Engine::Image>();
    image->shape = Engine::ImageShape::RoundedRect;
    image->cornerRadius = 4;
    image->color = Color::White();
    // The text keeps 6 pixels clear on both sides: a field 70 wide gets a label 58 wide that
    // starts at 6. It is made before the InputField because textComponent has to point at it.
    auto* label = Label(rect->sceneObject(), "Text", "", {6, 0}, {size.x - 12, size.y}, 18);
    auto* input = rect->sceneObject()->AddComponent<Engine::InputField>();
    input->textComponent.Set(rect->sceneObject(), label->sceneObject());
    input->contentType = type;
    input->characterLimit = 64;
    return input;
  }
};

}  // namespace

// Builds two separate canvases under `parent` and stores in the editor's members the controls and
// areas it has to reach later. No button gets a listener here, so the members have to be filled by
// this call before anything is attached to them.
void CanvasLevelEditor::BuildDefaultLayout(Engine::SceneObject* parent) {
  Engine::Runtime& rt = runtime();
  Builder b{rt};

  Engine::SceneObject* root = rt.CreateObject("EditorCanvas", parent);
  root->AddComponent<Engine::RectTransform>();
  auto* scaler = root->AddComponent<Engine::CanvasScaler>();
  scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ConstantPixelSize;
  // Both canvases take the same factor, so the play bar's button keeps the scale of the editor's
  // controls.
  scaler->scaleFactor = interfaceScale;
  auto* canvas = root->AddComponent<Engine::Canvas>();
  canvas->sortingOrder = 50;
  editorRoot = root;

  Engine::SceneObject* background = rt.CreateObject("Background", root);
  background->AddComponent<Engine::RectTransform>()->Stretch();
  background->AddComponent<Engine::Image>()->color = kBackground;

  Engine::SceneObject* column = b.TopLeft(root, "Controls", {0, 0}, {kColumnWidth, 0})->sceneObject();
  auto* columnRect = column->GetComponent<Engine::RectTransform>();
  // The column drops TopLeft's fixed height for the full height of the canvas: the anchors span y
  // from 0 to 1 and the size adds 0 to that. In x both anchors stay at 0, so the width remains
  // 420.
  columnRect->anchorMin = {0, 0};
  columnRect->anchorMax = {0, 1};
  columnRect->sizeDelta = {kColumnWidth, 0};
  column->AddComponent<Engine::Image>()->color = kColumn;

  // The area ends at 180, 10 pixels above the first row of controls at 190.
  importPanelArea = Engine::Rect{0, 0, kColumnWidth, kPanelRoom - 10};
  // `y` is the top of the current row, measured down from the column's top. Each step is the row's
  // height plus a gap, such as 40 + 12 = 52, so the rows start at 190, 242, 294, 354, 396 and 426.
  // Changing one step moves everything placed after it.
  float y = kPanelRoom;
  b.Label(column, "SizeLabel", "宽", {14, y}, {28, 40});
  widthInput = b.Input(column, "Width", {42, y}, {70, 40});
  b.Label(column, "HeightLabel", "高", {124, y}, {28, 40});
  heightInput = b.Input(column, "Height", {152, y}, {70, 40});
  generateGridButton = b.Button(column, "GenerateGrid", "生成网格", {236, y}, {170, 40});
  y += 52;
  clearBlockedButton = b.Button(column, "ClearBlocked", "清除禁止区", {14, y}, {126, 40});
  undoButton = b.Button(column, "Undo", "撤销一笔", {148, y}, {118, 40});
  generateArrowsButton = b.Button(column, "GenerateArrows", "生成箭头", {274, y}, {132, 40});
  y += 52;
  testPlayButton = b.Button(column, "TestPlay", "试玩", {14, y}, {80, 40});
  b.Label(column, "LevelLabel", "关卡号", {104, y}, {64, 40});
  // Input's default content type applies here, so this field takes an integer, the level number,
  // although the member speaks of a file name.
  fileNameInput = b.Input(column, "LevelNumber", {168, y}, {80, 40});
  saveButton = b.Button(column, "Save", "保存", {256, y}, {72, 40});
  loadButton = b.Button(column, "Load", "载入", {334, y}, {72, 40});
  y += 60;
  b.Label(column, "RowsTitle", "长度行", {14, y}, {120, 36}, 22)->bold = true;
  addConfigButton = b.Button(column, "AddConfig", "+ 添加", {306, y}, {100, 36});
  y += 42;
  // The order has to match that of `fields` in the row template below, since a heading and its
  // field are paired only by their index.
  const char* headers[] = {"长度", "数量", "最少转弯", "最长直线"};
  for (int i = 0; i < 4; ++i)
    b.Label(column, std::string("Header") + std::to_string(i), headers[i], {14.0f + i * 84, y}, {80, 26}, 16,
            Engine::TextAnchor::MiddleCenter);
  y += 30;
  // The container starts at 426, right under the headings, and is left empty; its height is a
  // fixed 300.
  arrowConfigContainer = b.TopLeft(column, "Rows", {0, y}, {kColumnWidth, 300});

  // The row template: four integer fields and a remove button, kept switched off.
  Engine::SceneObject* mold = b.TopLeft(column, "RowMold", {0, 0}, {kColumnWidth, rowHeight})->sceneObject();
  // These names, and "Remove" below, are what UIArrowConfigEntry::BindByName searches for. A child
  // renamed only here is not found, and the row then skips that field.
  const char* fields[] = {"Length", "Count", "Turns", "MaxRun"};
  // The step of 84 is the same as for the headings, so the columns line up: field 2 starts at 14 +
  // 168 = 182, as does its heading. The last field ends at 266 + 76 = 342, 8 pixels before the
  // remove button.
  for (int i = 0; i < 4; ++i) b.Input(mold, fields[i], {14.0f + i * 84, 4}, {76, 38});
  b.Button(mold, "Remove", "删除", {350, 4}, {56, 38});
  // The template's own entry is not bound to its fields here; binding is done per row with
  // BindByName.
  mold->AddComponent<UIArrowConfigEntry>();
  mold->SetActive(false);
  arrowConfigMold = mold;

  // The status line along the bottom of the column.
  Engine::RectTransform* statusRect = b.TopLeft(column, "Status", {0, 0}, {kColumnWidth - 28, 150});
  // This replaces TopLeft's placement but keeps its size of 392 x 150. From the bottom left anchor
  // a positive y goes up, so the text stays 12 pixels above the bottom edge at any window height.
  statusRect->anchorMin = statusRect->anchorMax = {0, 0};
  statusRect->pivot = {0, 0};
  statusRect->anchoredPosition = {14, 12};
  statusText = statusRect->sceneObject()->AddComponent<Engine::TextLabel>();
  statusText->fontSize = 18;
  statusText->minFontSize = 10;
  statusText->alignment = Engine::TextAnchor::LowerLeft;
  statusText->color = kInk;

  // The grid area: everything right of the column; the grid is centred in it.
  Engine::SceneObject* area = rt.CreateObject("GridArea", root);
  auto* areaRect = area->AddComponent<Engine::RectTransform>();
  areaRect->anchorMin = {0, 0};
  areaRect->anchorMax = {1, 1};
  areaRect->pivot = {0.5f, 0.5f};
  // The anchors span the whole canvas, so the negative size is what gets cut off: 450 in width and
  // 30 in height.
  areaRect->sizeDelta = {-(kColumnWidth + 30), -30};
  // The cut is taken from the left by moving the centre right by half of it, 225. On a canvas 1920
  // wide the area is 1470 wide with its centre at 960 + 225 = 1185, so it runs from 450 to 1920.
  areaRect->anchoredPosition = {(kColumnWidth + 30) / 2 - 15 + 15, 0};
  gridArea = areaRect;
  Engine::SceneObject* container = rt.CreateObject("GridContainer", area);
  gridContainer = container->AddComponent<Engine::RectTransform>();
  // Anchors and pivot in the middle keep the grid centred whatever size it is given; no size is
  // set here.
  gridContainer->anchorMin = gridContainer->anchorMax = {0.5f, 0.5f};
  gridContainer->pivot = {0.5f, 0.5f};

  // The bar shown during a test play: a button back to the editor.
  Engine::SceneObject* bar = rt.CreateObject("PlayBar", parent);
  bar->AddComponent<Engine::RectTransform>();
  auto* barScaler = bar->AddComponent<Engine::CanvasScaler>();
  barScaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ConstantPixelSize;
  barScaler->scaleFactor = interfaceScale;
  // The bar is a sibling of the editor's canvas, not a child, so switching off editorRoot does not
  // take it along. The higher order, 60 against 50, puts it in front when both are shown.
  bar->AddComponent<Engine::Canvas>()->sortingOrder = 60;
  backButton = b.Button(bar, "Back", "返回编辑", {12, 12}, {150, 44});
  playBar = bar;
}

}  // namespace ArrowCore
