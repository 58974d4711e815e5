// SDL events in, input state out. Events are pushed onto SDL's own queue (the tests run with the
// dummy video driver), and the source reads them on the next frame.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "Engine/core/Runtime.h"
#include "Engine/platform/SdlInputSource.h"
#include "Engine/render/Screen.h"

using namespace Engine;

namespace {

// Feeds hand-built SDL events through the real queue and checks the input state, pause notices and
// quit request that come out. The push helpers fill in an event and queue it; the next tick lets
// the source drain the queue into the runtime's input, its own paused flag and the application
// callbacks. Pause notices reach a component that appends them to the fixture's journal, so their
// number and order can be compared. The SDL queue and the screen size are shared by the whole
// process, so set-up clears or sets them before anything is pushed.
class PauseJournal : public Component {
public:
  // Borrowed from the fixture. It is null until set-up assigns it, and the callback does not
  // check, so it must be set before the first notice arrives.
  std::vector<std::string>* journal = nullptr;
  void OnApplicationPause(bool paused) override { journal->push_back(paused ? "pause" : "resume"); }
};

struct SdlInputSourceTest : ::testing::Test {
  Runtime runtime;
  SdlInputSource source;
  std::vector<std::string> journal;

  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Events left in the queue would otherwise be read by the first tick of this test.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // Sides that turn the finger fractions used below into whole pixels, so positions can be
    // compared exactly.
    Screen::SetSize({400, 800});
    runtime.SetInputSource(&source);
    runtime.CreateObject("listener")->AddComponent<PauseJournal>()->journal = &journal;
  }
  void TearDown() override {
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    // Tests that run later in the same process would otherwise see 400 by 800.
    Screen::SetSize(Screen::kDefaultSize);
  }

  // SDL copies the event into its queue, so a local one will do. SDL_PushEvent gives 0 when a
  // filter drops the event and a negative number on failure, so 1 is the one good result. A failed
  // assertion leaves this helper but not the test that called it.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static void PushMouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }
  static void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    Push(e);
  }
  static void PushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    // SDL gives finger positions as fractions of the window, 0 to 1, not as pixels.
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }
  static void PushWindow(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    Push(e);
  }
  Input& input() { return runtime.input(); }
};

TEST_F(SdlInputSourceTest, MouseButtonsPositionAndWheel) {
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 12, 34);
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 12, 34);
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 12, 34);  // no such button here: ignored
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 1.5f;
  // A flipped wheel reports the opposite sign, so 1.5 has to arrive as -1.5. The whole-number y
  // stays unset, which shows that the precise value is the one read.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  Push(wheel);
  runtime.Tick();
  EXPECT_TRUE(input().GetMouseButtonDown(0));
  EXPECT_TRUE(input().GetMouseButtonDown(1));
  // Button 2 stays up although an extra button was pressed, so that press was not taken for it.
  EXPECT_FALSE(input().GetMouseButton(2));
  EXPECT_EQ(input().mousePosition(), (Vector2{12, 34}));
  EXPECT_EQ(input().mouseScrollDelta(), (Vector2{0, -1.5f}));

  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 50;
  motion.motion.y = 60;
  Push(motion);
  // The release carries its own position, which comes after the motion's (50, 60) and replaces it
  // within the same frame.
  PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 55, 66);
  runtime.Tick();
  EXPECT_TRUE(input().GetMouseButtonUp(0));
  EXPECT_TRUE(input().GetMouseButton(1));
  EXPECT_EQ(input().mousePosition(), (Vector2{55, 66}));
}

TEST_F(SdlInputSourceTest, FingersBecomeTouchesInPixels) {
  PushFinger(SDL_FINGERDOWN, 4, 0.25f, 0.5f);
  runtime.Tick();
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).fingerId, 4);
  // 0.25 of 400 is 100 and 0.5 of 800 is 400.
  EXPECT_EQ(input().GetTouch(0).position, (Vector2{100, 400}));
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);

  PushFinger(SDL_FINGERMOTION, 4, 0.5f, 0.5f);
  runtime.Tick();
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input().GetTouch(0).deltaPosition, (Vector2{100, 0}));

  // The finger lifts at a new height without a motion event before it, so the final (200, 600) has
  // to come from the release.
  PushFinger(SDL_FINGERUP, 4, 0.5f, 0.75f);
  runtime.Tick();
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input().GetTouch(0).position, (Vector2{200, 600}));
}

TEST_F(SdlInputSourceTest, KeysMapToKeyCodesAndTextArrives) {
  struct Case {
    SDL_Keycode sdl;
    KeyCode key;
  };
  // Some keys share a code: keypad Enter counts as Return, and the equals key stands for Plus. The
  // last two rows have no code and must give None.
  const Case cases[] = {{SDLK_a, KeyCode::A},           {SDLK_z, KeyCode::Z},
                        {SDLK_0, KeyCode::Alpha0},      {SDLK_9, KeyCode::Alpha9},
                        {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_KP_ENTER, KeyCode::Return},
                        {SDLK_EQUALS, KeyCode::Plus},   {SDLK_KP_MINUS, KeyCode::Minus},
                        {SDLK_F11, KeyCode::F11},       {SDLK_LCTRL, KeyCode::LeftControl},
                        {SDLK_RCTRL, KeyCode::RightControl}, {SDLK_HOME, KeyCode::Home},
                        {SDLK_DELETE, KeyCode::Delete}, {SDLK_PAGEUP, KeyCode::PageUp},
                        {SDLK_PAGEDOWN, KeyCode::PageDown},
                        {SDLK_F5, KeyCode::None},       {SDLK_RSHIFT, KeyCode::None}};
  for (const auto& c : cases) EXPECT_EQ(SdlInputSource::MapKey(c.sdl), c.key) << SDL_GetKeyName(c.sdl);

  PushKey(SDL_KEYDOWN, SDLK_LEFT);
  PushKey(SDL_KEYDOWN, SDLK_F5);  // unmapped: no effect
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "añ");
  Push(text);
  runtime.Tick();
  EXPECT_TRUE(input().GetKeyDown(KeyCode::Left));
  EXPECT_EQ(input().inputString(), "añ");
  PushKey(SDL_KEYUP, SDLK_LEFT);
  runtime.Tick();
  EXPECT_TRUE(input().GetKeyUp(KeyCode::Left));
  EXPECT_FALSE(input().GetKey(KeyCode::Left));
}

TEST_F(SdlInputSourceTest, FocusAndMinimisePauseOnceAndLetGo) {
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1);
  PushKey(SDL_KEYDOWN, SDLK_SPACE);
  runtime.Tick();
  // Without a held button here, the release checks after the pause would prove nothing.
  ASSERT_TRUE(input().GetMouseButton(0));

  PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindow(SDL_WINDOWEVENT_MINIMIZED);  // already paused: no second notice
  runtime.Tick();
  EXPECT_TRUE(source.paused());
  EXPECT_EQ(journal, (std::vector<std::string>{"pause"}));
  EXPECT_FALSE(input().GetMouseButton(0));
  // Losing focus gives a regular up edge, so code that waits for the release still sees it.
  EXPECT_TRUE(input().GetMouseButtonUp(0));
  EXPECT_FALSE(input().GetKey(KeyCode::Space));

  // Two events again, in the opposite direction, and a single resume expected for both.
  PushWindow(SDL_WINDOWEVENT_RESTORED);
  PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  runtime.Tick();
  EXPECT_FALSE(source.paused());
  EXPECT_EQ(journal, (std::vector<std::string>{"pause", "resume"}));
  EXPECT_FALSE(runtime.QuitRequested());
}

TEST_F(SdlInputSourceTest, ClosingTheWindowAsksToQuit) {
  struct Case {
    const char* name;
    SDL_Event event;
  };
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  for (const Case& c : {Case{"quit", quit}, Case{"window close", close}}) {
    // A new runtime for each case: the quit request of the first would otherwise let the second
    // pass without doing anything.
    Runtime fresh;
    fresh.SetInputSource(&source);
    Push(c.event);
    fresh.Tick();
    EXPECT_TRUE(fresh.QuitRequested()) << c.name;
  }
}

}  // namespace
