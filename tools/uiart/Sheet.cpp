/*
 * Builds a contact sheet in memory and saves it as one PNG. Each picture is read, decoded and
 * scaled to the common cell width before the sheet is allocated, because the tallest thumbnail
 * sets the height of every row. The thumbnails are then blended onto an opaque background, left to
 * right and top to bottom. A picture that cannot be read ends the work before anything is written.
 */
#include "Sheet.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>

#include "Engine/assets/AssetDecode.h"
#include "Engine/render/Screenshot.h"

namespace UiArt {
namespace {

// Four bytes a pixel, row after row, with colour not premultiplied by alpha.
struct Image {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
};

bool Read(const std::string& path, Image& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << path << ": cannot be read\n";
    return false;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Engine::DecodeOutcome decoded = Engine::DecodeImage(path, bytes);
  auto* sprite = dynamic_cast<const Engine::SpriteAsset*>(decoded.asset.get());
  // The cast gives null both when decoding produced no asset and when the asset is not a sprite.
  if (!sprite) {
    std::cerr << path << ": " << decoded.error << "\n";
    return false;
  }
  out = {sprite->width(), sprite->height(), sprite->rgba()};
  return true;
}

// Area-averaged scaling to `w` × `h`.
Image Scale(const Image& src, int w, int h) {
  Image dst{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4))};
  double sx = static_cast<double>(src.w) / w, sy = static_cast<double>(src.h) / h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The source columns averaged into column x. From 100 to 40 wide, sx is 2.5, so column 0
      // takes 0 and 1, and column 1 takes 2 to 4. When enlarging, both ends can round to the same
      // column, and the max still leaves one to read.
      int x0 = static_cast<int>(x * sx), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
      int y0 = static_cast<int>(y * sy), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
      double acc[4] = {0, 0, 0, 0};
      int n = 0;
      for (int yy = y0; yy < std::min(y1, src.h); ++yy)
        for (int xx = x0; xx < std::min(x1, src.w); ++xx, ++n)
          for (int c = 0; c < 4; ++c) acc[c] += src.rgba[static_cast<size_t>((yy * src.w + xx) * 4 + c)];
      for (int c = 0; c < 4; ++c)
        dst.rgba[static_cast<size_t>((y * w + x) * 4 + c)] = static_cast<uint8_t>(n ? std::lround(acc[c] / n) : 0);
    }
  return dst;
}

}  // namespace

bool MakeSheet(const std::string& out, const std::vector<std::string>& pictures, int columns, int cellWidth) {
  if (pictures.empty() || columns < 1 || cellWidth < 8) return false;
  Engine::PrepareImageDecoding();
  std::vector<Image> thumbs;
  int cellHeight = 0;
  for (const std::string& path : pictures) {
    Image image;
    if (!Read(path, image)) return false;
    // Keeps the proportions: 240 × 320 at cell width 120 becomes 160 high. A very flat picture
    // still gets one row.
    int h = std::max(1, static_cast<int>(std::lround(static_cast<double>(image.h) * cellWidth / image.w)));
    thumbs.push_back(Scale(image, cellWidth, h));
    cellHeight = std::max(cellHeight, h);
  }
  const int gap = 12;
  // Rounds up so a partly filled last row counts: 11 pictures in 4 columns need 3 rows.
  int rows = static_cast<int>((thumbs.size() + columns - 1) / columns);
  // A gap before the first cell and after each one: 4 columns of 100 give 12 + 4 * 112 = 460
  // pixels.
  int w = gap + columns * (cellWidth + gap), h = gap + rows * (cellHeight + gap);
  std::vector<uint8_t> sheet(static_cast<size_t>(w * h * 4));
  for (size_t i = 0; i < sheet.size(); i += 4) {
    sheet[i] = 0x5A, sheet[i + 1] = 0x62, sheet[i + 2] = 0x78, sheet[i + 3] = 255;
  }
  for (size_t i = 0; i < thumbs.size(); ++i) {
    int ox = gap + static_cast<int>(i % columns) * (cellWidth + gap);
    int oy = gap + static_cast<int>(i / columns) * (cellHeight + gap);
    const Image& t = thumbs[i];
    for (int y = 0; y < t.h; ++y)
      for (int x = 0; x < t.w; ++x) {
        const uint8_t* s = &t.rgba[static_cast<size_t>((y * t.w + x) * 4)];
        uint8_t* d = &sheet[static_cast<size_t>(((oy + y) * w + ox + x) * 4)];
        // The background is opaque, so blending the three colour bytes is enough and the sheet's
        // alpha stays 255. White at alpha 128 over a background byte of 90 gives 173.
        float a = s[3] / 255.0f;
        for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(std::lround(s[c] * a + d[c] * (1 - a)));
      }
  }
  std::string error;
  if (!Engine::SavePng(out, {w, h}, sheet, &error)) {
    std::cerr << out << ": " << error << "\n";
    return false;
  }
  return true;
}

}  // namespace UiArt
