// Choosing, loading, saving and reading back the interface language through the real loader and
// store: what boot and the settings screen rely on, including every way a load can fail.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Core/Utils/LocalizationUtils.h"
#include "Engine/core/Environment.h"
#include "TextTestSupport.h"

namespace {

using Core::Utils::LocalizationUtils;
using Engine::LogLevel;
using Engine::LogLine;
using Lines = std::vector<LogLine>;

// Each row is an id and its text. Id 1 is a plain label; id 2 is the level caption, where {0}
// takes the number, so level 4 reads 第4关.
const std::string kZh = "1=开始\n2=第{0}关\n";
const std::string kJa = "1=スタート\n2=レベル{0}\n";
const std::string kKo = "1=시작\n2=레벨 {0}\n";
const std::string kEn = "1=Play\n2=Level {0}\n";

// Puts four language files in place and counts refresh events, so a test can tell a changed table
// from an announced one. There is no Tw file among them: zh-Hant is checked here only as a choice
// at start and as a folder name, not by loading it.
class LanguageChoiceTest : public TextTest::LanguageWorld {
protected:
  void SetUp() override {
    WriteLanguage("Zh", kZh);
    WriteLanguage("Ja", kJa);
    WriteLanguage("Ko", kKo);
    WriteLanguage("En", kEn);
    // Short enough for a missing file to be given up within the 120 frames the helpers below run.
    // The value also appears in the expected failure reason, "within 0.5 s", so the two must
    // change together.
    dataMgr->loadTimeoutSeconds = 0.5;
    Core::Mgr::EventMgr::Instance()->AddEventListener(
        Core::Mgr::EventName::REFRESHLANGUAGE, Core::Mgr::EventHandler([this](const Core::Mgr::UEvent& evt) {
          EXPECT_TRUE(evt.eventParams.empty());
          ++refreshes;
        }));
  }

  struct Outcome {
    bool done = false;
    std::optional<std::string> failure;
    bool ended() const { return done || failure.has_value(); }
  };
  // Loads the current language and runs frames until one of the two callbacks has answered. The
  // callbacks write to the local outcome, so the frames have to run before it is returned.
  Outcome Preload() {
    Outcome outcome;
    dataMgr->preload([&] { outcome.done = true; }, [&](const std::string& reason) { outcome.failure = reason; });
    Settle([&] { return outcome.ended(); }, 120);
    return outcome;
  }
  // Waits for the pending loads to drain, not for a callback, so it also serves choices that start
  // no load at all, such as the current language again.
  void Switch(const std::string& code, bool refresh = true) {
    LocalizationUtils::SetDeviceLanguage(code, refresh);
    Settle([&] { return dataMgr->PendingCount() == 0; }, 120);
  }
  std::string Saved() const { return store->GetString(LocalizationUtils::LocalizationCache).value_or("<absent>"); }

  int refreshes = 0;
};

TEST_F(LanguageChoiceTest, StartReadsBackTheSavedLanguageWhenItIsValid) {
  struct Case {
    std::string name;
    std::function<void(Engine::KeyValueStore&)> save;
    std::string language;
    Lines logged;
  };
  const std::string key = LocalizationUtils::LocalizationCache;
  // The last two entries fail in different ways. A stored string that is no known code is quoted
  // in the warning, with control bytes escaped (the line break becomes \x0a) so that it stays one
  // log line. A stored number has no code to quote and gets its own message.
  const std::vector<Case> cases = {
      {"nothing saved", [&](auto& s) { s.Delete(key); }, "zh-Hans", {}},
      {"ja saved", [&](auto& s) { s.SetString(key, "ja"); }, "ja", {}},
      {"en saved", [&](auto& s) { s.SetString(key, "en"); }, "en", {}},
      {"unknown code", [&](auto& s) { s.SetString(key, "fr"); }, "zh-Hans",
       {{LogLevel::Warning, "LocalizationCache holds an unknown language code \"fr\"; starting in zh-Hans"}}},
      {"code with control bytes", [&](auto& s) { s.SetString(key, "ja\n"); }, "zh-Hans",
       {{LogLevel::Warning, "LocalizationCache holds an unknown language code \"ja\\x0a\"; starting in zh-Hans"}}},
      {"a number", [&](auto& s) { s.SetInt(key, 3); }, "zh-Hans",
       {{LogLevel::Warning, "LocalizationCache does not hold a language code; starting in zh-Hans"}}},
  };
  for (const auto& c : cases) {
    log.Clear();
    // No case expects ko, so a match below proves that Init set the language and did not just
    // leave the earlier value.
    LocalizationUtils::currentLan = "ko";
    c.save(*store);
    LocalizationUtils::Init();
    EXPECT_EQ(LocalizationUtils::currentLan, c.language) << c.name;
    EXPECT_EQ(log.Lines(), c.logged) << c.name;
  }
}

// A first start on the desktop takes the desktop's language when it is one of the five; a valid
// saved choice always wins over it.
TEST_F(LanguageChoiceTest, FirstStartTakesTheDesktopLanguageAndTheSavedChoiceWins) {
  struct Case {
    std::map<std::string, std::string> environment;
    std::optional<std::string> saved;
    std::string language;
  };
  // Together the cases fix the order LC_ALL, LC_MESSAGES, LANG. LANGUAGE goes before LANG and is a
  // list: "fr:zh_TW:en" skips fr and gives zh-Hant. Once it is set, LANG is not asked even if no
  // entry is known, so "fr:de" with ko_KR ends at the default. A saved zh-Hans beats an English
  // desktop, so a chosen default differs from nothing saved.
  const std::vector<Case> cases = {
      {{}, std::nullopt, "zh-Hans"},
      {{{"LANG", "en_US.UTF-8"}}, std::nullopt, "en"},
      {{{"LANG", "en_GB"}}, std::nullopt, "en"},
      {{{"LANG", "zh_CN.UTF-8"}}, std::nullopt, "zh-Hans"},
      {{{"LANG", "zh_TW.UTF-8"}}, std::nullopt, "zh-Hant"},
      {{{"LANG", "zh_HK"}}, std::nullopt, "zh-Hant"},
      {{{"LANG", "ja_JP.eucJP"}}, std::nullopt, "ja"},
      {{{"LANG", "ko_KR.UTF-8"}}, std::nullopt, "ko"},
      {{{"LANG", "fr_FR.UTF-8"}}, std::nullopt, "zh-Hans"},  // not one of the five: the default
      {{{"LANG", "C.UTF-8"}}, std::nullopt, "zh-Hans"},
      {{{"LANG", ""}, {"LC_MESSAGES", "ja_JP"}}, std::nullopt, "ja"},   // an empty variable is not set
      {{{"LANG", "ko_KR"}, {"LC_MESSAGES", "ja_JP"}}, std::nullopt, "ja"},
      {{{"LANG", "ko_KR"}, {"LC_ALL", "en_US.UTF-8"}, {"LC_MESSAGES", "ja_JP"}}, std::nullopt, "en"},
      {{{"LANG", "ko_KR"}, {"LANGUAGE", "fr:zh_TW:en"}}, std::nullopt, "zh-Hant"},  // the first known entry
      {{{"LANG", "ko_KR"}, {"LANGUAGE", "fr:de"}}, std::nullopt, "zh-Hans"},  // LANGUAGE decides, none known
      {{{"LANG", "en_US.UTF-8"}}, std::string("ja"), "ja"},
      {{{"LANG", "en_US.UTF-8"}}, std::string("zh-Hans"), "zh-Hans"},
      {{{"LANG", "en_US.UTF-8"}}, std::string("fr"), "en"},  // an unknown saved code does not count
  };
  const std::string key = LocalizationUtils::LocalizationCache;
  for (const auto& c : cases) {
    Engine::FixedEnvironment environment(c.environment);
    Engine::Environment::SetCurrent(&environment);
    // The store lives through the whole loop, so a case without a saved code has to delete the key
    // explicitly.
    if (c.saved) store->SetString(key, *c.saved);
    else store->Delete(key);
    LocalizationUtils::currentLan = "ko";
    LocalizationUtils::Init();
    std::string described;
    for (const auto& [name, value] : c.environment) described += name + "=" + value + " ";
    EXPECT_EQ(LocalizationUtils::currentLan, c.language) << described << "saved " << c.saved.value_or("nothing");
    // The current environment is a pointer to the object local to this pass, so it is cleared
    // before that object goes away. The checks above are EXPECT and not ASSERT, so a mismatch
    // cannot leave the loop before this runs.
    Engine::Environment::SetCurrent(nullptr);
  }
}

// Init only picks the language; the texts come with the preload. The caption check goes through
// the table as well, filling 4 into the text of id 2.
TEST_F(LanguageChoiceTest, PreloadBuildsTheTableOfTheCurrentLanguage) {
  LocalizationUtils::Init();
  Outcome outcome = Preload();
  EXPECT_TRUE(outcome.done);
  EXPECT_EQ(LocalizationUtils::GetTranslation(1), "开始");
  EXPECT_EQ(LocalizationUtils::GetLevelCaption(4), "第4关");
  EXPECT_EQ(LocalizationUtils::tableLanguage, "zh-Hans");
  EXPECT_EQ(log.Lines(), Lines{});
}

TEST_F(LanguageChoiceTest, ChosenLanguageIsSavedAndComesBackAtTheNextStart) {
  LocalizationUtils::Init();
  ASSERT_TRUE(Preload().done);
  Switch("ja");
  EXPECT_EQ(LocalizationUtils::currentLan, "ja");
  EXPECT_EQ(LocalizationUtils::GetTranslation(1), "スタート");
  EXPECT_EQ(Saved(), "ja");
  EXPECT_EQ(refreshes, 1);

  // The next run: everything in memory is gone, the store is what was saved.
  LocalizationUtils::Reset();
  // Init brings back only the code from the store. The table went with Reset, so a preload is
  // needed again before any text can be read.
  LocalizationUtils::Init();
  EXPECT_EQ(LocalizationUtils::currentLan, "ja");
  ASSERT_TRUE(Preload().done);
  EXPECT_EQ(LocalizationUtils::GetLevelCaption(9), "レベル9");
  EXPECT_EQ(log.Lines(), Lines{});
}

TEST_F(LanguageChoiceTest, SwitchingRules) {
  LocalizationUtils::Init();
  ASSERT_TRUE(Preload().done);

  // The current language again: no load, no save, no refresh.
  Switch("zh-Hans");
  // Choosing the language already in use writes nothing, so the store still shows that the player
  // has made no choice.
  EXPECT_EQ(Saved(), "<absent>");
  EXPECT_EQ(refreshes, 0);

  // Without refresh the table changes but nobody is told.
  Switch("ko", false);
  // The refresh flag controls only the announcement: the table is replaced and the choice saved
  // just as with it.
  EXPECT_EQ(LocalizationUtils::GetTranslation(1), "시작");
  EXPECT_EQ(Saved(), "ko");
  EXPECT_EQ(refreshes, 0);

  // An unknown code is refused.
  bool failed = false;
  // The refusal comes inside the call: failed is checked with no frames run in between, and the
  // language in use stays as it was.
  LocalizationUtils::SetDeviceLanguage("xx", true, [&] { failed = true; });
  EXPECT_TRUE(failed);
  EXPECT_EQ(LocalizationUtils::currentLan, "ko");
  EXPECT_EQ(log.Lines(), (Lines{{LogLevel::Warning, "Unknown language code \"xx\"; staying in ko"}}));

  // Two choices in a row: the later one wins, and only it is saved and announced.
  log.Clear();
  LocalizationUtils::SetDeviceLanguage("ja", true);
  // No frame runs between the two calls, so the ja file is still on its way when en is chosen.
  // When it arrives it no longer matches the current language and is dropped with an info line,
  // which is why the single refresh belongs to en.
  LocalizationUtils::SetDeviceLanguage("en", true);
  Settle([&] { return dataMgr->PendingCount() == 0; }, 120);
  EXPECT_EQ(LocalizationUtils::currentLan, "en");
  EXPECT_EQ(LocalizationUtils::GetTranslation(1), "Play");
  EXPECT_EQ(Saved(), "en");
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(log.Lines(), (Lines{{LogLevel::Info, "Language file Ja/Localization.txt arrived after the language changed to en"}}));
}

TEST_F(LanguageChoiceTest, AFailedLoadIsReportedAndNeverLeavesTheCallerWaiting) {
  struct Case {
    std::string name;
    std::function<void()> damage;  // done to the Zh file before the load
    std::string reason;
    // Left empty for the file made with another pass phrase: a wrong key can show up as bad
    // padding or as bad UTF-8, depending on the bytes it yields. That case is held to its reason
    // and the number of error lines.
    Lines logged;  // error lines; empty: not checked line by line
  };
  const std::string kMissing = "Failed to load asset at path: Zh/Localization.txt";
  const std::vector<Case> cases = {
      {"missing file", [&] { std::filesystem::remove(root.path() / "Zh/Localization.txt"); },
       "it did not arrive within 0.5 s",
       {{LogLevel::Error, kMissing},
        {LogLevel::Error, "Language file Zh/Localization.txt could not be loaded: it did not arrive within 0.5 s"}}},
      {"not Base64", [&] { root.Write("Zh/Localization.txt", "1=@@@@"); }, "its texts could not be read",
       {{LogLevel::Error, "Language file of zh-Hans could not be decrypted (entry 1: the text is not Base64); the texts in place are kept"},
        {LogLevel::Error, "Language file Zh/Localization.txt could not be loaded: its texts could not be read"}}},
      {"made with another pass phrase",
       [&] {
         // The other phrase is confined to this lambda. The load afterwards has to run with the
         // usual one, or the file would decrypt and the case would test nothing.
         TextTest::PassPhraseSetting other("another phrase");
         auto key = Core::Utils::TextDecryptor::DeriveKey(Core::Utils::TextDecryptor::password());
         root.Write("Zh/Localization.txt", LocalizationUtils::MakeLanguageFile({{1, "开始"}}, key));
       },
       "its texts could not be read", {}},
  };
  for (const auto& c : cases) {
    // The order matters: Reset empties the table so that the check for no translations means
    // something, the intact file is written before it is damaged so that no case inherits the
    // previous damage, and the log is cleared last so that it holds only the load.
    LocalizationUtils::Reset();
    WriteLanguage("Zh", kZh);
    c.damage();
    log.Clear();
    Outcome outcome = Preload();
    EXPECT_FALSE(outcome.done) << c.name;
    EXPECT_EQ(outcome.failure.value_or("<none>"), c.reason) << c.name;
    EXPECT_TRUE(LocalizationUtils::translations.empty()) << c.name;
    if (!c.logged.empty()) {
      EXPECT_EQ(log.Lines(LogLevel::Error), c.logged) << c.name;
    }
    // Each failure leaves two error lines, one for the cause and one from the loader naming the
    // file and the reason it gave up.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u) << c.name;
  }

  // Without a failure handler the continuation still runs.
  std::filesystem::remove(root.path() / "Zh/Localization.txt");
  bool done = false;
  // With nobody to tell about the failure, the loader calls the continuation instead, so a start
  // without texts goes on rather than hanging.
  dataMgr->preload([&] { done = true; });
  EXPECT_TRUE(Settle([&] { return done; }, 120));

  // A failed language has nothing left behind: a later load of it works once the file is back.
  LocalizationUtils::Reset();
  WriteLanguage("Zh", kZh);
  EXPECT_TRUE(Preload().done);
  EXPECT_EQ(LocalizationUtils::GetTranslation(1), "开始");
}

TEST_F(LanguageChoiceTest, ALanguageThatFailsToLoadIsNeitherKeptNorSaved) {
  LocalizationUtils::Init();
  ASSERT_TRUE(Preload().done);
  // Written raw, not through WriteLanguage: "@@@@" is not Base64, so the file arrives in time and
  // fails only when its texts are decoded.
  root.Write("Ja/Localization.txt", "1=@@@@");
  log.Clear();
  bool failed = false;
  LocalizationUtils::SetDeviceLanguage("ja", true, [&] { failed = true; });
  Settle([&] { return failed; }, 120);
  EXPECT_TRUE(failed);
  // The language, the table and the store all stay as they were. The code is saved only after its
  // file has loaded, so the next start cannot come up in a language that failed here.
  EXPECT_EQ(LocalizationUtils::currentLan, "zh-Hans");
  EXPECT_EQ(LocalizationUtils::GetTranslation(1), "开始");
  EXPECT_EQ(Saved(), "<absent>");
  EXPECT_EQ(refreshes, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Language ja could not be loaded (its texts could not be read); staying in zh-Hans"));
}

TEST_F(LanguageChoiceTest, LanguageFolders) {
  // Codes are looked up, not turned into paths: anything outside the five, including "../En",
  // gives an empty folder name and so cannot lead to another place on disk.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"en", "En"}, {"zh-Hans", "Zh"}, {"zh-Hant", "Tw"}, {"ja", "Ja"}, {"ko", "Ko"}, {"fr", ""}, {"", ""}, {"../En", ""}};
  for (const auto& [code, folder] : cases) EXPECT_EQ(Game::Mgr::DataMgr::GetLanPath(code), folder) << code;
  // A current code without a folder fails at once.
  LocalizationUtils::currentLan = "fr";
  // The code was assigned directly because SetDeviceLanguage would have refused it. The failure
  // gives the missing folder as its reason, not the timeout, and the log shows the code in
  // brackets where the folder name would stand.
  Outcome outcome = Preload();
  EXPECT_EQ(outcome.failure.value_or("<none>"), "the language has no folder");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Language file (fr)/Localization.txt could not be loaded: the language has no folder"));
}

}  // namespace
