#pragma once
// A small scene drawn until the game has its own: a few thick gradient lines with right-angle
// turns and a turning sprite made from pixels at run time, seen through an orthographic camera.
namespace Engine {
class Runtime;
}

namespace App {

void BuildDemoScene(Engine::Runtime& runtime);

}  // namespace App
