/*
 * Turns pointer input, slider changes and board sizes into a camera position and zoom. Callers and
 * drags set cameraTargetPos; Update clamps it and eases the camera towards it, while framing and
 * focusing also move the camera directly. Zoom changes go through SetSize, which recomputes the
 * allowed centre range from the stored board span. defaultOrthoSize, the size of the last fit, is
 * the middle position of the zoom slider and the base of the default zoom limits, so it must be
 * current before the slider is reset.
 */
#include "ArrowCore/CameraController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ArrowCore/ArrowGameManager.h"
#include "ArrowCore/BoardFocus.h"
#include "ArrowCore/BoardGrid.h"
#include "ArrowCore/PlayRules.h"
#include "Core/Utils/UserCacheMgr.h"
#include "ArrowCore/LevelData.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/render/Camera.h"
#include "Engine/render/Screen.h"
#include "Engine/ui/SliderModel.h"

namespace ArrowCore {

using Engine::Vector2;
using Engine::Vector3;

namespace {
void DispatchShowGuide(bool show) {
  if (auto* bus = Core::Mgr::EventMgr::Instance()) bus->DispatchEvent(Core::Mgr::EventName::ShowGuide, {show});
}
// Uses the camera's own pixel height when there is a camera, so the bar sums match the view being
// rendered.
float ScreenHeight(const Engine::Camera* camera) {
  return static_cast<float>(camera ? camera->pixelSize().height : Engine::Screen::height());
}
}  // namespace

void CameraController::Awake() {
  if (!mainCamera) mainCamera = GetComponent<Engine::Camera>();
  if (!mainCamera) mainCamera = Engine::Camera::Main(runtime());
  // Starting the target where the camera already stands keeps the easing in Update from pulling it
  // towards the origin.
  cameraTargetPos = CameraPosition();
}

void CameraController::Start() {
  if (!tapTarget)
    if (auto* game = runtime().FindComponentOfType<ArrowGameManager>()) tapTarget = game->RefAs<ArrowGameManager>();
  // The handler holds a Ref instead of a bare this, so an event that arrives after the controller
  // is gone finds nothing and does nothing.
  Engine::Ref<CameraController> self = RefAs<CameraController>();
  _dragSpeedHandler = Core::Mgr::EventHandler([self](const Core::Mgr::UEvent&) {
    if (auto* camera = self.Get()) camera->ReadDragSpeed();
  });
  Core::Mgr::EventMgr::Create()->AddEventListener(Core::Mgr::EventName::RefreshDragSpeed, _dragSpeedHandler);
  ReadDragSpeed();
}

void CameraController::OnDestroy() {
  // Looks up the bus without creating one, so tearing down the scene does not bring a new event
  // manager into being.
  if (auto* bus = Core::Mgr::EventMgr::Instance()) bus->RemoveEventListener(Core::Mgr::EventName::RefreshDragSpeed, _dragSpeedHandler);
}

void CameraController::ReadDragSpeed() {
  auto* cache = Core::Utils::UserCacheMgr::Instance();
  if (!cache) cache = Core::Utils::UserCacheMgr::Create();
  dragSpeed = cache->GetUserData()->GetSlide();
}

Vector3 CameraController::CameraPosition() const {
  if (mainCamera && mainCamera->sceneObject()) return mainCamera->sceneObject()->Position();
  return sceneObject() ? sceneObject()->Position() : Vector3{};
}

void CameraController::PutCamera(Vector3 position) {
  if (mainCamera && mainCamera->sceneObject()) mainCamera->sceneObject()->SetPosition(position);
}

float CameraController::OrthographicSize() const { return mainCamera ? mainCamera->orthographicSize : defaultOrthoSize; }

// The centre range depends on the zoom, so it is recomputed with each size change. The camera
// itself is not moved here; the next Update clamps its target to the new range.
void CameraController::SetSize(float size) {
  if (mainCamera) mainCamera->orthographicSize = size;
  UpdateBounds();
}

void CameraController::UpdateBounds() {
  // Until a board is framed the range keeps its initial -10 to 10.
  if (!hasBoard) return;
  const float s = OrthographicSize();
  const float h = ScreenHeight(mainCamera);
  // Written as negated comparisons so that NaN is refused along with zero and negative values.
  if (!(s > 0) || !(h > 0)) return;
  const float a = mainCamera ? mainCamera->aspect() : static_cast<float>(Engine::Screen::width()) / h;
  // Example: size 10 on a screen 1920 high gives 20 / 1920, about 0.0104 units per pixel. Bars of
  // 242 and 156 then leave a free half height of 10 - 398 * 0.0104 / 2, about 7.93, whose centre
  // lies 86 * 0.0104 / 2, about 0.45, below the camera centre.
  const float unit = 2 * s / h;  // world units per pixel
  // The free area: the whole width, and the height between the bars, centred this far below
  // the camera centre.
  const float freeHalfWidth = s * a;
  const float freeHalfHeight = std::max(0.0f, s - (topUIHeight + bottomUIHeight) * unit / 2);
  const float freeBelowCentre = (topUIHeight - bottomUIHeight) * unit / 2;
  // Where the free area's centre may go: from where the board's low edge sits panMargin inside
  // the free area's low edge to where its high edge sits panMargin inside the high one (the two
  // swap over when the board is smaller than the free area).
  auto range = [&](float lo, float hi, float half, float& outMin, float& outMax) {
    // Example with a span of -4 to 4 and margin 0.5: a half width of 3 gives -1.5 to 1.5. A half
    // width of 5.625 gives 1.125 and -1.125, which min and max put back in order.
    const float a0 = lo - panMargin + half, a1 = hi + panMargin - half;
    outMin = std::min(a0, a1);
    outMax = std::max(a0, a1);
  };
  range(boardMinX, boardMaxX, freeHalfWidth, boundMinX, boundMaxX);
  range(boardMinY, boardMaxY, freeHalfHeight, boundMinY, boundMaxY);
  // The range so far is for the centre of the free area; the camera centre sits above it by this
  // amount, so both ends shift up.
  boundMinY += freeBelowCentre;
  boundMaxY += freeBelowCentre;
}

Vector2 CameraController::ScreenToWorld(Vector2 screen) const { return mainCamera ? mainCamera->ScreenToWorld(screen) : screen; }

void CameraController::SetMoveBounds(float minX, float maxX, float minY, float maxY) {
  float cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
  // The span and hasBoard are stored before the view is adjusted, because SetSize calls
  // UpdateBounds, which reads them.
  boardMinX = minX;
  boardMaxX = maxX;
  boardMinY = minY;
  boardMaxY = maxY;
  hasBoard = true;
  AdjustCameraView(minX, maxX, minY, maxY);
  // Centre the board in the screen area between the two bars.
  float h = ScreenHeight(mainCamera);
  float s = OrthographicSize();
  // Example: 1920 high with bars of 242 and 156 gives 960 - (156 + 761) = 43. Raising the camera
  // by 43 pixels' worth of world units shows the board 43 pixels below the screen centre, midway
  // between the bars. The size must already be final, as it sets the units per pixel.
  float offsetPixels = h / 2 - (bottomUIHeight + (h - topUIHeight - bottomUIHeight) / 2);
  cameraTargetPos = {cx, cy + (2 * s / h) * offsetPixels, CameraPosition().z};
  // Target and camera are set together, so a new board appears in place instead of sliding in.
  PutCamera(cameraTargetPos);
}

void CameraController::SetFreeArea(float top, float bottom) {
  const Engine::PixelSize screen = mainCamera ? mainCamera->pixelSize() : Engine::Screen::size();
  // The first area measured only replaces the defaults; a later new size is a resize.
  const bool resized = _areaScreen.width > 0 && screen != _areaScreen;
  _areaScreen = screen;
  top = std::max(0.0f, top);
  bottom = std::max(0.0f, bottom);
  constexpr float kSame = 0.5f;  // pixels: a rounding difference is no change
  // After a resize, equal bar heights still need a new fit, since the world size of a pixel and
  // the aspect may have changed.
  if (!resized && std::fabs(top - topUIHeight) < kSame && std::fabs(bottom - bottomUIHeight) < kSame) return;
  topUIHeight = top;
  bottomUIHeight = bottom;
  if (!hasBoard) return;
  if (resized || !BoardInFreeArea())
    SetMoveBounds(boardMinX, boardMaxX, boardMinY, boardMaxY);
  else
    UpdateBounds();
}

bool CameraController::BoardInFreeArea() const {
  // Without a camera the answer is false, which makes SetFreeArea frame the board again.
  if (!mainCamera) return false;
  const float h = ScreenHeight(mainCamera);
  // Screen y runs down: the board's high edge is the smaller y.
  const Vector2 high = mainCamera->WorldToScreen({boardMaxX + panMargin, boardMaxY + panMargin});
  const Vector2 low = mainCamera->WorldToScreen({boardMinX - panMargin, boardMinY - panMargin});
  // Only heights are compared, because the bars take away height and leave the full width free.
  return high.y >= topUIHeight && low.y <= h - bottomUIHeight;
}

void CameraController::AdjustCameraView(float minX, float maxX, float minY, float maxY) {
  float a = mainCamera ? mainCamera->aspect() : static_cast<float>(Engine::Screen::width()) / static_cast<float>(Engine::Screen::height());
  float h = ScreenHeight(mainCamera);
  // The orthographic size is half the visible height, so widths are divided by twice the aspect
  // and heights by twice the share of the screen between the bars. Example: a span of 8 x 12 at
  // aspect 0.5625 with the default bars on 1920 pixels needs 12 / 1.125 = 10.67 for the width and
  // 16 / 1.585 = 10.09 for the height; the larger one fits both.
  float forWidth = (extraMargin + (maxX - minX) + 2 * horizontalPadding) / (2 * a);
  float forHeight = (extraMargin + (maxY - minY) + 2 * verticalPadding) / (2 * (h - topUIHeight - bottomUIHeight) / h);
  float size = std::max(forWidth, forHeight);
  SetSize(size);
  // Must come before the slider reset: if that notifies OnZoomSliderChanged, value 0 sets the size
  // to defaultOrthoSize, and an old value there would undo the fit.
  defaultOrthoSize = size;
  ResetZoomSlider();
}

void CameraController::CalculateAndSetBounds(const LevelData* levelData) {
  if (!levelData || levelData->Arrows.empty()) {
    SetMoveBounds(-10, 10, -10, 10);
    return;
  }
  // The extremes start reversed, so the first valid point replaces all four.
  float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
  float minY = minX, maxY = maxX;
  bool any = false;
  // Multiplied in 64 bits, so large sizes cannot overflow a 32-bit product.
  const int64_t cells = static_cast<int64_t>(levelData->XSize) * levelData->YSize;
  for (const ArrowData& arrow : levelData->Arrows)
    for (int32_t index : arrow.Indices) {
      if (levelData->XSize < 1 || index < 0 || index >= cells) continue;  // not drawn: not framed
      Vector2 w = GridToWorld(IndexToPoint(index, levelData->XSize), levelData->XSize, levelData->YSize);
      minX = std::min(minX, w.x);
      maxX = std::max(maxX, w.x);
      minY = std::min(minY, w.y);
      maxY = std::max(maxY, w.y);
      any = true;
    }
  // With no usable index the whole board is framed instead: 10 x 20 gives -5 to 5 and -10 to 10. A
  // size of zero or less falls back to the default span.
  if (!any) {
    float hx = static_cast<float>(levelData->XSize) * 0.5f, hy = static_cast<float>(levelData->YSize) * 0.5f;
    if (!(hx > 0) || !(hy > 0)) {
      SetMoveBounds(-10, 10, -10, 10);
      return;
    }
    SetMoveBounds(-hx, hx, -hy, hy);
    return;
  }
  SetMoveBounds(minX, maxX, minY, maxY);
}

void CameraController::InitializeZoomSlider(Engine::SliderModel* slider) {
  zoomSlider = slider;
  if (!slider || isSliderInitialized) return;
  // Range and value are set before the listener is added, so this setup does not reach
  // OnZoomSliderChanged.
  slider->SetRange(-1, 1);
  slider->SetValue(0);
  Engine::Ref<CameraController> self = RefAs<CameraController>();
  _sliderListener = slider->AddListener([self](float value) {
    if (auto* camera = self.Get()) camera->OnZoomSliderChanged(value);
  });
  isSliderInitialized = true;
}

void CameraController::OnZoomSliderChanged(float value) {
  // Positive values zoom in, negative ones out. With a default size of 10 and derived limits of 5
  // and 15, 0.5 gives 7.5 and -0.5 gives 12.5; 0 gives the default.
  float t = std::min(std::fabs(value), 1.0f);
  float target = value > 0 ? GetEffectiveMinOrtho() : GetEffectiveMaxOrtho();
  SetSize(defaultOrthoSize + t * (target - defaultOrthoSize));
  DispatchShowGuide(false);
}

void CameraController::SetZoomSliderValue(float value) {
  if (zoomSlider) zoomSlider->SetValue(std::clamp(value, -1.0f, 1.0f));
}

void CameraController::ResetZoomSlider() {
  if (zoomSlider) zoomSlider->SetValue(0);
}

void CameraController::ApplyZoom(float newSize) {
  float lo = GetEffectiveMinOrtho(), hi = GetEffectiveMaxOrtho();
  // Explicit limits may be set in either order, while std::clamp requires its low bound not to
  // exceed the high one.
  newSize = std::clamp(newSize, std::min(lo, hi), std::max(lo, hi));
  SetSize(newSize);
  DispatchShowGuide(false);
  if (!zoomSlider) return;
  float value;
  // The inverse of OnZoomSliderChanged: with default 10 and limits 5 and 15, size 7.5 gives 0.5
  // and size 12 gives -0.4. A limit equal to the default leaves a zero span, which is caught
  // before dividing.
  if (newSize <= defaultOrthoSize) {
    float span = defaultOrthoSize - lo;
    value = span == 0 ? 0 : std::clamp((defaultOrthoSize - newSize) / span, 0.0f, 1.0f);
  } else {
    float span = hi - defaultOrthoSize;
    value = -(span == 0 ? 0 : std::clamp((newSize - defaultOrthoSize) / span, 0.0f, 1.0f));
  }
  // Set silently, because a notification would compute the size again from the slider.
  zoomSlider->SetValueWithoutNotify(value);
}

Vector3 CameraController::ClampPosition(Vector3 pos) const {
  // The z of the given point is dropped in favour of the camera's own, so targets on the board
  // plane do not change the camera's depth.
  return {std::clamp(pos.x, std::min(boundMinX, boundMaxX), std::max(boundMinX, boundMaxX)),
          std::clamp(pos.y, std::min(boundMinY, boundMaxY), std::max(boundMinY, boundMaxY)), CameraPosition().z};
}

void CameraController::ResetCamera() {
  cameraTargetPos = {0, 0, 0};
  PutCamera(cameraTargetPos);
  SetSize(10);
}

Engine::Rect CameraController::GetCameraViewRect() const {
  float h = 2 * OrthographicSize();
  float w = h * (mainCamera ? mainCamera->aspect() : 1.0f);
  Vector3 p = CameraPosition();
  return {p.x - w / 2, p.y - h / 2, w, h};
}

void CameraController::FocusTo(Vector3 target, float duration) {
  // A focus move still running is stopped first, otherwise two routines would write the camera
  // position in turn.
  if (_focusRoutine) StopRoutine(_focusRoutine);
  _focusRoutine = StartRoutine(FocusRoutine(ClampPosition(target), duration));
}

Engine::Routine CameraController::FocusRoutine(Vector3 end, float duration) {
  Vector3 start = CameraPosition();
  float elapsed = 0;
  // A duration of zero or less skips the loop, so the camera jumps straight to the end and nothing
  // is divided by zero.
  while (elapsed < duration) {
    elapsed += runtime().deltaTime();
    float t = std::min(elapsed / duration, 1.0f);
    // The target moves along with the camera, so Update does not ease back towards an older target
    // during the move.
    cameraTargetPos = start + (end - start) * t;
    PutCamera(cameraTargetPos);
    if (elapsed >= duration) break;
    co_await Engine::WaitFrame();
  }
  cameraTargetPos = end;
  PutCamera(end);
  _focusRoutine = 0;
}

void CameraController::Update() {
  const Engine::Input& input = runtime().input();
  const bool hasTouch = input.touchCount() > 0;
  const Engine::Touch first = hasTouch ? input.GetTouch(0) : Engine::Touch{};
  // While a finger is down its position replaces the mouse's.
  const Vector2 pointer = hasTouch ? first.position : input.mousePosition();

  // A press begins.
  bool touchBegan = hasTouch && first.phase == Engine::TouchPhase::Began;
  if (input.GetMouseButtonDown(0) || touchBegan) {
    isDraggingFromUI = touchBegan ? input.IsPointerOverUI(first.position) : input.IsPointerOverUI();
    dragStartPos = pointer;
    isDragging = IsDragging = false;
  }
  // A held press that has moved far enough is a drag.
  if ((input.GetMouseButton(0) || hasTouch) && Vector2::Distance(pointer, dragStartPos) > DRAG_THRESHOLD) isDragging = IsDragging = true;
  // A release that was neither a drag nor begun over the interface is a tap.
  bool released = input.GetMouseButtonUp(0) || (hasTouch && (first.phase == Engine::TouchPhase::Ended || first.phase == Engine::TouchPhase::Canceled));
  bool tapped = false;
  if (released) {
    // A cancelled touch is not a tap, unless a mouse button release is reported in the same frame.
    bool canceled = !input.GetMouseButtonUp(0) && hasTouch && first.phase == Engine::TouchPhase::Canceled;
    // Decided before the flags are cleared below. A press that moved exactly 10 pixels still
    // counts as a tap, since the drag test asks for more than the threshold.
    tapped = !isDragging && !isDraggingFromUI && !canceled;
    isDraggingFromUI = false;
    isDragging = IsDragging = false;
  }
  // A press begun on the interface holds back panning, pinching and the wheel until its release.
  if (!isDraggingFromUI) HandlePanAndZoom();

  if (enableBoundaryLimit) cameraTargetPos = ClampPosition(cameraTargetPos);
  Vector3 position = CameraPosition();
  // Covers a fifth of the remaining distance each frame: a gap of 1 unit shrinks to 0.8, then
  // 0.64.
  PutCamera(position + (cameraTargetPos - position) * 0.2f);
  // Handed over once the camera has moved for this frame, through the scene's main camera as
  // the tap logs place their taps.
  if (tapped)
    if (IBoardTapTarget* target = tapTarget.Get()) {
      Engine::Camera* view = Engine::Camera::Main(runtime());
      target->TapAt(view ? view->ScreenToWorld(pointer) : pointer);
    }
}

void CameraController::Pan(Vector2 pointer) {
  // Both points go through the same camera state, so their difference is the drag in world units.
  // Subtracting it moves the camera against the pointer, and the board follows the finger.
  Vector2 now = ScreenToWorld(pointer);
  Vector2 last = ScreenToWorld(lastTouchPos);
  float f = PlayRules::PanFactor(dragSpeed);
  cameraTargetPos.x -= f * (now.x - last.x);
  cameraTargetPos.y -= f * (now.y - last.y);
  if (enableBoundaryLimit) cameraTargetPos = ClampPosition(cameraTargetPos);
}

void CameraController::HandlePanAndZoom() {
  const Engine::Input& input = runtime().input();
  const int touches = input.touchCount();
  if (touches == 0) {
    Vector2 mouse = input.mousePosition();
    if (input.GetMouseButtonDown(0)) {
      lastTouchPos = mouse;
    } else if (input.GetMouseButton(0)) {
      if (Vector2::Distance(mouse, lastTouchPos) > PAN_DEAD_ZONE) Pan(mouse);
      // The last position advances even inside the dead zone, so steps of 4 pixels a frame do not
      // add up to a pan.
      lastTouchPos = mouse;
    }
  } else if (touches == 1) {
    Engine::Touch t = input.GetTouch(0);
    if (t.phase == Engine::TouchPhase::Began) {
      isPinching = false;
      lastTouchPos = t.position;
    } else if (t.phase == Engine::TouchPhase::Moved && !isPinching) {
      // isPinching stays set when one of two fingers lifts, so the remaining finger does not pan
      // until a new single touch begins.
      if (Vector2::Distance(t.position, lastTouchPos) > PAN_DEAD_ZONE) Pan(t.position);
      lastTouchPos = t.position;
    }
  }
  if (touches == 2) {
    isPinching = true;
    float d = Vector2::Distance(input.GetTouch(0).position, input.GetTouch(1).position);
    // The first frame of a pinch only records the distance, as there is nothing yet to compare it
    // with.
    if (!isRecordingPinch) {
      isRecordingPinch = true;
      lastPinchDistance = d;
    } else if (std::fabs(d - lastPinchDistance) > PAN_DEAD_ZONE) {
      // A fixed step of 2 percent, whatever the change in distance: size 10 becomes 9.8 when the
      // fingers spread. The recorded distance advances only after a step, so a slow pinch does add
      // up past the dead zone.
      ApplyZoom(OrthographicSize() * (d > lastPinchDistance ? 0.98f : 1.02f));
      lastPinchDistance = d;
    }
  } else {
    isRecordingPinch = false;
  }
  // The wheel over a dialog is the dialog's, not the board's behind it.
  float scroll = input.mouseScrollDelta().y;
  if (scroll != 0 && !DialogOpen()) ApplyZoom(OrthographicSize() * (scroll > 0 ? 0.9f : 1.1f));
}

}  // namespace ArrowCore
