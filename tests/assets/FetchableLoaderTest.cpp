/*
 * Exercises the resource loader against the fixture folder, from the address it builds to the
 * handler it calls and the log line it writes on failure. A request goes from the loader to the
 * current catalogue, whose worker does the loading. The result reaches the handler only when the
 * runtime ticks, so a test must run frames before it looks at what its handler captured. The
 * fixture shares one log, runtime, catalogue and loader within a test, and handlers write to the
 * test's locals by reference.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "AssetTestSupport.h"
#include "Core/Configs/Appcfg.h"
#include "Core/Configs/IGameBundle.h"
#include "Core/Mgr/FetchableLoader.h"
#include "Engine/assets/AssetRoot.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"

namespace {

using namespace std::string_literals;
using AssetTest::FixtureRoot;
using Core::Configs::IGameBundle;
using Core::Mgr::FetchableLoader;
using Engine::AssetRef;
using Engine::LogLevel;

// The numbers are pinned as well as the names, because the name becomes the folder part of an
// address: SFX is 3 and its files are requested under "SFX/".
TEST(IGameBundleTest, EnumeratorNamesAreTheGroupFolders) {
  struct Case {
    IGameBundle group;
    int value;
    std::string name;
  };
  const std::vector<Case> cases = {{IGameBundle::Sprites, 0, "Sprites"}, {IGameBundle::Interface, 1, "Interface"},
                                   {IGameBundle::Texts, 2, "Texts"},     {IGameBundle::SFX, 3, "SFX"},
                                   {IGameBundle::Profiles, 4, "Profiles"}};
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<int>(c.group), c.value);
    EXPECT_EQ(Core::Configs::IGameBundleName(c.group), c.name);
  }
  // A value outside the enumeration gives an empty name instead of failing.
  EXPECT_EQ(Core::Configs::IGameBundleName(static_cast<IGameBundle>(9)), "");
}

// Member order matters: the log is captured before the runtime and catalogue are built, and since
// destruction runs in reverse, the catalogue goes before the runtime it refers to.
class LoaderTest : public ::testing::Test {
protected:
  Engine::LogCapture log;
  Engine::Runtime rt;
  Engine::AssetCatalogue catalogue{rt, FixtureRoot()};
  FetchableLoader* loader = FetchableLoader::Create();

  // Bound to the fixture's own catalogue. A test that opens another catalogue has to call
  // AssetTest::Settle with that one instead.
  bool Settle(const std::function<bool()>& done) { return AssetTest::Settle(rt, catalogue, done); }
  // Runs until the worker and the loader's routines have nothing left to do.
  void Drain() {
    // A fixed number of rounds, because a request that fails never calls its handler and so offers
    // no condition to wait for. Each round lets the worker finish and then delivers, which leaves
    // room for work that takes several frames.
    for (int i = 0; i < 20; ++i) {
      catalogue.WaitIdle();
      rt.Tick();
    }
  }
};

TEST_F(LoaderTest, GroupAndPathJoinUnderTheRoot) {
  EXPECT_EQ(Core::Configs::Appcfg::BundlePath, "");
  // No separator is added: the slash comes from the path argument, so "SFX" and "/Click.mp3" give
  // "SFX/Click.mp3".
  EXPECT_EQ(FetchableLoader::FullAddress(Core::Configs::IGameBundleName(IGameBundle::SFX), "/Click.mp3"), "SFX/Click.mp3");
  AssetRef<Engine::SoundAsset> click;
  loader->LoadRes<Engine::SoundAsset>(IGameBundle::SFX, "/Click.mp3", [&](AssetRef<Engine::SoundAsset> s) { click = s; });
  AssetRef<Engine::TextAsset> level;
  loader->LoadRes<Engine::TextAsset>("Levels1", "/Level1.json", [&](AssetRef<Engine::TextAsset> t) { level = t; });
  ASSERT_TRUE(Settle([&] { return click && level; }));
  EXPECT_EQ(click->Address(), "SFX/Click.mp3");
  EXPECT_EQ(click->file(), std::filesystem::canonical(FixtureRoot() / "SFX/Click.mp3"));
  EXPECT_EQ(level->text(), "{\"XSize\":2,\"YSize\":2,\"Arrows\":[]}\n");
  // Compares lines of all levels, so a successful load must not even leave an informational line.
  EXPECT_EQ(log.Lines(), std::vector<Engine::LogLine>{});
}

TEST_F(LoaderTest, RootPrefixIsPutInFrontOfEveryAddress) {
  AssetTest::TempDir root;
  root.Write("Bundles/Texts/Hello.txt", "nested");
  Engine::AssetCatalogue nested(rt, root.path());  // the current catalogue from here on
  const std::string saved = Core::Configs::Appcfg::BundlePath;
  // The prefix carries its own trailing slash: "Bundles/" + "Texts" + "/Hello.txt" becomes
  // "Bundles/Texts/Hello.txt".
  Core::Configs::Appcfg::BundlePath = "Bundles/";
  AssetRef<Engine::TextAsset> text;
  loader->LoadRes<Engine::TextAsset>(IGameBundle::Texts, "/Hello.txt", [&](AssetRef<Engine::TextAsset> t) { text = t; });
  // Restored before the assertions, since a failing ASSERT leaves the test at once and later tests
  // would inherit the prefix. It also comes before any frame runs, so the address has to be built
  // inside the request itself.
  Core::Configs::Appcfg::BundlePath = saved;
  ASSERT_TRUE(AssetTest::Settle(rt, nested, [&] { return text != nullptr; }));
  EXPECT_EQ(text->Address(), "Bundles/Texts/Hello.txt");
  EXPECT_EQ(text->text(), "nested");
}

TEST_F(LoaderTest, HandlerRunsOnALaterFrameNeverInsideTheRequest) {
  int calls = 0;
  long long frame = -1;
  long long requestFrame = rt.frameCount();
  loader->LoadRes<Engine::TextAsset>(IGameBundle::Texts, "/Hello.txt", [&](AssetRef<Engine::TextAsset> t) {
    ++calls;
    frame = rt.frameCount();
    EXPECT_EQ(t->text(), "hello asset\n");
  });
  EXPECT_EQ(calls, 0);
  // The worker being finished is not enough: the handler still waits for the tick below.
  catalogue.WaitIdle();
  EXPECT_EQ(calls, 0);
  rt.Tick();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(frame, requestFrame + 1);
  // Further frames must not deliver the same result a second time.
  Drain();
  EXPECT_EQ(calls, 1);
}

TEST_F(LoaderTest, TwoRequestsForOneAddressInOneFrameEachCallTheirOwnHandler) {
  // One request names the group by enumerator and the other by string, yet both arrive at
  // "SFX/Click.mp3" and share one asset.
  std::vector<AssetRef<Engine::SoundAsset>> first, second;
  loader->LoadRes<Engine::SoundAsset>(IGameBundle::SFX, "/Click.mp3", [&](auto s) { first.push_back(s); });
  loader->LoadRes<Engine::SoundAsset>("SFX", "/Click.mp3", [&](auto s) { second.push_back(s); });
  Drain();
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(first[0], second[0]);
  // Holds are counted per request, not per asset: two requests make two holds, and each needs its
  // own release. The asset is unloaded on the second one, although the test's vectors still keep
  // references to it.
  EXPECT_EQ(catalogue.HoldCount(first[0]), 2);
  loader->ReleaseAsset(first[0]);
  EXPECT_EQ(catalogue.HoldCount(first[0]), 1);
  loader->ReleaseAsset(second[0]);
  EXPECT_EQ(catalogue.LoadedCount(), 0u);
}

TEST_F(LoaderTest, FailedRequestWritesOneErrorLineAndNeverCallsItsHandler) {
  // The operation is stored in the row, so text, template and sprite loads go through the same
  // checks.
  struct Case {
    std::string group, path;
    std::function<void(FetchableLoader&, const std::string&, const std::string&, int&)> request;
  };
  auto text = [](FetchableLoader& l, const std::string& g, const std::string& p, int& calls) {
    l.LoadRes<Engine::TextAsset>(g, p, [&calls](auto) { ++calls; });
  };
  auto mold = [](FetchableLoader& l, const std::string& g, const std::string& p, int& calls) {
    l.LoadMold(g, p, [&calls](auto) { ++calls; });
  };
  auto sprite = [](FetchableLoader& l, const std::string& g, const std::string& p, int& calls) {
    l.LoadSprite(g, p, [&calls](auto) { ++calls; });
  };
  // "Texts/../labels.json" climbs out of its group folder, and "/etc" with "/passwd" forms an
  // absolute path. The s suffix keeps the zero byte in the string; a plain literal would end
  // before it and ask for Hello.txt, which loads.
  const std::vector<Case> cases = {
      {"Texts", "/Missing.txt", text},
      {"Levels9", "/Level1601.json", text},
      {"Texts", "/../labels.json", text},
      {"/etc", "/passwd", text},
      {"Texts", "/Hello.txt\0"s, text},
      {"Interface", "/PanelBroken.json", mold},
      {"Interface", "/PanelNone.json", mold},
      {"Sprites", "/Junk.png", sprite},
  };
  for (const auto& c : cases) {
    // The capture lasts for the whole test, so errors of earlier rows would otherwise be counted
    // again.
    log.Clear();
    int calls = 0;
    c.request(*loader, c.group, c.path, calls);
    Drain();
    const std::string address = c.group + c.path;
    EXPECT_EQ(calls, 0) << address;
    // The address goes through PrintableAddress because one row contains a zero byte.
    EXPECT_EQ(log.Lines(LogLevel::Error),
              (std::vector<Engine::LogLine>{
                  {LogLevel::Error, "Failed to load asset at path: " + Engine::PrintableAddress(address)}}));
  }
}

TEST_F(LoaderTest, TemplatesAndSpritesLoadThroughTheirOwnOperations) {
  AssetRef<Engine::TemplateAsset> mold;
  AssetRef<Engine::SpriteAsset> sprite;
  loader->LoadMold("Interface", "/PanelGame" + Core::Configs::Appcfg::MoldExtension, [&](auto m) { mold = m; });
  loader->LoadSprite("Sprites", "/Dot.png", [&](auto s) { sprite = s; });
  ASSERT_TRUE(Settle([&] { return mold && sprite; }));
  EXPECT_EQ(mold->document().at("popAni"), 1);
  EXPECT_EQ(sprite->width() * sprite->height(), 4);
}

TEST_F(LoaderTest, LabelLoadKeepsTheAssetsThatLoadedAndNamesTheOnesThatDidNot) {
  Core::Mgr::AssetList<Engine::TextAsset> got;
  int calls = 0;
  loader->LoadAllAssetsByLabel<Engine::TextAsset>("texts", [&](Core::Mgr::AssetList<Engine::TextAsset> list) {
    ++calls;
    got = std::move(list);
  });
  Drain();
  EXPECT_EQ(calls, 1);
  // A partial failure still yields a list: the missing file is left out and logged, and the two
  // that loaded keep their order.
  ASSERT_TRUE(got.has_value());
  ASSERT_EQ(got->size(), 2u);
  EXPECT_EQ((*got)[0]->text(), "hello asset\n");
  EXPECT_EQ((*got)[1]->text(), "second\n");
  EXPECT_EQ(log.Lines(LogLevel::Error),
            (std::vector<Engine::LogLine>{{LogLevel::Error, "Failed to load asset: Texts/Missing.txt"}}));
}

TEST_F(LoaderTest, LabelLookupFailureCallsTheHandlerWithNone) {
  int calls = 0;
  // Starts as an empty list, not as none, so that the has_value check below can only pass if the
  // handler really delivered none.
  Core::Mgr::AssetList<Engine::SoundAsset> got = std::vector<AssetRef<Engine::SoundAsset>>{};
  loader->LoadAllAssetsByLabel<Engine::SoundAsset>("nope", [&](auto list) {
    ++calls;
    got = std::move(list);
  });
  Drain();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(got.has_value());
  EXPECT_EQ(log.Lines(LogLevel::Error),
            (std::vector<Engine::LogLine>{{LogLevel::Error, "Failed to load resources with label: nope"}}));

  log.Clear();
  calls = 0;
  // A label that is found but has no assets is not an error. The handler gets an empty list, which
  // callers can tell apart from the none of a failed lookup.
  loader->LoadAllAssetsByLabel<Engine::SoundAsset>("empty", [&](auto list) {
    ++calls;
    got = std::move(list);
  });
  Drain();
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(got.has_value());
  EXPECT_TRUE(got->empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(LoaderTest, ReleasingNoneOnlyWarns) {
  AssetRef<Engine::TextAsset> text;
  loader->LoadRes<Engine::TextAsset>(IGameBundle::Texts, "/Hello.txt", [&](auto t) { text = t; });
  ASSERT_TRUE(Settle([&] { return text != nullptr; }));
  loader->ReleaseAsset(nullptr);
  EXPECT_EQ(log.Lines(), (std::vector<Engine::LogLine>{{LogLevel::Warning, "Attempted to release a null asset."}}));
  // The null release must not touch the hold that the load took.
  EXPECT_EQ(catalogue.HoldCount(text), 1);
  loader->ReleaseAsset(text);
  // The count falls to 0 while the local reference is still alive, so holds are separate from
  // references.
  EXPECT_EQ(catalogue.HoldCount(text), 0);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(LoaderTest, SceneRunSwitchesSceneAndKeepsTheLoader) {
  rt.RegisterScene("Main", [](Engine::Runtime& r) { r.CreateObject("board"); });
  std::vector<std::string> ran;
  loader->LoadSceneRun("Main", [&](AssetRef<Engine::LoadedScene> scene) { ran.push_back(scene->name); });
  Drain();
  EXPECT_EQ(ran, std::vector<std::string>{"Main"});
  EXPECT_EQ(rt.ActiveSceneName(), "Main");
  // The loader must survive the scene switch as the same object, or pointers kept to it would go
  // stale.
  EXPECT_EQ(FetchableLoader::Instance(), loader);

  // The handler reads the scene without a null check, which relies on it not being called for an
  // unknown scene.
  loader->LoadSceneRun("Nowhere", [&](auto scene) { ran.push_back(scene->name); });
  Drain();
  EXPECT_EQ(ran.size(), 1u);
  EXPECT_EQ(log.Lines(LogLevel::Error),
            (std::vector<Engine::LogLine>{{LogLevel::Error, "Failed to load scene: Nowhere"}}));
}

// Uses no fixture, because the fixture would open a catalogue and the fallback would not be
// reached.
TEST(LoaderFallbackTest, WithoutACatalogueTheLoaderOpensTheDefaultRoot) {
  Engine::Runtime rt;
  ASSERT_EQ(Engine::AssetCatalogue::CurrentOrNull(), nullptr);
  FetchableLoader* loader = FetchableLoader::Create();
  Engine::AssetCatalogue& catalogue = loader->Catalogue();
  EXPECT_EQ(&catalogue.runtime(), &rt);
  EXPECT_EQ(catalogue.Root(), std::filesystem::canonical(Engine::ResolveAssetRoot()));
  // A second call returns the catalogue opened by the first instead of opening another.
  EXPECT_EQ(&loader->Catalogue(), &catalogue);
}

}  // namespace
