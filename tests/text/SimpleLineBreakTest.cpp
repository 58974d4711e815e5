// The browser build breaks lines with the small rule set of SimpleLineBreak.h instead of
// libunibreak: for every text the game shows (the five language tables, with their placeholders
// filled as the game fills them) both must allow a line to end at exactly the same places.
#include <gtest/gtest.h>
#include <linebreak.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Core/Utils/LocalizationUtils.h"
#include "Engine/text/LineBreak.h"
#include "Engine/text/SimpleLineBreak.h"
#include "TextTestSupport.h"

namespace {
using Core::Utils::LocalizationUtils;

// The byte offsets after which a line may end, by libunibreak.
std::vector<size_t> ByLibrary(const std::string& text) {
  static const bool ready = (init_linebreak(), true);
  (void)ready;
  std::vector<char> marks(text.size());
  set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(text.data()), text.size(), nullptr, marks.data());
  std::vector<size_t> out;
  for (size_t i = 0; i < text.size(); i += Engine::CodePointLength(text, i)) {
    size_t last = i + Engine::CodePointLength(text, i) - 1;
    if (marks[last] == LINEBREAK_ALLOWBREAK || marks[last] == LINEBREAK_MUSTBREAK) out.push_back(last);
  }
  return out;
}

std::vector<size_t> BySimpleRules(const std::string& text) {
  std::vector<Engine::SimpleBreak> marks = Engine::SimpleLineBreaks(text);
  std::vector<size_t> out;
  for (size_t i = 0; i < marks.size(); ++i)
    if (marks[i] == Engine::SimpleBreak::Allow || marks[i] == Engine::SimpleBreak::Must) out.push_back(i);
  return out;
}

TEST(SimpleLineBreakTest, AgreesWithTheUnicodeRulesOnEveryShownText) {
  std::vector<std::string> texts = {"Level 12", "3/5", "(x)", "a-b", "12-3", "“Hi”", "Go!\nNow"};
  for (const auto& language : Core::Utils::kLanguages) {
    auto table = LocalizationUtils::ParseTable(
        StoreTest::ReadBytes(std::filesystem::path(UNSPOOL_SOURCE_DIR) / "tools" / "languages" / (std::string(language.folder) + ".txt")));
    for (const auto& [id, text] : table) texts.push_back(LocalizationUtils::FillPlaceholders(text, {"12", "3"}));
  }
  int differing = 0;
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(BySimpleRules(text), ByLibrary(text));
    if (BySimpleRules(text) != ByLibrary(text)) ++differing;
  }
  EXPECT_EQ(differing, 0) << "of " << texts.size() << " texts";
}

}  // namespace
