/*
 * Passes requests to optional hooks on the page's Module object, doing nothing when a hook is not
 * defined, and measures the canvas.
 */
#if defined(__EMSCRIPTEN__)
#include "Engine/platform/web/WebPage.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace Engine::WebPage {
namespace {
EM_JS(void, PageRequestFlush, (), {
  if (Module.unspoolFlushData) Module.unspoolFlushData();
});
EM_JS(void, PageStarted, (), {
  if (Module.unspoolStarted) Module.unspoolStarted();
});
}  // namespace

PixelSize CanvasCssSize() {
  double width = 0, height = 0;
  // A missing or collapsed canvas gets a portrait fallback, so neither side is ever 0.
  if (emscripten_get_element_css_size("#canvas", &width, &height) != EMSCRIPTEN_RESULT_SUCCESS || width < 1 || height < 1)
    return {390, 844};
  return {static_cast<int>(width), static_cast<int>(height)};
}

void RequestStoreFlush() { PageRequestFlush(); }

void Started() { PageStarted(); }

}  // namespace Engine::WebPage
#endif
