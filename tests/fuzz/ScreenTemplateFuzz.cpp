// Screen templates: the JSON text of a screen made into scene objects by InstantiateTemplateText,
// with the game's own component types registered (as the game does before it opens a screen), on
// the 750 x 1334 design screen, then laid out and shown for one frame.
//
// Properties: a template that is refused makes no object and says so in exactly one error line
// naming the template (a picture it could not load has its own line, as documented); a template
// that is made gives one root under no parent and at most the template's object bound;
// destroying it leaves the runtime as it was; log lines stay plain.
//
// One runtime serves the whole process; each input's screen is destroyed (and a frame run, so the
// objects are really gone) before the next. The seed corpus holds the game's screens
// (assets/Interface) and the templates of the interface tests.
#include <cstdint>
#include <string>
#include <string_view>

#include "Core/Mgr/EventMgr.h"
#include "Core/Utils/UserCacheMgr.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/render/Screen.h"
#include "Engine/ui/UiTemplate.h"
#include "FuzzCheck.h"
#include "Game/ui/UiComponents.h"

namespace {
// The template's own bound on objects (docs/ui-templates.md).
constexpr size_t kMaxObjects = 20000;

struct Screen {
  Screen() {
    Engine::Screen::SetSize({750, 1334});
    // The game's own component types (views, buttons, translated labels, theme colours), with the
    // services they find when a screen opens in the game: the event bus and the saved records.
    UiComponents::Register();
    Core::Mgr::EventMgr::Create();
    Core::Utils::UserCacheMgr::Create()->InitSaveLocalData();
    // The first canvas brings the runtime's event system, which stays; make it before counting.
    Engine::SceneObject* warm = Engine::InstantiateTemplateText(runtime, R"({"name": "Warm", "components": [{"type": "canvas"}]})");
    runtime.Tick();
    runtime.Destroy(warm);
    runtime.Tick();
  }
  Engine::Runtime runtime;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::QuietPlainLog();
  static Screen* screen = new Screen();  // lives until the process ends, as the game's runtime does
  Engine::Runtime& runtime = screen->runtime;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const size_t before = runtime.ObjectCount();

  Engine::LogCapture log;
  Engine::SceneObject* root = Engine::InstantiateTemplateText(runtime, text, {.name = "fuzz"});
  size_t refusals = 0;
  for (const Engine::LogLine& line : log.Lines(Engine::LogLevel::Error))
    refusals += line.text.rfind("UI template 'fuzz' not made: ", 0) == 0;
  if (!root) {
    FUZZ_CHECK(refusals == 1, "a refused template gave " + std::to_string(refusals) + " refusal lines");
  } else {
    FUZZ_CHECK(refusals == 0, "a template that was made also logged a refusal");
    FUZZ_CHECK(root->Parent() == nullptr, "the root was put under a parent");
    FUZZ_CHECK(runtime.ObjectCount() - before <= kMaxObjects + 64, "more objects than the template bound allows");
    runtime.Tick();
    runtime.Destroy(root);
  }
  runtime.Tick();
  FUZZ_CHECK(runtime.ObjectCount() == before, "objects were left behind: " + std::to_string(runtime.ObjectCount() - before));
  return 0;
}
