/*
 * Keeps one pixel size for the whole process, replaced only as a pair.
 */
#include "Engine/render/Screen.h"

namespace Engine {
namespace {
PixelSize g_size = Screen::kDefaultSize;
}

PixelSize Screen::size() { return g_size; }

void Screen::SetSize(PixelSize size) {
  if (size.width > 0 && size.height > 0) g_size = size;
}

}  // namespace Engine
