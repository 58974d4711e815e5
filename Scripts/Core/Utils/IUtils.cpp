/*
 * Works out a canvas's logical size, reads number lists, converts positions between spaces and
 * compares floats. GetScreen keeps its last result in a static field and hands it back when it
 * cannot compute a new one. The two list readers share Split and ParsePiece and differ only in the
 * number type.
 */
#include "Core/Utils/IUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "Engine/core/CharConv.h"
#include "Engine/core/Log.h"
#include "Engine/core/SceneObject.h"
#include "Engine/render/Screen.h"
#include "Engine/ui/Canvas.h"

namespace Core::Utils {
namespace {

std::vector<std::string_view> Split(std::string_view str, std::string_view pattern) {
  std::vector<std::string_view> pieces;
  // An empty pattern is found at every position without moving start on, so the loop below would
  // never end.
  if (pattern.empty()) {
    pieces.push_back(str);
    return pieces;
  }
  size_t start = 0;
  while (true) {
    size_t at = str.find(pattern, start);
    if (at == std::string_view::npos) {
      pieces.push_back(str.substr(start));
      return pieces;
    }
    // Empty pieces are kept: "1,,2" gives "1", "" and "2", and ParsePiece then throws on the
    // middle one. An empty input also gives one empty piece.
    pieces.push_back(str.substr(start, at - start));
    start = at + pattern.size();
  }
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

template <class T>
T ParsePiece(std::string_view piece) {
  std::string_view text = Trim(piece);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  T value{};
  auto [end, error] = Engine::FromChars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole piece, so "12px" fails, and so does "1.5" when T is int.
  // Infinity and NaN are refused for floats.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      (std::is_floating_point_v<T> && !std::isfinite(static_cast<double>(value))))
    throw std::invalid_argument("'" + std::string(piece) + "' is not a number");
  return value;
}

}  // namespace

Engine::Vector2 IUtils::GetScreen(const Engine::SceneObject* tf) {
  auto* scaler = tf ? tf->GetComponent<Engine::CanvasScaler>() : nullptr;
  if (!scaler) {
    Engine::Log::Error("CanvasScaler component not found on the object");
    return _screenSize;
  }
  canvasScaler = scaler->RefAs<Engine::CanvasScaler>();
  float w = static_cast<float>(Engine::Screen::width());
  float h = static_cast<float>(Engine::Screen::height());
  float m = std::clamp(scaler->matchWidthOrHeight, 0.0f, 1.0f);
  Engine::Vector2 ref = scaler->referenceResolution;
  if (ref.x <= 0 || ref.y <= 0 || w <= 0 || h <= 0) return _screenSize;
  // m = 0 takes the scale from the width alone, m = 1 from the height alone, and values between
  // blend the two. With a 1334 × 1000 reference, m = 1 and a 1920 × 1080 screen, s = 1.08 and the
  // result is about 1778 × 1000.
  float s = std::pow(w / ref.x, 1 - m) * std::pow(h / ref.y, m);
  _screenSize = {w / s, h / s};
  return _screenSize;
}

std::vector<float> IUtils::strToNumArr(std::string_view str, std::string_view pattern) {
  std::vector<float> out;
  for (std::string_view piece : Split(str, pattern)) out.push_back(ParsePiece<float>(piece));
  return out;
}

std::vector<int> IUtils::strToNumArrInt(std::string_view str, std::string_view pattern) {
  std::vector<int> out;
  for (std::string_view piece : Split(str, pattern)) out.push_back(ParsePiece<int>(piece));
  return out;
}

Engine::Vector2 IUtils::ConvertAnchoredPosition(const Engine::SceneObject* current, const Engine::SceneObject* targetParent) {
  if (!current || !targetParent) return {0, 0};
  Engine::Vector3 world = targetParent->Position();
  const Engine::SceneObject* space = current->Parent();
  if (!space) return {world.x, world.y};
  Engine::Vector3 origin = space->Position();
  Engine::Vector3 scale = space->LossyScale();
  // The parent's transform is undone in reverse: offset, then rotation (hence the minus), then
  // scale. For a parent at (100, 50), turned 90° and scaled by 2, a target at (100, 70) has the
  // offset (0, 20), which turns back to (20, 0) and scales to (10, 0).
  double radians = -space->Rotation() * 3.14159265358979323846 / 180.0;
  float dx = world.x - origin.x, dy = world.y - origin.y;
  float c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
  float rx = dx * c - dy * s, ry = dx * s + dy * c;
  return {scale.x != 0 ? rx / scale.x : 0, scale.y != 0 ? ry / scale.y : 0};
}

bool IUtils::CompareFloatNum(float num1, float num2) { return std::abs(num1 - num2) < 0.01f; }

bool IUtils::Approximately(float a, float b) {
  // The second term keeps the tolerance above zero when both values are 0; the strict comparison
  // below would otherwise call them different.
  float tolerance = std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8);
  return std::abs(b - a) < tolerance;
}

bool IUtils::IsScreenAspectRatioIPad() {
  float ratio = static_cast<float>(Engine::Screen::width()) / static_cast<float>(Engine::Screen::height());
  return Approximately(ratio, 4.0f / 3.0f) || Approximately(ratio, 3.0f / 4.0f);
}

}  // namespace Core::Utils
