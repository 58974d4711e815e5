// The monkey's event log: every kind of event survives its line, a whole log with several lives
// and comments reads back as written, and lines that are not events are refused with a reason.
#include <gtest/gtest.h>

#include "App/Monkey/MonkeyLog.h"

namespace {

using App::Monkey::Event;
using App::Monkey::EventKind;
using App::Monkey::EventLog;
using Engine::KeyCode;

// Writes sample events and logs as text, parses them back and demands equality, then feeds broken
// logs to the parser and checks the reason given. One helper stamps a frame and kind on an
// otherwise default event, and a second builds on it to give the sample list that both round-trip
// tests use. Single lines go through FormatEvent and ParseEvent, whole logs through FormatLog and
// ParseLog. The parsers signal failure by their result and put the reason in a string the caller
// passes in.
Event Make(long long frame, EventKind kind) {
  Event e;
  e.frame = frame;
  e.kind = kind;
  return e;
}

// The list also serves as a complete life in the whole-log test, so its frames must not go
// backwards and End must come last; ParseLog refuses a life that breaks either rule.
std::vector<Event> OneOfEachKind() {
  std::vector<Event> events;
  Event e = Make(3, EventKind::MouseMove);
  // A float can need nine significant digits to read back exactly. Printed with fewer, this value
  // could return as a neighbouring float and the comparison would fail.
  e.position = {12.5f, -0.333333343f};
  events.push_back(e);
  e = Make(4, EventKind::MouseDown);
  e.position = {1079, 1919};
  e.index = 2;
  events.push_back(e);
  // The position and button index carry over from the press.
  e.kind = EventKind::MouseUp;
  events.push_back(e);
  e = Make(5, EventKind::Wheel);
  // A wheel event keeps its scroll amount in the position field.
  e.position = {0, -3};
  events.push_back(e);
  for (EventKind kind : {EventKind::TouchDown, EventKind::TouchMove, EventKind::TouchUp, EventKind::TouchCancel}) {
    e = Make(6, kind);
    e.index = 1;
    e.position = {575.712158f, 3.14159274f};
    events.push_back(e);
  }
  for (KeyCode key : {KeyCode::A, KeyCode::Alpha7, KeyCode::Escape, KeyCode::LeftControl, KeyCode::Minus}) {
    e = Make(7, EventKind::KeyDown);
    e.key = key;
    events.push_back(e);
    e.kind = EventKind::KeyUp;
    events.push_back(e);
  }
  // Texts that would break a plain-text line: spaces with a comment sign, a line break, and bytes
  // outside ASCII. The log writes typed text in hexadecimal, so none of them can be mistaken for
  // syntax.
  for (std::string text : {"a", "12 # not a comment", "line\nbreak", "\xe7\xac\xac\xe4\xb8\x80"}) {
    e = Make(8, EventKind::Text);
    e.text = text;
    events.push_back(e);
  }
  e = Make(9, EventKind::Resize);
  e.width = 800;
  e.height = 600;
  events.push_back(e);
  e = Make(10, EventKind::Pause);
  // For a pause the index is the on/off value, 1 or 0.
  e.index = 1;
  events.push_back(e);
  events.push_back(Make(11, EventKind::Check));
  events.push_back(Make(12, EventKind::Probe));
  events.push_back(Make(13, EventKind::End));
  return events;
}

TEST(MonkeyLog, EveryEventKindReadsBackFromItsLine) {
  for (const Event& e : OneOfEachKind()) {
    const std::string line = App::Monkey::FormatEvent(e);
    // The log holds one event per line, so a line break inside one would split it in two.
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    std::string error;
    auto back = App::Monkey::ParseEvent(line, error);
    // Fatal, since the result is dereferenced next.
    ASSERT_TRUE(back) << line << ": " << error;
    EXPECT_EQ(*back, e) << line;
  }
}

TEST(MonkeyLog, WholeLogWithLivesAndCommentsReadsBackAsWritten) {
  for (bool editor : {false, true}) {
    SCOPED_TRACE(editor ? "an editor run" : "a game run");
    EventLog log;
    log.editor = editor;
    // The largest 64-bit unsigned value, which a signed parse could not hold.
    log.seed = 18446744073709551615ull;
    log.eventsAsked = 100000;
    log.lives.resize(2);
    log.lives[0].seed = 42;
    log.lives[0].events = OneOfEachKind();
    log.lives[1].seed = 7;
    // Frames start again at 1 although the first life ended on 13: the order is kept within a
    // life, not across lives.
    log.lives[1].events = {Make(1, EventKind::Check), Make(2, EventKind::End)};
    log.comments = {"failure: life 2 frame 2: dead end", "second"};
    const std::string text = App::Monkey::FormatLog(log);
    // Lives are numbered by their place in the list, so the second entry is written as life 2,
    // after a restart line.
    EXPECT_NE(text.find("\nrestart\nlife 2 seed 7\n"), std::string::npos) << text;
    EventLog back;
    std::string error;
    ASSERT_TRUE(App::Monkey::ParseLog(text, back, error)) << error;
    EXPECT_EQ(back.seed, log.seed);
    EXPECT_EQ(back.eventsAsked, log.eventsAsked);
    ASSERT_EQ(back.lives.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(back.lives[i].seed, log.lives[i].seed);
      EXPECT_EQ(back.lives[i].events, log.lives[i].events);
    }
    EXPECT_EQ(back.comments, log.comments);
    EXPECT_EQ(back.editor, editor);
    EXPECT_TRUE(text.starts_with("unspool-monkey 1 seed 18446744073709551615 events 100000" + std::string(editor ? " editor\n" : "\n")))
        << text;
    // Formatting the parsed log again has to give the same text, which also covers anything the
    // field checks above pass over.
    EXPECT_EQ(App::Monkey::FormatLog(back), text);
  }
}

TEST(MonkeyLog, RefusesWhatIsNotAnEventOrALog) {
  struct Case {
    const char* what;
    std::string text;
    std::string error;  // the start of the reason
  };
  const std::string head = "unspool-monkey 1 seed 1 events 10\n";
  const Case cases[] = {
      {"no header", "life 1 seed 1\n1 check\n", "line 1: not a monkey log"},
      {"unknown header word", "unspool-monkey 1 seed 1 events 10 gadget\n", "line 1: not a monkey log"},
      {"empty", "", "line 0: empty log"},
      {"event before a life", head + "1 check\n", "line 2: an event before the first life"},
      {"frame zero", head + "life 1 seed 1\n0 check\n", "line 3: the frame must be"},
      {"unknown kind", head + "life 1 seed 1\n1 jump 3 4\n", "line 3: unknown event kind 'jump'"},
      {"missing parameter", head + "life 1 seed 1\n1 mdown 3 4\n", "line 3: mdown takes 3"},
      {"bad number", head + "life 1 seed 1\n1 mmove 3 x\n", "line 3: a position needs two numbers"},
      {"unknown key", head + "life 1 seed 1\n1 kdown Hyper\n", "line 3: unknown key 'Hyper'"},
      {"odd hex", head + "life 1 seed 1\n1 text 6\n", "line 3: typed text must be hexadecimal"},
      {"size zero", head + "life 1 seed 1\n1 size 0 600\n", "line 3: a size must be positive"},
      {"pause two", head + "life 1 seed 1\n1 pause 2\n", "line 3: pause takes 1 or 0"},
      {"backwards", head + "life 1 seed 1\n5 check\n4 check\n", "line 4: frames go backwards"},
      {"after end", head + "life 1 seed 1\n5 end\n6 check\n", "line 4: an event after the life's end"},
      {"life without restart", head + "life 1 seed 1\nlife 2 seed 2\n", "line 3: a new life needs a restart"},
      {"lives out of order", head + "life 2 seed 1\n", "line 2: lives are numbered"},
      {"restart at the end", head + "life 1 seed 1\nrestart\n", "line 3: restart without a life"},
  };
  for (const Case& c : cases) {
    EventLog log;
    std::string error;
    EXPECT_FALSE(App::Monkey::ParseLog(c.text, log, error)) << c.what;
    // Comparing the start pins down the line number and the kind of fault, and leaves the rest of
    // the wording free.
    EXPECT_TRUE(error.starts_with(c.error)) << c.what << ": " << error;
  }
}

}  // namespace
