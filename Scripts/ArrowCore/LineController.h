#pragma once
// One line on the board. Level play starts it when a tap lands within 0.5 world units of it
// (ArrowGameManager::TapAt), and the line takes the start at its own step of that frame: each
// frame its head advances 30 units per second straight ahead and the rest follows the path the
// head drew. If the head comes closer than collisionCheckRadius to another line, both turn red
// and the line replays its movement backwards to where it started and takes its own colours
// back; once its tail has left the play area (|x| <= 15, |y| <= 30) it is gone. The line only
// moves: what follows from each outcome (hearts, the hidden picture, the end of the level) it
// reports to the level play it was built for, which decides.
//
// Taps and collisions are computed from `points`, not from colliders, so the line has none.
#include <cstdint>
#include <functional>
#include <vector>

#include "ArrowCore/BoardLimits.h"
#include "Engine/core/Component.h"
#include "Engine/core/Math.h"
#include "Engine/core/Ref.h"
#include "Engine/core/Routine.h"

namespace Engine {
class LineRenderer;
class SceneObject;
class SpriteRenderer;
}  // namespace Engine

namespace ArrowCore {

class ArrowGameManager;

class LineController : public Engine::Component {
public:
  // World points, head first, tail last; they change while the line moves.
  std::vector<Engine::Vector2> points;
  float moveSpeed = 2;  // Init() sets 50
  Engine::SceneObject* arrow = nullptr;  // the head object, a child of the line
  Engine::Color color = Engine::Color::Black();  // the line's own colour, set by the builder
  bool isClicked = false;  // tapped: moving or returning
  bool enableCollisionReturn = true;
  float collisionCheckRadius = 0.5f;
  float returnSpeed = 5;  // Init() sets 30
  float moveSpeedMultiplier = 0.6f;
  float returnSpeedMultiplier = 0.5f;

  static constexpr float BoardWidth = BoardLimits::PlayHalfWidth;
  static constexpr float BoardHeight = BoardLimits::PlayHalfHeight;
  // A tap closer than this to a segment taps the line.
  static constexpr float TapRadius = 0.5f;

  // Called once by the builder after points, arrow and color are set: speeds, colours, drawing
  // order, and registration with `board`, the level play the line reports to.
  void Init(ArrowGameManager* board);
  ArrowGameManager* Board() const { return _board.Get(); }
  // Whether a tap at a world point reaches the line (closer than TapRadius to one of its segments).
  bool InTapReach(Engine::Vector2 world) const { return CheckDistanceToLine(world) < TapRadius; }
  // Starts this line's red flash (0.3 s) as its flash routine. A flash still running is stopped
  // first and the colours it remembered are kept, so a line hit twice in quick succession still
  // gets its own colour back rather than red.
  void StartFlashRed();
  // Sets the line and its head to the theme colour (the game's revive).
  void ResumeColor();
  bool IsCompletelyOutOfBounds() const;

  bool HasCollided() const { return _hasCollided; }
  bool IsReturning() const { return _isReturning; }
  const std::vector<Engine::Vector2>& GetEffectiveOccupyPoints() const { return points; }
  // The points taken at the last tap (empty before the first).
  const std::vector<Engine::Vector2>& OriginalPoints() const { return _originalPoints; }
  size_t MovementHistorySize() const { return _movementHistory.size(); }
  // Snapshots skipped per frame when returning.
  int32_t ReturnStep() const;
  // What is drawn now: the renderer's start colour and the head sprite's colour.
  Engine::Color DrawnLineColor() const;
  Engine::Color DrawnHeadColor() const;

  // Smallest distance from a world point to the line's segments (the largest float when the line
  // has fewer than two points).
  float CheckDistanceToLine(Engine::Vector2 worldPoint) const;
  // Whether one frame's head movement from `pathStart` to `pathEnd` touches another line of the
  // game; `hitArrow` is set to the first line touched in the game's list (none when nothing is).
  // Only the lines in the cells around the move are tested (ArrowGameManager::Cells).
  bool CheckCollisionAlongPath(Engine::Vector2 pathStart, Engine::Vector2 pathEnd, LineController** hitArrow) const;
  // The same answer from every segment of every line in the game's list, in list order.
  bool ScanCollisionAlongPath(Engine::Vector2 pathStart, Engine::Vector2 pathEnd, LineController** hitArrow) const;
  // The points this line stands in another's way with: its points while still, the points it
  // had when tapped once it has collided (returning or stopped); none while it slides out.
  const std::vector<Engine::Vector2>* ObstaclePoints() const;

  static float PointToSegmentDistance(Engine::Vector2 p, Engine::Vector2 a, Engine::Vector2 b);
  static bool LineSegmentsIntersect(Engine::Vector2 p1, Engine::Vector2 p2, Engine::Vector2 p3, Engine::Vector2 p4);
  static float SegmentToSegmentDistance(Engine::Vector2 a1, Engine::Vector2 a2, Engine::Vector2 b1, Engine::Vector2 b2);
  // Whether a tail at `p` has left the play area.
  static bool IsOutsidePlayArea(Engine::Vector2 p);

  // Test seam: when set, called on the frame a moving head touches another line, with the moving
  // line and the line touched, before either reacts. Nothing in the game sets it.
  static inline std::function<void(const LineController& mover, const LineController& hit)> contactProbe;

  void Update() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "LineController"; }

private:
  // Taps reach a line only through level play (ArrowGameManager::TapAt, TapAutomatically).
  friend class ArrowGameManager;

  // A player's tap lands on this frame: the line takes it at the start of its next step (Update),
  // which is in this frame as the camera that hands taps over steps first; so the lines that step
  // before it in this frame still meet it where it stands, and it moves in this frame's step.
  void TapThisFrame();
  // A player's tap: a returning line flashes red and stays as it is (false); otherwise a flash
  // still running ends with the line's own colours and the line takes the start state (true).
  bool OnLineClicked();
  // The start state of a move, for a player's tap and the automatic player's alike: isClicked,
  // the start points and head position, the collision flag cleared and empty histories (so a
  // collision replays the right snapshots), and its own colours for the end of a return.
  void TakeStartState();
  void UpdateLineMovement();
  // Tells the game's cell map where this line now stands in the way (after a tap, a collision).
  void UpdateCells() const;
  Engine::Routine FlashRed();
  Engine::Routine ReturnAlongPath();
  Engine::Routine OnCollide();
  void ResetToOriginal();
  void StopFlash(bool restoreColours);
  // Takes the colours the line shows when not flashing as the ones its return ends with.
  void RememberOwnColors();
  void SetColors(Engine::Color line, Engine::Color head);
  void Redraw();
  void PlaceHead(Engine::Vector2 position);
  Engine::SpriteRenderer* HeadSprite() const;

  Engine::Ref<ArrowGameManager> _board;
  long long _tapFrame = -1;  // the frame of a player's tap not taken yet
  Engine::LineRenderer* _lr = nullptr;
  std::vector<Engine::Vector2> _originalPoints;
  Engine::Vector2 _originalArrowPosition;
  bool _isReturning = false;
  bool _hasCollided = false;
  std::vector<std::vector<Engine::Vector2>> _movementHistory;
  std::vector<Engine::Vector2> _arrowHistory;
  Engine::RoutineId _returnRoutine = 0;
  Engine::RoutineId _flashRedRoutine = 0;
  // The line's own colours, taken at the tap; its return ends with them.
  Engine::Color _ownLineColor = Engine::Color::Black();
  Engine::Color _ownHeadColor = Engine::Color::Black();
  // Colours a running flash will put back.
  bool _flashRemembered = false;
  Engine::Color _flashLineColor;
  Engine::Color _flashHeadColor;
};

}  // namespace ArrowCore
