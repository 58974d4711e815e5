#pragma once
// A contact sheet: PNG pictures scaled down to one width and laid out in a grid on a plain
// background, written as one PNG.
#include <string>
#include <vector>

namespace UiArt {

// False, with a line on stderr, when a picture cannot be read or the sheet cannot be written.
bool MakeSheet(const std::string& out, const std::vector<std::string>& pictures, int columns, int cellWidth);

}  // namespace UiArt
