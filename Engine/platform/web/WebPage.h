#pragma once
// What the browser build asks of the page around it (web/pre.js holds the page's side).
#include "Engine/render/RenderTypes.h"

namespace Engine::WebPage {

// The folder of the saved data, kept in the browser's storage (IndexedDB) by the page: it is
// read back before the game starts and written out after each committed change of the store
// and when the page is hidden or closed.
inline constexpr const char* DataFolder = "/data";
// The packed assets, read-only.
inline constexpr const char* AssetFolder = "/assets";

// The canvas's size in CSS pixels (the layout size; the drawing surface is this times the
// device's pixel ratio).
PixelSize CanvasCssSize();
// Asks the page to write the saved-data folder to the browser's storage soon (after the current
// frame). Requests while a write is under way are joined into one more write after it.
void RequestStoreFlush();
// Tells the page that the game has started (the page hides its loading text).
void Started();

}  // namespace Engine::WebPage
