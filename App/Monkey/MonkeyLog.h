#pragma once
// The monkey's event log: a replayable text file, one event a line, written by a run that failed
// (or asked for with --log) and read back by --replay. See docs/monkey.md for the format.
//
//   unspool-monkey 1 seed 7 events 20000      header: format version, seed, events asked for
//                                             (and " editor" at its end for a run of the editor)
//   life 1 seed 42                            a process life begins: its number and seed
//   12 mdown 270 480 0                        FRAME KIND PARAMETERS...
//   40 check                                  the dead-end probe judged the state on this frame
//   97 end                                    the life quits after this frame
//   98 probe                                  replay: a fresh probe from this frame, then judged
//   restart                                   a new process life on the same data folder follows
//   # failure: dead end: ...                  '#' starts a comment; blank lines are ignored
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/input/Input.h"

namespace App::Monkey {

enum class EventKind {
  MouseMove, MouseDown, MouseUp, Wheel, TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp, Text,
  Resize,  // the drawing surface changes size (width, height)
  Pause,   // the application is paused (on) or resumed
  Check,   // the dead-end probe judges the state after this frame
  End,     // the life quits after this frame
  Probe,   // replay only: a probe is run afresh from this frame and judged (a fault's fixture ends
           // with one, so that what follows the fault is decided by the game as it is now, not by
           // the presses the probe made on the code the log was recorded on)
};

struct Event {
  long long frame = 1;
  EventKind kind = EventKind::MouseMove;
  Engine::Vector2 position;  // mouse and touch positions in screen pixels; the wheel's delta
  int index = 0;             // mouse button or finger id; for Pause 1 paused, 0 resumed
  Engine::KeyCode key = Engine::KeyCode::None;
  std::string text;          // typed UTF-8 text
  int width = 0, height = 0;  // Resize
  bool operator==(const Event& other) const = default;
};

struct Life {
  unsigned long long seed = 0;  // the life's own random source
  std::vector<Event> events;
};

struct EventLog {
  unsigned long long seed = 0;
  long long eventsAsked = 0;
  bool editor = false;  // the lives ran the level editor, not the game
  std::vector<Life> lives;
  std::vector<std::string> comments;  // written after the events, one '#' line each
};

// Key names as they appear in the log ("A", "Alpha7", "Escape", ...); none for an unknown name.
std::string KeyName(Engine::KeyCode key);
std::optional<Engine::KeyCode> KeyFromName(std::string_view name);

// One event as its line (no line break).
std::string FormatEvent(const Event& event);
// One line back; none, with the reason in `error`, when it is not an event line.
std::optional<Event> ParseEvent(std::string_view line, std::string& error);

std::string FormatLog(const EventLog& log);
// False, with the line number and reason in `error`, when the text is not a log: a bad header, an
// unreadable line, frames going backwards within a life, events before the first life.
bool ParseLog(std::string_view text, EventLog& out, std::string& error);

}  // namespace App::Monkey
