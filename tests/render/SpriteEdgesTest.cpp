// The pictures drawn with a free margin (the logo, badge, hearts, icons) lie wholly inside their
// picture: nothing painted touches its outermost pixels, where a shape would show cut flat.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "Engine/assets/AssetDecode.h"
#include "Engine/assets/AssetRoot.h"

namespace {

TEST(SpriteEdgesTest, NothingIsCutAtThePictureEdge) {
  const char* pictures[] = {"home_art.png", "badge_win.png", "heart_full.png", "heart_lost.png", "palette.png", "video.png"};
  Engine::PrepareImageDecoding();
  for (const char* name : pictures) {
    SCOPED_TRACE(name);
    std::ifstream in(Engine::ResolveAssetRoot("") / "Sprites" / name, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    Engine::DecodeOutcome decoded = Engine::DecodeImage(name, bytes);
    auto sprite = std::dynamic_pointer_cast<const Engine::SpriteAsset>(decoded.asset);
    ASSERT_NE(sprite, nullptr) << decoded.error;
    const int w = sprite->width(), h = sprite->height();
    auto alpha = [&](int x, int y) { return static_cast<int>(sprite->rgba()[(static_cast<size_t>(y) * w + x) * 4 + 3]); };
    int painted = 0;
    for (int x = 0; x < w; ++x) painted += (alpha(x, 0) > 0) + (alpha(x, h - 1) > 0);
    for (int y = 0; y < h; ++y) painted += (alpha(0, y) > 0) + (alpha(w - 1, y) > 0);
    EXPECT_EQ(painted, 0) << "painted pixels on the edge of a " << w << " x " << h << " picture";
  }
  Engine::EndImageDecodingThread();
}

}  // namespace
