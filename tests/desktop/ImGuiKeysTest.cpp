// The immediate-mode panel in a real window (dummy video driver), with the automatic player in the
// scene and the panel's keyboard handed to Input::SetKeyCapture as the level editor does: "a"
// typed while the panel's text field is being edited goes into the field and never switches the
// automatic player on; once the field lets go, A does.
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstring>
#include <memory>
#include <string>

#include "ArrowCore/AutoPlayer.h"
#include "Engine/core/Clock.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/imgui/ImGuiOverlay.h"
#include "Engine/imgui/ImmediateUi.h"
#include "Engine/platform/SdlInputSource.h"
#include "Engine/platform/Window.h"
#include "Engine/render/RenderSystem.h"
#include "Engine/render/Screen.h"

namespace {

void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

// A key as the keyboard sends it: down with the typed text, held over `runtime`'s next frame, up.
void Type(Engine::Runtime& runtime, SDL_Keycode key, SDL_Scancode scancode, const char* text) {
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.state = SDL_PRESSED;
  down.key.keysym.sym = key;
  down.key.keysym.scancode = scancode;
  Push(down);
  if (text) {
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::strcpy(typed.text.text, text);
    Push(typed);
  }
  runtime.RunFrames(1);
  SDL_Event up = down;
  up.type = SDL_KEYUP;
  up.key.state = SDL_RELEASED;
  Push(up);
}

TEST(ImGuiKeysTest, KeysTypedIntoThePanelNeverReachTheAutomaticPlayer) {
  std::string error;
  auto window = Engine::Window::Open({}, &error);
  ASSERT_TRUE(window) << error;
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  {
    Engine::ImGuiOverlay imgui(*window);
    Engine::RenderSystem renderSystem(window->renderer());
    renderSystem.AddOverlay(&imgui, 1000);
    Engine::SdlInputSource windowInput(window.get());
    std::string value;
    // The dummy driver gives the window no pointer focus, so the library cannot see a click: the
    // field takes the keyboard focus the way a click on it gives it.
    bool focus = false;
    int panel = Engine::ImmediatePanels::Add([&](Engine::IImmediateUi& ui) {
      if (focus) ImGui::SetKeyboardFocusHere();
      focus = false;
      ui.TextField("key", value, 200);
    });
    {
      Engine::Runtime runtime(std::make_unique<Engine::FixedStepClock>());
      runtime.SetInputSource(&windowInput);
      runtime.SetDrawStep(&renderSystem);
      runtime.input().SetKeyCapture(&imgui, [&imgui] { return imgui.WantsKeys(); });
      auto* player = runtime.CreateObject("SmartAutoPlayer")->AddComponent<ArrowCore::SmartAutoPlayer>();
      player->showDebugLog = false;
      runtime.RunFrames(3);

      focus = true;
      runtime.RunFrames(3);
      ASSERT_TRUE(imgui.WantsKeys());
      Type(runtime, SDLK_a, SDL_SCANCODE_A, "a");
      runtime.RunFrames(3);
      EXPECT_EQ(value, "a") << "the field took the key";
      EXPECT_FALSE(player->IsAutoPlaying()) << "the key was the field's only";

      Type(runtime, SDLK_RETURN, SDL_SCANCODE_RETURN, nullptr);  // the field lets go
      runtime.RunFrames(3);
      ASSERT_FALSE(imgui.WantsKeys());
      Type(runtime, SDLK_a, SDL_SCANCODE_A, "a");
      runtime.RunFrames(3);
      EXPECT_EQ(value, "a");
      EXPECT_TRUE(player->IsAutoPlaying()) << "off the field, A is the automatic player's key";

      runtime.input().SetKeyCapture(&imgui, nullptr);
      runtime.SetDrawStep(nullptr);
      runtime.SetInputSource(nullptr);
    }
    Engine::ImmediatePanels::Remove(panel);
    renderSystem.RemoveOverlay(&imgui);
  }
  window.reset();
  Engine::Screen::SetSize(Engine::Screen::kDefaultSize);
}

}  // namespace
