#pragma once
// Small static helpers: the logical size of a scaled canvas (for the screen adapters), number
// lists from text, a position in another object's space, and a few comparisons.
#include <string>
#include <string_view>
#include <vector>

#include "Engine/core/Math.h"
#include "Engine/core/Ref.h"

namespace Engine {
class CanvasScaler;
class SceneObject;
}  // namespace Engine

namespace Core::Utils {

class IUtils {
public:
  IUtils() = delete;

  // The scaler looked at last, and the last computed logical size (750 × 1334 before any).
  static inline Engine::Ref<Engine::CanvasScaler> canvasScaler;
  static inline Engine::Vector2 _screenSize{750, 1334};

  // The canvas's size in design units on the current screen: with scale
  // s = (W / refW)^(1 − m) × (H / refH)^m from the scaler on `tf`, (W / s, H / s). Without a
  // scaler: an error line and the last computed size.
  static Engine::Vector2 GetScreen(const Engine::SceneObject* tf);

  // `str` split at every occurrence of `pattern`, each piece a number (blanks around it are
  // allowed). A piece that is not a number throws std::invalid_argument naming it. An empty
  // pattern does not split.
  static std::vector<float> strToNumArr(std::string_view str, std::string_view pattern);
  static std::vector<int> strToNumArrInt(std::string_view str, std::string_view pattern);

  // Where `targetParent` is, expressed in the local space of `current`'s parent (z taken as 0).
  static Engine::Vector2 ConvertAnchoredPosition(const Engine::SceneObject* current, const Engine::SceneObject* targetParent);

  static std::string GetAgeStr(int age) { return age == -1 ? "?" : std::to_string(age); }
  static bool CompareFloatNum(float num1, float num2);
  static bool IsIPad() { return false; }
  // Screen width / height approximately 4:3 or 3:4.
  static bool IsScreenAspectRatioIPad();
  // Equal within the larger of 1e-6 × the larger magnitude and 8 × the smallest positive float.
  static bool Approximately(float a, float b);
};

}  // namespace Core::Utils
