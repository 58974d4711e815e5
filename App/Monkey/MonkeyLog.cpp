/*
 * Turns the events of a monkey run into a text log and back, one event per line, so a run can be
 * stored and replayed. Writing and reading share one table of kind names and one function for key
 * names, but the parameter order of each kind is spelled out on both sides, so a change to one
 * needs the same change to the other. A log is a header line, then numbered lives parted by
 * restart lines, and then comments. Reading is strict: the first malformed line stops it with a
 * line number and a reason. No state is kept between calls.
 */
#include "App/Monkey/MonkeyLog.h"
#include "App/WholeNumber.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "Engine/core/Words.h"

namespace App::Monkey {
namespace {

using Engine::KeyCode;

struct KindName {
  EventKind kind;
  const char* name;
};
// The size must equal the number of rows. A spare slot would be zero-filled, and its null name
// would break the comparison with the kind word in ParseEvent.
constexpr std::array<KindName, 16> kKinds{{
    {EventKind::MouseMove, "mmove"},   {EventKind::MouseDown, "mdown"}, {EventKind::MouseUp, "mup"},
    {EventKind::Wheel, "wheel"},       {EventKind::TouchDown, "tdown"}, {EventKind::TouchMove, "tmove"},
    {EventKind::TouchUp, "tup"},       {EventKind::TouchCancel, "tcancel"}, {EventKind::KeyDown, "kdown"},
    {EventKind::KeyUp, "kup"},         {EventKind::Text, "text"},       {EventKind::Resize, "size"},
    {EventKind::Pause, "pause"},       {EventKind::Check, "check"},     {EventKind::End, "end"},
    {EventKind::Probe, "probe"},
}};

const char* KindText(EventKind kind) {
  for (const auto& k : kKinds)
    if (k.kind == kind) return k.name;
  return "?";
}

std::string Number(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));  // 9 digits give the float back exactly
  return buffer;
}

// Accepts only text that is a number to its last character: for "12px" strtof stops at the 'p', so
// the end pointer falls short and the result is false. The copy is needed because strtof wants a
// terminating null, which a string_view does not promise.
bool Real(std::string_view text, float& out) {
  std::string copy(text);
  char* end = nullptr;
  out = std::strtof(copy.c_str(), &end);
  return !copy.empty() && end == copy.c_str() + copy.size();
}

// Typed text goes as hexadecimal bytes, so spaces, line breaks and '#' in it survive.
std::string Hex(std::string_view bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // The bytes are taken as unsigned because a negative char would index before the digits. Byte
  // 0xe7 becomes digits[14] and digits[7], "e7".
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Empty input is refused, so an event without text has no readable form. On a bad digit the
// function returns false with the bytes decoded so far left in `out`.
bool Unhex(std::string_view hex, std::string& out) {
  if (hex.empty() || hex.size() % 2) return false;
  out.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
    // from_chars succeeds on "3g" after one digit, so the end pointer must be checked as well as
    // the error code.
    if (ec != std::errc() || end != hex.data() + i + 2) return false;
    out += static_cast<char>(value);
  }
  return true;
}

}  // namespace

// Letters and digits are computed from their distance to A and Alpha0, which relies on both ranges
// being contiguous in the enum. A key that events are to carry needs a name here: with the empty
// default, its written line has no key word and ParseEvent rejects it.
std::string KeyName(KeyCode key) {
  const int k = static_cast<int>(key);
  if (key >= KeyCode::A && key <= KeyCode::Z) return std::string(1, static_cast<char>('A' + k - static_cast<int>(KeyCode::A)));
  if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9) return "Alpha" + std::to_string(k - static_cast<int>(KeyCode::Alpha0));
  switch (key) {
    case KeyCode::Escape: return "Escape";
    case KeyCode::Return: return "Return";
    case KeyCode::Backspace: return "Backspace";
    case KeyCode::Delete: return "Delete";
    case KeyCode::Tab: return "Tab";
    case KeyCode::Space: return "Space";
    case KeyCode::Left: return "Left";
    case KeyCode::Right: return "Right";
    case KeyCode::Up: return "Up";
    case KeyCode::Down: return "Down";
    case KeyCode::Home: return "Home";
    case KeyCode::End: return "End";
    case KeyCode::Plus: return "Plus";
    case KeyCode::Minus: return "Minus";
    case KeyCode::F1: return "F1";
    case KeyCode::F11: return "F11";
    case KeyCode::LeftShift: return "LeftShift";
    case KeyCode::LeftControl: return "LeftControl";
    default: return "";
  }
}

// Searches by calling KeyName on each code, so the two directions cannot disagree. The match is
// case-sensitive, and the scan starts at A, so a key placed before A in the enum would not be
// found.
std::optional<KeyCode> KeyFromName(std::string_view name) {
  for (int k = static_cast<int>(KeyCode::A); k < static_cast<int>(KeyCode::Count); ++k)
    if (KeyName(static_cast<KeyCode>(k)) == name) return static_cast<KeyCode>(k);
  return std::nullopt;
}

// Mouse buttons put the index after the position, touches put the finger first: a finger 0 press
// at (540, 960) on frame 12 is "12 tdown 0 540 960". ParseEvent reads the words by these same
// places.
std::string FormatEvent(const Event& e) {
  std::string line = std::to_string(e.frame) + " " + KindText(e.kind);
  const std::string x = Number(e.position.x), y = Number(e.position.y);
  switch (e.kind) {
    case EventKind::MouseMove:
    case EventKind::Wheel: return line + " " + x + " " + y;
    case EventKind::MouseDown:
    case EventKind::MouseUp: return line + " " + x + " " + y + " " + std::to_string(e.index);
    case EventKind::TouchDown:
    case EventKind::TouchMove:
    case EventKind::TouchUp:
    case EventKind::TouchCancel: return line + " " + std::to_string(e.index) + " " + x + " " + y;
    case EventKind::KeyDown:
    case EventKind::KeyUp: return line + " " + KeyName(e.key);
    case EventKind::Text: return line + " " + Hex(e.text);
    case EventKind::Resize: return line + " " + std::to_string(e.width) + " " + std::to_string(e.height);
    case EventKind::Pause: return line + " " + std::to_string(e.index);
    case EventKind::Check:
    case EventKind::End:
    case EventKind::Probe: return line;
  }
  return line;
}

// Expects `error` to be empty on entry, since the text case adds its own message only when none is
// set yet. Frames start at 1 because the first step of a run is frame 1.
std::optional<Event> ParseEvent(std::string_view line, std::string& error) {
  const auto w = Engine::SplitWords(line);
  if (w.size() < 2) {
    error = "an event needs a frame and a kind";
    return std::nullopt;
  }
  Event e;
  if (!ParseWhole(w[0], e.frame) || e.frame < 1) {
    error = "the frame must be a whole number from 1";
    return std::nullopt;
  }
  bool known = false;
  for (const auto& k : kKinds)
    if (w[1] == k.name) {
      e.kind = k.kind;
      known = true;
    }
  if (!known) {
    error = "unknown event kind '" + std::string(w[1]) + "'";
    return std::nullopt;
  }
  // Must come first in each chain below: the && then keeps `point` and `whole` from indexing words
  // that are not there. The 2 stands for the frame and the kind.
  auto need = [&](size_t count) {
    if (w.size() == count + 2) return true;
    error = std::string(w[1]) + " takes " + std::to_string(count) + " parameter(s)";
    return false;
  };
  auto point = [&](size_t at) {
    if (Real(w[at], e.position.x) && Real(w[at + 1], e.position.y)) return true;
    error = "a position needs two numbers";
    return false;
  };
  auto whole = [&](size_t at, int& out) {
    if (ParseWhole(w[at], out)) return true;
    error = "'" + std::string(w[at]) + "' is not a whole number";
    return false;
  };
  bool ok = false;
  switch (e.kind) {
    case EventKind::MouseMove:
    case EventKind::Wheel: ok = need(2) && point(2); break;
    case EventKind::MouseDown:
    case EventKind::MouseUp: ok = need(3) && point(2) && whole(4, e.index); break;
    case EventKind::TouchDown:
    case EventKind::TouchMove:
    case EventKind::TouchUp:
    case EventKind::TouchCancel: ok = need(3) && whole(2, e.index) && point(3); break;
    case EventKind::KeyDown:
    case EventKind::KeyUp:
      // The assignment inside the condition keeps the result of `need`, so a wrong count leaves
      // `ok` false with its message already set.
      if ((ok = need(1))) {
        auto key = KeyFromName(w[2]);
        if (!key) error = "unknown key '" + std::string(w[2]) + "'";
        ok = key.has_value();
        if (ok) e.key = *key;
      }
      break;
    case EventKind::Text:
      ok = need(1) && Unhex(w[2], e.text);
      if (!ok && error.empty()) error = "typed text must be hexadecimal bytes";
      break;
    case EventKind::Resize:
      ok = need(2) && whole(2, e.width) && whole(3, e.height);
      if (ok && (e.width < 1 || e.height < 1)) {
        error = "a size must be positive";
        ok = false;
      }
      break;
    case EventKind::Pause:
      ok = need(1) && whole(2, e.index);
      // The replay compares the index with 1 to choose between pausing and resuming, so other
      // values are refused here rather than read as a resume.
      if (ok && e.index != 0 && e.index != 1) {
        error = "pause takes 1 or 0";
        ok = false;
      }
      break;
    case EventKind::Check:
    case EventKind::End:
    case EventKind::Probe: ok = need(0); break;
  }
  if (!ok) return std::nullopt;
  return e;
}

// Two lives come out as the header, "life 1 seed S", its events, "restart", "life 2 seed T" and
// its events. Life numbers are positions in the vector plus one, as ParseLog demands.
std::string FormatLog(const EventLog& log) {
  std::string out = "unspool-monkey 1 seed " + std::to_string(log.seed) + " events " + std::to_string(log.eventsAsked) +
                    (log.editor ? " editor" : "") + "\n";
  for (size_t i = 0; i < log.lives.size(); ++i) {
    if (i > 0) out += "restart\n";
    out += "life " + std::to_string(i + 1) + " seed " + std::to_string(log.lives[i].seed) + "\n";
    for (const Event& e : log.lives[i].events) out += FormatEvent(e) + "\n";
  }
  for (const std::string& c : log.comments) {
    // A line break inside a comment would start a line without '#', which ParseLog would try to
    // read as an event.
    std::string one = c;
    for (char& ch : one)
      if (ch == '\n' || ch == '\r') ch = ' ';
    out += "# " + one + "\n";
  }
  return out;
}

// `out` is cleared first and filled as lines are read, so after a false return it may hold part of
// a log. Use it only when the result is true.
bool ParseLog(std::string_view text, EventLog& out, std::string& error) {
  out = {};
  std::istringstream in{std::string(text)};
  std::string raw;
  int number = 0;
  bool header = false, restartPending = false;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(number) + ": " + why;
    return false;
  };
  while (std::getline(in, raw)) {
    // Blank and comment lines count too, so the number in an error matches the line in a text
    // editor.
    ++number;
    std::string_view line = raw;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.starts_with("#")) {
      // Drops the '#' and at most one space, undoing what FormatLog adds; a bare "#" gives an
      // empty comment. Comments ahead of the header are not kept.
      if (header) out.comments.emplace_back(line.substr(line.size() > 1 && line[1] == ' ' ? 2 : 1));
      continue;
    }
    const auto w = Engine::SplitWords(line);
    if (w.empty()) continue;
    if (!header) {
      const bool editor = w.size() == 7 && w[6] == "editor";
      if ((w.size() != 6 && !editor) || w[0] != "unspool-monkey" || w[1] != "1" || w[2] != "seed" || w[4] != "events" ||
          !ParseWhole(w[3], out.seed) || !ParseWhole(w[5], out.eventsAsked))
        return fail("not a monkey log (expected 'unspool-monkey 1 seed S events N')");
      out.editor = editor;
      header = true;
      continue;
    }
    if (w[0] == "restart" && w.size() == 1) {
      if (out.lives.empty()) return fail("restart before the first life");
      restartPending = true;
      continue;
    }
    if (w[0] == "life") {
      long long n = 0;
      unsigned long long seed = 0;
      if (w.size() != 4 || w[2] != "seed" || !ParseWhole(w[1], n) || !ParseWhole(w[3], seed))
        return fail("expected 'life N seed S'");
      // With two lives read, only "life 3" is accepted, which catches a life that was lost or
      // moved.
      if (n != static_cast<long long>(out.lives.size()) + 1) return fail("lives are numbered 1, 2, ... in order");
      if (!out.lives.empty() && !restartPending) return fail("a new life needs a restart line before it");
      out.lives.emplace_back();
      out.lives.back().seed = seed;
      restartPending = false;
      continue;
    }
    if (out.lives.empty()) return fail("an event before the first life");
    if (restartPending) return fail("an event after restart and before the next life line");
    std::string why;
    // Whatever matched none of the forms above lands here, so "restart now" is reported as a bad
    // frame number.
    auto event = ParseEvent(line, why);
    if (!event) return fail(why);
    auto& events = out.lives.back().events;
    // Equal frames are allowed, since a key press and the text it types share one. The replay
    // schedules events in list order and relies on frames not falling.
    if (!events.empty() && event->frame < events.back().frame) return fail("frames go backwards");
    if (!events.empty() && events.back().kind == EventKind::End) return fail("an event after the life's end");
    events.push_back(*event);
  }
  // Also reached when the text holds nothing but blank lines and comments.
  if (!header) return fail("empty log");
  if (restartPending) return fail("restart without a life after it");
  return true;
}

}  // namespace App::Monkey
