#pragma once
// How a screen appears and goes: not at all, its second child popping up from scale zero, or its
// first child sliding up from below.
#include <optional>
#include <string_view>

enum class PopAni {
  NONE = 0,
  POP_UP = 1,
  SLICE_UP = 2,
};

// "NONE", "POP_UP", "SLICE_UP" as written in templates; none for any other text.
std::optional<PopAni> PopAniFromName(std::string_view name);
