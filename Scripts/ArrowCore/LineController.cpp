#include "ArrowCore/LineController.h"

#include <cmath>
#include <limits>

#include "ArrowCore/ArrowGameManager.h"
#include "ArrowCore/BoardCells.h"
#include "ArrowCore/BoardTheme.h"
#include "ArrowCore/CollisionCue.h"
#include "ArrowCore/LineGeometry.h"
#include "ArrowCore/PlayRules.h"
#include "ArrowCore/PlayServices.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/render/LineRenderer.h"
#include "Engine/render/SpriteRenderer.h"

namespace ArrowCore {

using Engine::Color;
using Engine::Vector2;

float LineController::PointToSegmentDistance(Vector2 p, Vector2 a, Vector2 b) { return LineGeometry::PointToSegmentDistance(p, a, b); }
bool LineController::LineSegmentsIntersect(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4) {
  return LineGeometry::LineSegmentsIntersect(p1, p2, p3, p4);
}
float LineController::SegmentToSegmentDistance(Vector2 a1, Vector2 a2, Vector2 b1, Vector2 b2) {
  return LineGeometry::SegmentToSegmentDistance(a1, a2, b1, b2);
}

bool LineController::IsOutsidePlayArea(Vector2 p) {
  return std::fabs(p.x) > BoardWidth || p.y < -BoardHeight || p.y > BoardHeight;
}

void LineController::Init(ArrowGameManager* board) {
  moveSpeed = 50;
  returnSpeed = 30;
  _ownLineColor = _ownHeadColor = color;
  _lr = GetComponent<Engine::LineRenderer>();
  if (_lr) {
    _lr->startColor = color;
    _lr->endColor = color;
    _lr->sortingLayerID = 0;
    _lr->sortingOrder = 10;
  }
  if (auto* head = HeadSprite()) {
    head->color = color;
    head->sortingLayerID = 0;
    head->sortingOrder = 11;
  }
  // The dashes that tell a red (collided) line apart without its colour.
  if (sceneObject()) sceneObject()->GetOrAddComponent<CollisionCue>();
  if (!board) return;
  _board = board->RefAs<ArrowGameManager>();
  board->AddLine(this);
}

Engine::SpriteRenderer* LineController::HeadSprite() const {
  return arrow && !arrow->IsDestroyed() ? arrow->GetComponent<Engine::SpriteRenderer>() : nullptr;
}

Color LineController::DrawnLineColor() const { return _lr ? _lr->startColor : color; }
Color LineController::DrawnHeadColor() const {
  auto* head = HeadSprite();
  return head ? head->color : color;
}

int32_t LineController::ReturnStep() const {
  return PlayRules::ReturnStep(returnSpeed, returnSpeedMultiplier, moveSpeed, moveSpeedMultiplier);
}

void LineController::TapThisFrame() { _tapFrame = runtime().frameCount(); }

void LineController::Update() {
  // A tap is taken at the line's first step after it was handed over: in the tap's own frame, as
  // the camera steps before the lines it frames, or in the next one for a line that steps before
  // the camera. One older than that (the line was switched off meanwhile) is dropped.
  if (_tapFrame >= 0 && runtime().frameCount() - _tapFrame <= 1 && OnLineClicked())
    if (auto* board = _board.Get()) board->LineStarted(*this);
  _tapFrame = -1;
  if (!isClicked) return;
  if (!_isReturning) UpdateLineMovement();
  if (points.empty() || !IsOutsidePlayArea(points.back())) return;
  if (auto* board = _board.Get()) board->LineLeft(*this);
  else sceneObject()->SetActive(false);
}

float LineController::CheckDistanceToLine(Vector2 worldPoint) const {
  if (points.size() < 2) return std::numeric_limits<float>::max();
  float best = std::numeric_limits<float>::max();
  for (size_t k = 0; k + 1 < points.size(); ++k) {
    Vector2 a = sceneObject()->TransformPoint(points[k]);
    Vector2 b = sceneObject()->TransformPoint(points[k + 1]);
    best = std::min(best, PointToSegmentDistance(worldPoint, a, b));
  }
  return best;
}

bool LineController::OnLineClicked() {
  if (_isReturning) {
    Engine::Log::Info("箭头正在回退，请等待完成");
    StartFlashRed();
    return false;
  }
  // A tapped line shows its own colours while it moves, even when it was still flashing red.
  StopFlash(true);
  TakeStartState();
  return true;
}

void LineController::TakeStartState() {
  RememberOwnColors();
  isClicked = true;
  _originalPoints = points;
  _originalArrowPosition = arrow ? arrow->Position().xy() : (points.empty() ? Vector2{} : points[0]);
  _hasCollided = false;
  _movementHistory.clear();
  _arrowHistory.clear();
  UpdateCells();
}

void LineController::UpdateLineMovement() {
  if (_isReturning || points.size() < 2) return;
  float d = moveSpeed * moveSpeedMultiplier * runtime().deltaTime();
  Vector2 u = LineGeometry::Direction(points[1], points[0]);
  Vector2 oldHead = points[0];
  Vector2 oldTail = points.back();
  points[0] += u * d;
  _movementHistory.push_back(points);
  _arrowHistory.push_back(points[0]);

  LineController* hit = nullptr;
  if (!_hasCollided && CheckCollisionAlongPath(oldHead, points[0], &hit)) {
    if (contactProbe && hit) contactProbe(*this, *hit);
    _isReturning = true;
    _hasCollided = true;
    UpdateCells();
    if (hit) hit->StartFlashRed();
    if (enableCollisionReturn) {
      // The line is coming back over the cells its tail uncovered: they are hidden again.
      if (auto* board = _board.Get()) board->LineTurnedBack(*this);
      _returnRoutine = StartRoutine(ReturnAlongPath());
    } else {
      _isReturning = false;
      StartRoutine(OnCollide());
    }
    return;
  }

  // The tail follows the path by the same distance, dropping points it has passed.
  float remaining = d;
  while (points.size() >= 2) {
    Vector2 last = points.back();
    Vector2 s = points[points.size() - 2] - last;
    float length = s.Length();
    if (remaining > length && points.size() >= 3) {
      points.pop_back();
      remaining -= length;
      continue;
    }
    Vector2 dir = length <= 0.00001f ? Vector2{0, 0} : s / length;
    points.back() = last + dir * remaining;
    break;
  }
  PlaceHead(points[0]);
  if (auto* board = _board.Get()) board->TailMoved(oldTail, points.back());
  Redraw();
}

const std::vector<Vector2>* LineController::ObstaclePoints() const {
  if (!isClicked) return &points;
  if (!_hasCollided && !_isReturning) return nullptr;  // sliding out: in no one's way
  return _originalPoints.empty() ? &points : &_originalPoints;
}

void LineController::UpdateCells() const {
  if (auto* board = _board.Get()) board->PlaceInCells(this);
}

void LineController::OnDestroy() {
  if (auto* board = _board.Get()) board->RemoveFromCells(this);
}

bool LineController::ScanCollisionAlongPath(Vector2 pathStart, Vector2 pathEnd, LineController** hitArrow) const {
  if (hitArrow) *hitArrow = nullptr;
  auto* game = _board.Get();
  if (!game) return false;
  const float limit = LineGeometry::SquaredLimit(collisionCheckRadius);
  for (LineController* other : game->GetAllLines()) {
    if (!other || other == this) continue;
    const std::vector<Vector2>* list = other->ObstaclePoints();
    if (!list) continue;
    for (size_t k = 0; k + 1 < list->size(); ++k) {
      if (LineGeometry::MoveTouchesSegment(pathStart, pathEnd, (*list)[k], (*list)[k + 1], limit)) {
        if (hitArrow) *hitArrow = other;
        return true;
      }
    }
  }
  return false;
}

bool LineController::CheckCollisionAlongPath(Vector2 pathStart, Vector2 pathEnd, LineController** hitArrow) const {
  if (hitArrow) *hitArrow = nullptr;
  auto* game = _board.Get();
  if (!game) return false;
  // A contact needs a segment within the radius of the move: its box meets the move's box grown
  // by the radius. The margin covers rounding in the distance and crossing tests.
  const float reach = (collisionCheckRadius > 0 ? collisionCheckRadius : 0.0f) + 0.01f;
  BoardCells::Box box{std::min(pathStart.x, pathEnd.x) - reach, std::min(pathStart.y, pathEnd.y) - reach,
                      std::max(pathStart.x, pathEnd.x) + reach, std::max(pathStart.y, pathEnd.y) + reach};
  static thread_local std::vector<BoardCells::Candidate> near;
  if (!game->Cells().Near(box, near)) return ScanCollisionAlongPath(pathStart, pathEnd, hitArrow);
  const float limit = LineGeometry::SquaredLimit(collisionCheckRadius);
  for (const BoardCells::Candidate& c : near) {
    auto* other = const_cast<LineController*>(c.line);
    if (other == this) continue;
    const std::vector<Vector2>* list = other->ObstaclePoints();
    if (!list || c.segment + 1 >= list->size()) continue;
    if (LineGeometry::MoveTouchesSegment(pathStart, pathEnd, (*list)[c.segment], (*list)[c.segment + 1], limit)) {
      if (hitArrow) *hitArrow = other;
      return true;
    }
  }
  return false;
}

void LineController::RememberOwnColors() {
  // A line flashing red shows its own colours again when the flash ends: those are kept.
  _ownLineColor = _flashRemembered ? _flashLineColor : DrawnLineColor();
  _ownHeadColor = _flashRemembered ? _flashHeadColor : DrawnHeadColor();
}

void LineController::StartFlashRed() {
  if (_flashRedRoutine) {
    StopRoutine(_flashRedRoutine);
    _flashRedRoutine = 0;
  }
  _flashRedRoutine = StartRoutine(FlashRed());
}

void LineController::StopFlash(bool restoreColours) {
  if (_flashRedRoutine) {
    StopRoutine(_flashRedRoutine);
    _flashRedRoutine = 0;
  }
  if (_flashRemembered && restoreColours) SetColors(_flashLineColor, _flashHeadColor);
  _flashRemembered = false;
}

Engine::Routine LineController::FlashRed() {
  if (_isReturning) co_return;
  // A flash that was cut short by this one has already remembered the line's own colours; the
  // line is red now, so remembering again would make red its colour.
  if (!_flashRemembered) {
    _flashLineColor = DrawnLineColor();
    _flashHeadColor = DrawnHeadColor();
    _flashRemembered = true;
  }
  SetColors(Color::Red(), Color::Red());
  co_await Engine::WaitSeconds(0.3);
  if (!_isReturning) SetColors(_flashLineColor, _flashHeadColor);
  _flashRemembered = false;
  _flashRedRoutine = 0;
}

Engine::Routine LineController::OnCollide() {
  SetColors(Color::Red(), Color::Red());
  co_await Engine::WaitSeconds(0.5);
  SetColors(color, color);
  if (auto* board = _board.Get()) board->OnCollide(this);
}

Engine::Routine LineController::ReturnAlongPath() {
  SetColors(Color::Red(), Color::Red());
  co_await Engine::WaitSeconds(0.1);
  if (_movementHistory.empty()) {
    Engine::Log::Warning("移动历史为空，无法回退");
    ResetToOriginal();
    _returnRoutine = 0;
    co_return;
  }
  const long long k = ReturnStep();
  for (long long i = static_cast<long long>(_movementHistory.size()) - 1;
       i >= 0 && i < static_cast<long long>(_movementHistory.size()) && i < static_cast<long long>(_arrowHistory.size()); i -= k) {
    points = _movementHistory[static_cast<size_t>(i)];
    PlaceHead(_arrowHistory[static_cast<size_t>(i)]);
    Redraw();
    co_await Engine::WaitFrame();
  }
  PlayServices().PlayEffect("Wrong");
  PlayServices().Vibrate();
  ResetToOriginal();
  _returnRoutine = 0;
}

void LineController::ResetToOriginal() {
  if (!_originalPoints.empty()) {
    points = _originalPoints;
    PlaceHead(_originalArrowPosition);
    Redraw();
  }
  isClicked = false;
  _isReturning = false;
  _hasCollided = false;
  // Back in place, the line stays red for one flash more and then shows its own colours again
  // (its collision mark goes with the red), so a new tap on it reads like the first one.
  _flashLineColor = _ownLineColor;
  _flashHeadColor = _ownHeadColor;
  _flashRemembered = true;
  StartFlashRed();
  sceneObject()->layer = 0;
  if (auto* board = _board.Get()) board->ReturnFinished(*this);
}

void LineController::ResumeColor() {
  Color theme = BoardTheme::LineColor();
  SetColors(theme, theme);
}

bool LineController::IsCompletelyOutOfBounds() const {
  for (const Vector2& p : points)
    if (!IsOutsidePlayArea(p)) return false;
  return true;
}

void LineController::SetColors(Color line, Color head) {
  if (_lr) {
    _lr->startColor = line;
    _lr->endColor = line;
  }
  if (auto* sprite = HeadSprite()) sprite->color = head;
}

void LineController::PlaceHead(Vector2 position) {
  if (arrow && !arrow->IsDestroyed()) arrow->SetPosition({position.x, position.y, 0});
}

void LineController::Redraw() {
  if (!_lr) return;
  std::vector<Engine::Vector3> positions;
  positions.reserve(points.size());
  for (const Vector2& p : points) positions.emplace_back(p.x, p.y, 0.0f);
  _lr->SetPositions(std::move(positions));
}

}  // namespace ArrowCore
