/*
 * Reads a label's text inside an open screen, or returns a marker naming the path when none
 * exists.
 */
#include "ScreensFixture.h"

#include "Engine/ui/TextLabel.h"

namespace ScreensTest {

std::string ScreensFixture::TextOf(UIID id, const std::string& path) const {
  Engine::SceneObject* o = Find(id, path);
  auto* label = o ? o->GetComponent<Engine::TextLabel>() : nullptr;
  return label ? label->text : "<no label at " + path + ">";
}

}  // namespace ScreensTest
