#pragma once
// Shared pieces of the text tests: the key vector made with the openssl command line, a scoped
// pass phrase setting, a text label stand-in, and a small world (store, runtime, catalogue on a
// scratch root, loader, language data manager, event bus) for loading language files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "Core/Mgr/EventMgr.h"
#include "Core/Mgr/FetchableLoader.h"
#include "Core/Utils/LocalizationUtils.h"
#include "Core/Utils/TextDecryptor.h"
#include "Engine/assets/AssetCatalogue.h"
#include "Engine/core/Component.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/store/KeyValueStore.h"
#include "Engine/ui/ITextLabel.h"
#include "Core/Mgr/DataMgr.h"
#include "assets/AssetTestSupport.h"
#include "store/StoreTestSupport.h"

namespace TextTest {

// The default pass phrase, written out here on purpose: the vectors below were made from it.
inline constexpr const char* kPassPhrase = "4815zuvirkepmolt";

// Made with (one command line):
//   openssl kdf -keylen 32 -kdfopt digest:SHA1 -kdfopt pass:4815zuvirkepmolt
//     -kdfopt hexsalt:2ac58299f27535ab9d896668aaae22aa -kdfopt iter:10000 PBKDF2
// (openssl prints it as upper-case pairs joined by ":"; written here plain, lower case).
inline constexpr const char* kKeyHex = "be23bedd31031f01cf2a8a5c6f49b93aa02ad2b3ee4bdf7063c42117be639db2";

inline Engine::Bytes Key() { return Engine::FromHex(kKeyHex).value(); }

// Sets (or with nullopt removes) UNSPOOL_TEXT_PASSPHRASE for the life of the guard.
class PassPhraseSetting {
public:
  explicit PassPhraseSetting(const std::optional<std::string>& value) {
    const char* old = getenv(Core::Utils::TextDecryptor::PassPhraseVariable);
    if (old) _old = old;
    if (value) setenv(Core::Utils::TextDecryptor::PassPhraseVariable, value->c_str(), 1);
    else unsetenv(Core::Utils::TextDecryptor::PassPhraseVariable);
  }
  ~PassPhraseSetting() {
    if (_old) setenv(Core::Utils::TextDecryptor::PassPhraseVariable, _old->c_str(), 1);
    else unsetenv(Core::Utils::TextDecryptor::PassPhraseVariable);
  }
  PassPhraseSetting(const PassPhraseSetting&) = delete;
  PassPhraseSetting& operator=(const PassPhraseSetting&) = delete;

private:
  std::optional<std::string> _old;
};

// A text label as the interface toolkit will have one: a component with text and font size.
class FakeLabel : public Engine::Component, public Engine::ITextLabel {
public:
  explicit FakeLabel(std::string text = "template text", int fontSize = 30) : text(std::move(text)), fontSize(fontSize) {}
  void SetText(const std::string& value) override {
    text = value;
    ++textSets;
  }
  std::string GetText() const override { return text; }
  int GetFontSize() const override { return fontSize; }
  void SetFontSize(int size) override { fontSize = size; }
  std::string text;
  int fontSize;
  int textSets = 0;
};

class FakeLayout : public Engine::Component, public Engine::ILayoutRebuild {
public:
  void RebuildLayoutNow() override { ++rebuilds; }
  int rebuilds = 0;
};

// A language file of `table` (source table text) made with the known key.
inline std::string LanguageFile(const std::string& table) {
  auto check = Core::Utils::LocalizationUtils::CheckSourceTable(table);
  EXPECT_TRUE(check.ok()) << (check.problems.empty() ? "" : check.problems.front());
  return Core::Utils::LocalizationUtils::MakeLanguageFile(check.entries, Key());
}

class LanguageWorld : public ::testing::Test {
protected:
  LanguageWorld() : _passPhrase(std::nullopt) {
    Core::Utils::LocalizationUtils::Reset();
    // Real time follows game time: a language file's time-out (real seconds) then comes after as
    // many frames every run, and a test of it takes no real seconds.
    rt.SetRealTimeSource([this] { return rt.time(); });
    store = Engine::KeyValueStore::Open(storeDir.path());
    Engine::KeyValueStore::SetCurrent(store.get());
    Core::Mgr::EventMgr::Create();
    loader = Core::Mgr::FetchableLoader::Create();
    dataMgr = Game::Mgr::DataMgr::Create();
  }
  ~LanguageWorld() override {
    Core::Mgr::EventMgr::Terminate();
    Engine::KeyValueStore::SetCurrent(nullptr);
    Core::Utils::LocalizationUtils::Reset();
  }

  // Writes the language file of `table` for the folder ("En", "Ja", ...).
  void WriteLanguage(const std::string& folder, const std::string& table) {
    root.Write(folder + "/Localization.txt", LanguageFile(table));
  }
  // Runs frames (letting the catalogue's worker finish first) until `done` or `frames` have run.
  bool Settle(const std::function<bool()>& done, int frames = 50) {
    return AssetTest::Settle(rt, catalogue, done, frames);
  }

  PassPhraseSetting _passPhrase;
  Engine::LogCapture log;
  StoreTest::TempDir storeDir;
  std::unique_ptr<Engine::KeyValueStore> store;
  AssetTest::TempDir root;
  Engine::Runtime rt;
  Engine::AssetCatalogue catalogue{rt, root.path()};
  Core::Mgr::FetchableLoader* loader = nullptr;
  Game::Mgr::DataMgr* dataMgr = nullptr;
};

}  // namespace TextTest
