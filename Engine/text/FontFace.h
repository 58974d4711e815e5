#pragma once
// The faces of the CJK font collection, by their index in it: the same letters are drawn in the
// shapes each region reads.

namespace Engine {

enum class FontFace : int { Japanese = 0, Korean = 1, SimplifiedChinese = 2, TraditionalChinese = 3, HongKong = 4 };

}  // namespace Engine
