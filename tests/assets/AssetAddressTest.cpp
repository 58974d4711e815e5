/*
 * Checks the rules that turn a text address into a file under the asset root: which addresses are
 * accepted, how a refused one is printed, how the root folder is picked, and how the label index
 * is parsed. A last test runs the index of the project's own asset folder through those same
 * functions.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AssetTestSupport.h"
#include "Engine/assets/AssetAddress.h"
#include "Engine/assets/AssetRoot.h"
#include "Engine/assets/LabelIndex.h"

namespace {

using namespace std::string_literals;

// Dots are refused only as a whole segment, so names such as "..hidden" and "file..txt" pass.
TEST(AssetAddressTest, AcceptsRelativeSegmentedAddresses) {
  for (std::string address : {"SFX/Click.mp3", "Levels1/Level12.json", "labels.json", "a/b/c.d", "Texts/..hidden",
                              "Texts/file..txt", "Lang zh-CN/Localization.txt"}) {
    Engine::AddressCheck check = Engine::CheckAssetAddress(address);
    EXPECT_TRUE(check.accepted) << address << ": " << check.reason;
    EXPECT_EQ(check.reason, "");
  }
}

TEST(AssetAddressTest, RefusesAddressesThatCouldLeaveTheRoot) {
  struct Case {
    std::string address;
    std::string reason;
  };
  // One reason is reported per address, so the order of the checks shows: "//server/share" is
  // absolute before it has an empty segment, and the backslash in a\..\b is reported although a
  // ".." stands between. The s suffix keeps the bytes after the NUL.
  const std::vector<Case> cases = {
      {"", "empty address"},
      {"..", "contains a \"..\" segment"},
      {"../outside.txt", "contains a \"..\" segment"},
      {"Texts/../../etc/passwd", "contains a \"..\" segment"},
      {"Texts/..", "contains a \"..\" segment"},
      {"./Texts/Hello.txt", "contains a \".\" segment"},
      {"/etc/passwd", "absolute path"},
      {"//server/share", "absolute path"},
      {"C:\\x", "contains a colon (drive letter or stream name)"},
      {"C:/x", "contains a colon (drive letter or stream name)"},
      {"a\\..\\b", "contains a backslash"},
      {"Texts/Hello.txt\0.png"s, "contains a NUL byte"},
      {"Texts/Hel\nlo.txt", "contains a control character"},
      {"Texts//Hello.txt", "empty path segment"},
      {"Texts/", "empty path segment"},
  };
  for (const auto& c : cases) {
    Engine::AddressCheck check = Engine::CheckAssetAddress(c.address);
    EXPECT_FALSE(check.accepted) << Engine::PrintableAddress(c.address);
    EXPECT_EQ(check.reason, c.reason) << Engine::PrintableAddress(c.address);
  }
}

// Control bytes become \x and two hex digits, 0x7f included, while bytes of 0x80 and above pass
// unchanged.
TEST(AssetAddressTest, PrintableAddressEscapesBytesThatCouldBreakALogLine) {
  EXPECT_EQ(Engine::PrintableAddress("SFX/Click.mp3"), "SFX/Click.mp3");
  EXPECT_EQ(Engine::PrintableAddress("a\0b"s), "a\\x00b");
  EXPECT_EQ(Engine::PrintableAddress("a\nb\x7f"), "a\\x0ab\\x7f");
  EXPECT_EQ(Engine::PrintableAddress("Texts/\xc3\xa9.txt"), "Texts/\xc3\xa9.txt");  // UTF-8 stays readable
}

TEST(AssetRootTest, CommandLineFolderWinsOverTheProjectFolder) {
  struct Case {
    std::vector<const char*> argv;
    std::string expected;
  };
  // The last folder given wins. A flag without a value, or a longer word such as --assetsX, counts
  // as no folder.
  const std::vector<Case> cases = {
      {{"unspool"}, ""},
      {{"unspool", "--assets", "/data/a"}, "/data/a"},
      {{"unspool", "--assets=/data/b"}, "/data/b"},
      {{"unspool", "--assets", "/data/a", "--assets=/data/c"}, "/data/c"},
      {{"unspool", "--assets"}, ""},
      {{"unspool", "--assetsX", "/data/a"}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Engine::AssetsArgument(static_cast<int>(c.argv.size()), c.argv.data()), c.expected);
  }
  EXPECT_EQ(Engine::ResolveAssetRoot(), std::filesystem::path(UNSPOOL_SOURCE_DIR) / "assets");
  // The ".." is folded away, so the root has one plain form; a relative folder is taken from the
  // current directory.
  EXPECT_EQ(Engine::ResolveAssetRoot("/data/x/../y"), std::filesystem::path("/data/y"));
  EXPECT_EQ(Engine::ResolveAssetRoot("rel"), std::filesystem::current_path() / "rel");
}

TEST(LabelIndexTest, ReadsLabelsInListedOrderAndRejectsAnyOtherShape) {
  Engine::LabelIndex good = Engine::ParseLabelIndex(R"({"labels": {"b": ["x/2", "x/1"], "a": []}})");
  ASSERT_TRUE(good.parsed) << good.error;
  EXPECT_EQ(good.labels.at("b"), (std::vector<std::string>{"x/2", "x/1"}));
  EXPECT_TRUE(good.labels.at("a").empty());

  // One wrong part rejects the whole index: in the last text "x/1" is fine, but the 3 beside it
  // leaves no labels at all.
  for (const char* bad : {R"({"labels": {"b": ["x/2"],)", R"(["x/1"])", R"({"other": {}})", R"({"labels": ["x"]})",
                          R"({"labels": {"b": "x/1"}})", R"({"labels": {"b": ["x/1", 3]}})"}) {
    Engine::LabelIndex index = Engine::ParseLabelIndex(bad);
    EXPECT_FALSE(index.parsed) << bad;
    EXPECT_FALSE(index.error.empty()) << bad;
    EXPECT_TRUE(index.labels.empty()) << bad;
  }
}

}  // namespace

namespace {

TEST(ShippedLabelIndexTest, EveryListedAddressIsAFileInsideTheProjectRoot) {
  // canonical needs the folder to exist and throws otherwise, so a missing asset folder fails the
  // test at once.
  const std::filesystem::path root = std::filesystem::canonical(Engine::ResolveAssetRoot());
  std::ifstream in(root / Engine::kLabelIndexFile, std::ios::binary);
  // The extra parentheses keep this line from being read as a function declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Engine::LabelIndex index = Engine::ParseLabelIndex(text);
  ASSERT_TRUE(index.parsed) << index.error;
  for (const auto& [label, addresses] : index.labels)
    for (const auto& address : addresses) {
      EXPECT_TRUE(Engine::CheckAssetAddress(address)) << label << ": " << address;
      Engine::ResolvedAddress resolved = Engine::ResolveInsideRoot(root, address);
      EXPECT_TRUE(resolved.found) << label << ": " << address << ": " << resolved.reason;
    }
}

}  // namespace
