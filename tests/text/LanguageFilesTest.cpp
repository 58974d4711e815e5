// The five shipped languages: their source tables in tools/languages/ agree on every id, hold a
// usable level caption, and the committed encrypted files are exactly what the sources make.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "Core/Utils/LocalizationUtils.h"
#include "Game/excel/TextCfg.h"
#include "TextTestSupport.h"
#include "generator/ProcessSupport.h"

namespace {

using Core::Utils::LocalizationUtils;
namespace fs = std::filesystem;

// Compares the languages' source tables, the committed encrypted files and the output of the
// language tool, reading the first two straight from the source tree. Each test walks kLanguages,
// whose folder text serves as the table's file name, the asset folder and the column key of a
// TextCfg row. The first two tests look at the tables alone. The later two encrypt them, in the
// process or through the tool, and compare bytes, which needs encryption to give the same output
// for the same input and key.
const fs::path kSource = fs::path(UNSPOOL_SOURCE_DIR);

std::string SourceTable(const std::string& folder) {
  return StoreTest::ReadBytes(kSource / "tools" / "languages" / (folder + ".txt"));
}

TEST(LanguageFilesTest, EveryTableHasEveryIdTheOthersHave) {
  // One row for each id seen in any table, with every language writing into its own column. An id
  // held by one language alone still makes a row, so its other columns stay empty and the loop at
  // the end reports them.
  std::map<int32_t, TextCfg> rows;
  for (const auto& language : Core::Utils::kLanguages) {
    auto check = LocalizationUtils::CheckSourceTable(SourceTable(language.folder));
    ASSERT_TRUE(check.ok()) << language.folder << ": " << check.problems.front();
    // Without this, tables that were all empty would leave no rows, and the loop below would pass
    // having checked nothing.
    ASSERT_FALSE(check.entries.empty()) << language.folder;
    for (const auto& entry : check.entries) {
      TextCfg& row = rows[entry.id];
      row.textId = entry.id;
      *row.Column(language.folder) = entry.text;
    }
  }
  for (auto& [id, row] : rows)
    for (const auto& language : Core::Utils::kLanguages)
      EXPECT_FALSE(row.Column(language.folder)->empty()) << "id " << id << " is missing from " << language.folder;
}

TEST(LanguageFilesTest, LevelCaptionHasOnePlaceholderInEveryLanguage) {
  for (const auto& language : Core::Utils::kLanguages) {
    auto table = LocalizationUtils::ParseTable(SourceTable(language.folder));
    // An id missing from the table gives an empty caption through operator[], which the next check
    // then reports.
    const std::string caption = table[LocalizationUtils::LevelCaptionId];
    EXPECT_NE(caption.find("{0}"), std::string::npos) << language.folder;
    // Equal first and last positions mean one placeholder. With none at all both are npos and
    // equal too, so the check above is needed as well.
    EXPECT_EQ(caption.find("{0}"), caption.rfind("{0}")) << language.folder;
    // One argument fills only {0}; a stray {1} or a lone brace would survive and be found here.
    EXPECT_EQ(LocalizationUtils::FillPlaceholders(caption, {"7"}).find('{'), std::string::npos) << language.folder;
  }
}

TEST(LanguageFilesTest, CommittedFilesAreWhatTheSourcesMake) {
  for (const auto& language : Core::Utils::kLanguages) {
    const std::string folder = language.folder;
    auto check = LocalizationUtils::CheckSourceTable(SourceTable(folder));
    ASSERT_TRUE(check.ok()) << folder;
    const std::string committed = StoreTest::ReadBytes(kSource / "assets" / folder / "Localization.txt");
    // The key comes from a constant and not from the environment, so a pass phrase set on the
    // machine cannot change this result.
    EXPECT_EQ(committed, LocalizationUtils::MakeLanguageFile(check.entries, TextTest::Key()))
        << "assets/" << folder << "/Localization.txt is out of date; remake it with\n  build/unspool-text encrypt tools/languages/"
        << folder << ".txt assets/" << folder << "/Localization.txt";

    std::string error;
    auto table = LocalizationUtils::TryGetTranslationText(committed, TextTest::Key(), &error);
    ASSERT_TRUE(table) << folder << ": " << error;
    // Compared as maps, so the order of the entries in the source does not matter here.
    std::map<int32_t, std::string> expected;
    for (const auto& entry : check.entries) expected[entry.id] = entry.text;
    EXPECT_EQ(LocalizationUtils::ParseTable(*table), expected) << folder;
  }
}

// The language tool makes the file of every language of the table in one run, the same files
// as the ones committed.
TEST(LanguageFilesTest, TheToolMakesEveryLanguageFile) {
  GeneratorTest::ScratchDir out;
  auto run = GeneratorTest::RunProgram("unspool-text", {"encrypt-all", (kSource / "tools" / "languages").string(), out.path().string()});
  ASSERT_EQ(run.status, 0) << run.err;
  int files = 0;
  // Directories add 0. The count catches a surplus file, which the comparison by language below
  // would not notice.
  for (const auto& entry : fs::recursive_directory_iterator(out.path())) files += entry.is_regular_file();
  EXPECT_EQ(files, static_cast<int>(Core::Utils::kLanguages.size()));
  for (const auto& language : Core::Utils::kLanguages) {
    const std::string folder = language.folder;
    EXPECT_EQ(StoreTest::ReadBytes(out.path() / folder / "Localization.txt"),
              StoreTest::ReadBytes(kSource / "assets" / folder / "Localization.txt"))
        << folder;
  }

  // A table that cannot be read fails the run, and the other languages are still made.
  GeneratorTest::ScratchDir tables, partial;
  for (const auto& language : Core::Utils::kLanguages)
    if (std::string(language.folder) != "Ja") tables.Write(std::string(language.folder) + ".txt", SourceTable(language.folder));
  auto missing = GeneratorTest::RunProgram("unspool-text", {"encrypt-all", tables.path().string(), partial.path().string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("Ja.txt: cannot read the file"), std::string::npos) << missing.err;
  EXPECT_TRUE(fs::exists(partial.path() / "Ko" / "Localization.txt"));
}

}  // namespace
