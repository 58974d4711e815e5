#pragma once
// The board camera: frames each new level in the free area between the top and bottom bars,
// pans on drags, zooms on pinches, the mouse wheel and the zoom slider, and decides when a pointer
// release is a tap on the board rather than the end of a drag or of a press begun on the
// interface; each tap's world point goes to one target, level play (ArrowGameManager::TapAt).
//
// Panning is held to the free area between the bars: a board that fits in it stays inside it
// (panMargin clear of its edges), and a board larger than it (zoomed in) can be moved just far
// enough to bring each of its edges panMargin inside the free area. The allowed range of the
// camera centre (boundMinX ... boundMaxY) follows from the board's span, the zoom and the screen,
// and is worked out again whenever one of them changes.
//
// The bars start as fixed defaults (BoardScene); the game screen replaces them with the free area
// its own layout leaves (SetFreeArea) whenever that layout changes.
#include "Core/Mgr/EventMgr.h"
#include "Engine/core/Component.h"
#include "Engine/core/Math.h"
#include "Engine/core/Ref.h"
#include "Engine/core/Routine.h"
#include "Engine/render/RenderTypes.h"

namespace Engine {
class Camera;
class SliderModel;
}  // namespace Engine

namespace ArrowCore {

struct LevelData;

// What the camera hands a tap on the board to.
class IBoardTapTarget {
public:
  virtual ~IBoardTapTarget() = default;
  virtual void TapAt(Engine::Vector2 world) = 0;
};

class CameraController : public Engine::Component {
public:
  Engine::Camera* mainCamera = nullptr;  // the main camera when not set
  float dragSpeed = 0.5f;                // replaced by the saved setting
  bool enableBoundaryLimit = true;
  float minOrthoHeight = 0, maxOrthoHeight = 0;  // 0 or less: derived from defaultOrthoSize
  Engine::SliderModel* zoomSlider = nullptr;
  // Where taps go: level play, found in the scene at Start when not set.
  Engine::Ref<IBoardTapTarget> tapTarget;
  // World units kept between the board's outermost points and the bars when panning: room for
  // the arrow heads and the strokes' width.
  float panMargin = 0.5f;
  float horizontalPadding = 1, verticalPadding = 1;
  float extraMargin = 2;
  float topUIHeight = 242, bottomUIHeight = 156;  // screen pixels covered by the game screen's bars
  Engine::Vector3 cameraTargetPos;
  Engine::Vector2 lastTouchPos;
  float lastPinchDistance = 0;
  bool isRecordingPinch = false, isPinching = false;
  float boundMinX = -10, boundMaxX = 10, boundMinY = -10, boundMaxY = 10;
  // The span of the board's points last framed (SetMoveBounds).
  float boardMinX = -10, boardMaxX = 10, boardMinY = -10, boardMaxY = 10;
  bool hasBoard = false;
  float defaultOrthoSize = 10;
  bool isSliderInitialized = false;
  bool isDraggingFromUI = false;
  Engine::Vector2 dragStartPos;
  bool isDragging = false;

  static constexpr float DRAG_THRESHOLD = 10;
  // Pointer moves of this many pixels or less per frame do not pan.
  static constexpr float PAN_DEAD_ZONE = 5;
  static inline bool IsDragging = false;

  void SetMoveBounds(float minX, float maxX, float minY, float maxY);
  // The free area left for the board, in screen pixels: `top` from the screen's top edge down to
  // the lowest edge of what sits at the top, `bottom` from its bottom edge up to the highest edge
  // of what sits at the bottom. A new screen size, or an area that no longer holds the board as it
  // is seen now (a panel shown over its rows), frames the board again (fit, centre), as a resize
  // does; otherwise (a panel hidden, or shown clear of the board) the player's view stays and only
  // how far it may be panned follows the new area.
  void SetFreeArea(float top, float bottom);
  // Whether the board's span, panMargin around it, is seen inside the free area now.
  bool BoardInFreeArea() const;
  void InitializeZoomSlider(Engine::SliderModel* slider);
  void OnZoomSliderChanged(float value);
  void SetZoomSliderValue(float value);
  void ResetZoomSlider();
  void ApplyZoom(float newSize);
  Engine::Vector3 ClampPosition(Engine::Vector3 pos) const;
  void CalculateAndSetBounds(const LevelData* levelData);
  void AdjustCameraView(float minX, float maxX, float minY, float maxY);
  void ResetCamera();
  Engine::Rect GetCameraViewRect() const;
  void FocusTo(Engine::Vector3 target, float duration);

  float GetEffectiveMinOrtho() const { return minOrthoHeight > 0 ? minOrthoHeight : defaultOrthoSize * 0.5f; }
  float GetEffectiveMaxOrtho() const { return maxOrthoHeight > 0 ? maxOrthoHeight : defaultOrthoSize * 1.5f; }
  float OrthographicSize() const;
  // World point of a screen point through the camera.
  Engine::Vector2 ScreenToWorld(Engine::Vector2 screen) const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "CameraController"; }

private:
  void ReadDragSpeed();
  void HandlePanAndZoom();
  void Pan(Engine::Vector2 pointer);
  void SetSize(float size);
  // The camera centre's range for the board, the present zoom and screen (see the top).
  void UpdateBounds();
  Engine::Vector3 CameraPosition() const;
  void PutCamera(Engine::Vector3 position);
  Engine::Routine FocusRoutine(Engine::Vector3 end, float duration);

  int _sliderListener = 0;
  Engine::PixelSize _areaScreen{0, 0};  // the screen size the last free area was measured on
  Engine::RoutineId _focusRoutine = 0;
  Core::Mgr::EventHandler _dragSpeedHandler;
};

}  // namespace ArrowCore
