#pragma once
// Saving pictures as PNG files.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/render/IRenderer.h"

namespace Engine {

// Writes RGBA rows (top to bottom) as a PNG. False, with the reason in `error`, when the pixels
// do not match the size or the file cannot be written.
bool SavePng(const std::string& path, PixelSize size, const std::vector<uint8_t>& rgba, std::string* error = nullptr);

// Reads back what the renderer has drawn of the current frame (call it before Present) and saves
// it as a PNG. Logs an info line on success and an error on failure.
bool SaveScreenshot(IRenderer& renderer, const std::string& path);

}  // namespace Engine
