/*
 * Checks how the catalogue loads assets by address, shares them and hands the answers back. A load
 * reads the file on a worker and queues its result for the main thread, and a later Tick runs the
 * callback; the tests therefore tick, or call Settle, before they look at an answer. Loads of one
 * address share an asset with a hold for each load, and Release takes holds away. Refusals,
 * missing files and bad content come back through the same callback as failed results and are
 * logged as warnings.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "AssetTestSupport.h"
#include "Engine/assets/AssetAddress.h"
#include "Engine/assets/AssetCatalogue.h"
#include "Engine/core/Component.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"

namespace {

using namespace std::string_literals;
using AssetTest::FixtureRoot;
using AssetTest::Settle;
using AssetTest::TempDir;
using Engine::AssetResult;
using Engine::AssetStatus;
using Engine::LogLevel;

// Loads `address` as a T and runs frames until its answer lands; none when it never did.
template <class T>
std::optional<AssetResult<T>> LoadNow(Engine::Runtime& rt, Engine::AssetCatalogue& catalogue, const std::string& address) {
  // Stays empty if no answer came, which callers tell apart from an answer that failed.
  std::optional<AssetResult<T>> out;
  catalogue.Load<T>(address, [&](AssetResult<T> r) { out = std::move(r); });
  Settle(rt, catalogue, [&] { return out.has_value(); });
  return out;
}

// Members are built in this order and destroyed in reverse: the log is there before the catalogue
// can write to it, and the catalogue goes before the runtime it was given.
class CatalogueTest : public ::testing::Test {
protected:
  Engine::LogCapture log;
  Engine::Runtime rt;
  Engine::AssetCatalogue catalogue{rt, FixtureRoot()};

  template <class T>
  std::optional<AssetResult<T>> LoadNow(const std::string& address) {
    // The :: is needed: inside the class the name LoadNow means this member, which hides the free
    // function.
    return ::LoadNow<T>(rt, catalogue, address);
  }
};

TEST_F(CatalogueTest, LoadsEachKindFromItsFile) {
  auto text = LoadNow<Engine::TextAsset>("Texts/Hello.txt");
  ASSERT_TRUE(text && text->Succeeded()) << (text ? text->error : "no completion");
  EXPECT_EQ(text->asset->text(), "hello asset\n");
  EXPECT_EQ(text->asset->Address(), "Texts/Hello.txt");

  auto mold = LoadNow<Engine::TemplateAsset>("Interface/PanelGame.json");
  ASSERT_TRUE(mold && mold->Succeeded()) << (mold ? mold->error : "no completion");
  const auto& doc = mold->asset->document();
  EXPECT_EQ(doc.at("name"), "PanelGame");
  EXPECT_EQ(doc.at("children").at(1).at("name"), "Board");
  EXPECT_EQ(doc.begin().key(), "name");  // members keep file order

  auto sprite = LoadNow<Engine::SpriteAsset>("Sprites/Dot.png");
  ASSERT_TRUE(sprite && sprite->Succeeded()) << (sprite ? sprite->error : "no completion");
  EXPECT_EQ(sprite->asset->width(), 2);
  EXPECT_EQ(sprite->asset->height(), 2);
  // Four bytes a pixel, row by row from the top. The last pixel is white at alpha 128 with its
  // colour still 255, so colour is not multiplied by alpha.
  EXPECT_EQ(sprite->asset->rgba(), (std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255,  // top row: red, green
                                                         0, 0, 255, 255, 255, 255, 255, 128}));

  auto sound = LoadNow<Engine::SoundAsset>("SFX/Click.mp3");
  ASSERT_TRUE(sound && sound->Succeeded()) << (sound ? sound->error : "no completion");
  EXPECT_EQ(sound->asset->file(), std::filesystem::canonical(FixtureRoot() / "SFX" / "Click.mp3"));
  // As many bytes as the file has: the sound keeps its encoded form.
  EXPECT_EQ(sound->asset->bytes().size(), std::filesystem::file_size(FixtureRoot() / "SFX" / "Click.mp3"));
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
}

TEST_F(CatalogueTest, BadContentFailsWithAReasonAndOneWarning) {
  struct Case {
    Engine::AssetKind kind;
    std::string address;
    std::string errorStart;
  };
  // An empty errorStart marks a case that must load; the template kind asks for JSON, not for a
  // panel's fields.
  const std::vector<Case> cases = {
      {Engine::AssetKind::Template, "Interface/PanelBroken.json", "malformed template JSON"},
      {Engine::AssetKind::Template, "labels.json", ""},  // valid JSON object: loads
      {Engine::AssetKind::Template, "Levels1/Level1.json", ""},
      {Engine::AssetKind::Sprite, "Sprites/Junk.png", "cannot decode image"},
      {Engine::AssetKind::Text, "Texts/Missing.txt", "file not found"},
      {Engine::AssetKind::Text, "Texts", "not a regular file"},
  };
  for (const auto& c : cases) {
    log.Clear();
    std::optional<AssetResult<Engine::Asset>> out;
    catalogue.Load(c.kind, c.address, [&](AssetResult<Engine::Asset> r) { out = std::move(r); });
    ASSERT_TRUE(Settle(rt, catalogue, [&] { return out.has_value(); })) << c.address;
    if (c.errorStart.empty()) {
      EXPECT_TRUE(out->Succeeded()) << c.address << ": " << out->error;
      continue;
    }
    EXPECT_EQ(out->status, AssetStatus::Failed) << c.address;
    EXPECT_EQ(out->asset, nullptr);
    // rfind from position 0 is a starts-with test; the decoder's own detail may follow the fixed
    // part.
    EXPECT_EQ(out->error.rfind(c.errorStart, 0), 0u) << c.address << ": " << out->error;
    EXPECT_EQ(log.Lines(), (std::vector<Engine::LogLine>{
                               {LogLevel::Warning, "Asset load failed: " + c.address + ": " + out->error}}));
  }
}

// Requests in every outcome, made inside a frame's update: none completes inside the request or
// in the frame that made it; each completes once, in the next frame's deliveries.
struct Requester : Engine::Component {
  std::string address;
  // -1 until the request is made; Update uses it to ask once.
  long long requestFrame = -1;
  long long completionFrame = -1;
  int completions = 0;
  std::optional<AssetStatus> status;
  // True while Load is running, so a callback that runs inside it can be told from one that comes
  // later.
  bool inRequest = false;
  bool calledInsideRequest = false;
  Engine::AssetCatalogue* catalogue = nullptr;
  void Update() override {
    if (requestFrame >= 0) return;
    requestFrame = runtime().frameCount();
    inRequest = true;
    // The callback writes to this component, so the object must live until the answer has come;
    // the test destroys it after that.
    catalogue->Load<Engine::TextAsset>(address, [this](AssetResult<Engine::TextAsset> r) {
      calledInsideRequest |= inRequest;
      ++completions;
      completionFrame = runtime().frameCount();
      status = r.status;
    });
    inRequest = false;
  }
};

TEST_F(CatalogueTest, CompletionRunsOnTheNextFrameWhateverTheOutcome) {
  // Keeps this asset loaded for the whole test, so that the second case is answered without a
  // read.
  std::optional<AssetResult<Engine::TextAsset>> held = LoadNow<Engine::TextAsset>("Texts/Second.txt");
  ASSERT_TRUE(held && held->Succeeded());
  struct Case {
    std::string address;
    AssetStatus status;
  };
  const std::vector<Case> cases = {
      {"Texts/Hello.txt", AssetStatus::Succeeded},   // read by the worker
      {"Texts/Second.txt", AssetStatus::Succeeded},  // already loaded: no read
      {"Texts/Missing.txt", AssetStatus::Failed},
      {"../Texts/Hello.txt", AssetStatus::Failed},   // refused before any read
  };
  for (const auto& c : cases) {
    auto* requester = rt.CreateObject("requester")->AddComponent<Requester>();
    requester->address = c.address;
    requester->catalogue = &catalogue;
    rt.Tick();  // Start, then Update makes the request
    ASSERT_GE(requester->requestFrame, 0);
    // Lets the worker finish first. Otherwise the check for zero completions could pass just
    // because the read was slow.
    catalogue.WaitIdle();
    EXPECT_EQ(requester->completions, 0) << c.address << ": completed in the frame of the request";
    rt.Tick();
    EXPECT_FALSE(requester->calledInsideRequest) << c.address;
    EXPECT_EQ(requester->completions, 1) << c.address;
    // For example, a request in frame 5 is answered in frame 6, whether the asset was read,
    // already loaded, missing or refused.
    EXPECT_EQ(requester->completionFrame, requester->requestFrame + 1) << c.address;
    EXPECT_EQ(requester->status, c.status) << c.address;
    rt.Destroy(requester->sceneObject());
  }
}

// WaitIdle returns with the read done, yet the callback has not run: the result sits in the
// runtime's main-thread queue until Tick drains it. The count of 1 shows that it is queued and not
// lost.
TEST_F(CatalogueTest, CompletionWaitsForTheMainThreadEvenWhenTheReadHasFinished) {
  bool called = false;
  catalogue.Load<Engine::TextAsset>("Texts/Hello.txt", [&](AssetResult<Engine::TextAsset>) { called = true; });
  catalogue.WaitIdle();
  EXPECT_FALSE(called);
  EXPECT_EQ(rt.mainThread().PendingCount(), 1u);
  rt.Tick();
  EXPECT_TRUE(called);
}

TEST_F(CatalogueTest, SameAddressTwiceInOneFrameSharesOneAssetWithTwoHolds) {
  std::vector<Engine::AssetRef<Engine::TextAsset>> got(2);
  int calls[2] = {0, 0};
  // Each callback captures i by value, because i changes before the callbacks run.
  for (int i = 0; i < 2; ++i)
    catalogue.Load<Engine::TextAsset>("Texts/Hello.txt", [&, i](AssetResult<Engine::TextAsset> r) {
      ++calls[i];
      got[i] = r.asset;
    });
  Settle(rt, catalogue, [&] { return calls[0] && calls[1]; });
  EXPECT_EQ(calls[0], 1);
  EXPECT_EQ(calls[1], 1);
  ASSERT_NE(got[0], nullptr);
  EXPECT_EQ(got[0], got[1]);
  // Two loads give two holds though there is one asset, so it takes two releases to let it go.
  EXPECT_EQ(catalogue.HoldCount(got[0]), 2);
}

TEST(CatalogueReleaseTest, LastReleaseForgetsTheAssetSoTheNextLoadReadsTheFileAgain) {
  Engine::LogCapture log;
  TempDir root;
  root.Write("Texts/Note.txt", "v1");
  Engine::Runtime rt;
  Engine::AssetCatalogue catalogue(rt, root.path());
  auto load = [&] {
    auto out = LoadNow<Engine::TextAsset>(rt, catalogue, "Texts/Note.txt");
    return out ? out->asset : nullptr;
  };
  auto first = load();
  ASSERT_NE(first, nullptr);
  // The change on disk must go unseen while the asset is held.
  root.Write("Texts/Note.txt", "v2");
  auto second = load();
  EXPECT_EQ(second, first);  // still held: shared, not re-read
  EXPECT_EQ(second->text(), "v1");
  EXPECT_EQ(catalogue.HoldCount(first), 2);

  // Holds are counted by loads and releases, not by handles: first and second are the same asset,
  // so either may be passed, and both handles stay usable after the count reaches 0.
  EXPECT_TRUE(catalogue.Release(first));
  EXPECT_EQ(catalogue.HoldCount(first), 1);
  EXPECT_EQ(catalogue.LoadedCount(), 1u);
  EXPECT_TRUE(catalogue.Release(second));
  EXPECT_EQ(catalogue.HoldCount(first), 0);
  EXPECT_EQ(catalogue.LoadedCount(), 0u);
  EXPECT_EQ(first->text(), "v1");  // a handle outlives its release
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

  // A release with no hold left returns false and names the address in a warning; releasing null
  // returns false as well.
  EXPECT_FALSE(catalogue.Release(first));
  EXPECT_EQ(log.Lines(), (std::vector<Engine::LogLine>{
                             {LogLevel::Warning, "Asset released more often than it was loaded: Texts/Note.txt"}}));
  EXPECT_FALSE(catalogue.Release(nullptr));

  auto third = load();
  ASSERT_NE(third, nullptr);
  // first still keeps the old asset alive, so the new one cannot sit at the same place in memory
  // and look equal.
  EXPECT_NE(third, first);
  EXPECT_EQ(third->text(), "v2");
  // Release goes by the asset and not by its address text: both copies came from Texts/Note.txt,
  // but first is no longer the loaded one.
  EXPECT_FALSE(catalogue.Release(first));  // an old copy does not release the new one
  EXPECT_EQ(catalogue.HoldCount(third), 1);
}

// A released asset is kept with the bytes it came from: loading it again while the file is unchanged
// hands out the same decoded asset, and any change to the file (even one of the same size, written
// at once) is read and decoded afresh.
TEST(CatalogueReleaseTest, ReloadAfterReleaseReusesTheDecodedAssetOnlyWhileTheFileIsUnchanged) {
  struct Case {
    const char* name;
    std::string first, second;  // the file's content at the first and at the second load
    bool shared;                // whether the second load hands out the first asset again
  };
  const std::vector<Case> cases{
      {"unchanged", R"({"a":1})", R"({"a":1})", true},
      {"same size, other bytes", R"({"a":1})", R"({"a":2})", false},
      {"longer", R"({"a":1})", R"({"a":12})", false},
      {"shorter", R"({"a":12})", R"({"a":1})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::LogCapture log;
    TempDir root;
    root.Write("Interface/Panel.json", c.first);
    Engine::Runtime rt;
    Engine::AssetCatalogue catalogue(rt, root.path());
    auto load = [&] {
      auto out = LoadNow<Engine::TemplateAsset>(rt, catalogue, "Interface/Panel.json");
      return out ? out->asset : nullptr;
    };
    auto first = load();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(catalogue.Release(first));
    // A kept asset does not count as loaded: its holds are gone and it waits for a possible
    // reload.
    EXPECT_EQ(catalogue.LoadedCount(), 0u);
    // Written again even when the content is the same, so sharing must rest on the bytes and not
    // on the file's time.
    root.Write("Interface/Panel.json", c.second);
    auto second = load();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second == first, c.shared);
    EXPECT_EQ(second->document(), nlohmann::ordered_json::parse(c.second));
    // The count starts again at 1, also when the same asset is handed out a second time.
    EXPECT_EQ(catalogue.HoldCount(second), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  }
}

// A file that became unreadable after its asset was released fails its next load, however the
// asset looked before.
TEST(CatalogueReleaseTest, ReloadOfAReleasedAssetWhoseFileWentAwayFails) {
  Engine::LogCapture log;
  TempDir root;
  root.Write("Texts/Note.txt", "v1");
  Engine::Runtime rt;
  Engine::AssetCatalogue catalogue(rt, root.path());
  auto load = [&] { return LoadNow<Engine::TextAsset>(rt, catalogue, "Texts/Note.txt"); };
  auto first = load();
  ASSERT_TRUE(first && first->Succeeded());
  EXPECT_TRUE(catalogue.Release(first->asset));
  std::filesystem::remove(root.path() / "Texts" / "Note.txt");
  auto second = load();
  ASSERT_TRUE(second.has_value());
  EXPECT_FALSE(second->Succeeded());
  EXPECT_EQ(second->asset, nullptr);
}

TEST(CatalogueEscapeTest, AddressesLeavingTheRootFailWithAClearLineAndReadNothing) {
  Engine::LogCapture log;
  // The file outside exists, so a failure to load it comes from the refusal and not from a missing
  // file.
  TempDir outside;
  outside.Write("secret.txt", "secret");
  TempDir root;
  root.Write("Texts/Inside.txt", "inside");
  // This link and the next give addresses that are well formed as text; they are caught when the
  // path is resolved, not by the check of the address.
  std::filesystem::create_symlink(outside.path() / "secret.txt", root.path() / "Texts" / "Out.txt");
  std::filesystem::create_directory_symlink(outside.path(), root.path() / "OutDir");
  // Resolves inside the root, so it must load: links are judged by where they lead.
  std::filesystem::create_symlink(root.path() / "Texts" / "Inside.txt", root.path() / "Texts" / "Alias.txt");
  Engine::Runtime rt;
  Engine::AssetCatalogue catalogue(rt, root.path());

  struct Case {
    std::string address;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"..", "address refused (contains a \"..\" segment)"},
      {"Texts/../../secret.txt", "address refused (contains a \"..\" segment)"},
      {"/etc/passwd", "address refused (absolute path)"},
      {(outside.path() / "secret.txt").string(), "address refused (absolute path)"},
      {"C:\\x", "address refused (contains a colon (drive letter or stream name))"},
      {"C:x", "address refused (contains a colon (drive letter or stream name))"},
      {"a\\..\\b", "address refused (contains a backslash)"},
      {"Texts/Inside.txt\0.png"s, "address refused (contains a NUL byte)"},
      {"Texts/Out.txt", "address refused (resolves outside the asset root)"},
      {"OutDir/secret.txt", "address refused (resolves outside the asset root)"},
  };
  for (const auto& c : cases) {
    log.Clear();
    auto out = LoadNow<Engine::TextAsset>(rt, catalogue, c.address);
    ASSERT_TRUE(out.has_value()) << c.address;
    EXPECT_EQ(out->status, AssetStatus::Failed) << c.address;
    EXPECT_EQ(out->asset, nullptr) << c.address;
    EXPECT_EQ(out->error, c.reason) << Engine::PrintableAddress(c.address);
    // The log shows the printable form of the address; a raw NUL would otherwise end up in the
    // line.
    EXPECT_EQ(log.Lines(), (std::vector<Engine::LogLine>{{LogLevel::Warning, "Asset load failed: " +
                                                                                 Engine::PrintableAddress(c.address) +
                                                                                 ": " + c.reason}}));
  }
  // A symlink that stays inside the root is an ordinary file.
  std::optional<AssetResult<Engine::TextAsset>> alias;
  catalogue.Load<Engine::TextAsset>("Texts/Alias.txt", [&](AssetResult<Engine::TextAsset> r) { alias = std::move(r); });
  ASSERT_TRUE(Settle(rt, catalogue, [&] { return alias.has_value(); }));
  ASSERT_TRUE(alias->Succeeded()) << alias->error;
  EXPECT_EQ(alias->asset->text(), "inside");
}

// HasFile answers, without reading, exactly what a load of the same address would find.
TEST(CatalogueHasFileTest, SaysWhatALoadWouldFind) {
  Engine::LogCapture log;
  TempDir outside;
  outside.Write("secret.txt", "secret");
  TempDir root;
  root.Write("Levels1/Level1.json", "{}");
  std::filesystem::create_symlink(root.path() / "Levels1" / "Level1.json", root.path() / "Levels1" / "Alias.json");
  std::filesystem::create_symlink(outside.path() / "secret.txt", root.path() / "Levels1" / "Out.json");
  // Gone.json is not created, so this link leads nowhere.
  std::filesystem::create_symlink(root.path() / "Levels1" / "Gone.json", root.path() / "Levels1" / "Dangling.json");
  Engine::Runtime rt;
  Engine::AssetCatalogue catalogue(rt, root.path());

  struct Case {
    std::string address;
    bool found;
  };
  const std::vector<Case> cases = {
      {"Levels1/Level1.json", true},
      {"Levels1/Alias.json", true},      // a symlink that stays inside the root
      {"Levels1/Out.json", false},       // a symlink leading out of the root
      {"Levels1/Dangling.json", false},  // a symlink to nothing
      {"Levels1/Level2.json", false},
      {"Levels1", false},  // a folder
      {"Levels1/../Levels1/Level1.json", false},
      {(root.path() / "Levels1" / "Level1.json").string(), false},  // absolute
      {"", false},
  };
  // Load and HasFile are held to the same expected answer, so a rule changed in one of them alone
  // fails here.
  for (const Case& c : cases) {
    auto out = LoadNow<Engine::TextAsset>(rt, catalogue, c.address);
    ASSERT_TRUE(out.has_value()) << c.address;
    EXPECT_EQ(out->Succeeded(), c.found) << c.address << ": " << out->error;
    EXPECT_EQ(catalogue.HasFile(c.address), c.found) << c.address;
  }

  // With no root folder the answer is false, although the same address was found above.
  Engine::AssetCatalogue missing(rt, root.path() / "absent");
  EXPECT_FALSE(missing.HasFile("Levels1/Level1.json"));
}

// The error is logged by the constructor, before any request. Requests made afterwards still
// answer through their callbacks, so a caller is not left waiting.
TEST(CatalogueRootTest, MissingRootIsReportedOnceAndEveryLoadFails) {
  Engine::LogCapture log;
  TempDir parent;
  Engine::Runtime rt;
  Engine::AssetCatalogue catalogue(rt, parent.path() / "absent");
  EXPECT_FALSE(catalogue.RootExists());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Asset root not found: " + (parent.path() / "absent").string()));
  std::optional<AssetResult<Engine::TextAsset>> out;
  std::optional<Engine::LabelListing> listing;
  catalogue.Load<Engine::TextAsset>("Texts/Hello.txt", [&](AssetResult<Engine::TextAsset> r) { out = std::move(r); });
  catalogue.ListByLabel("texts", [&](Engine::LabelListing l) { listing = std::move(l); });
  Settle(rt, catalogue, [&] { return out && listing; });
  ASSERT_TRUE(out && listing);
  EXPECT_EQ(out->error, "asset root not found");
  EXPECT_EQ(listing->error, "asset root not found");
}

TEST_F(CatalogueTest, LabelListingGivesTheIndexOrderOrFailsForAnUnknownLabel) {
  struct Case {
    std::string label;
    AssetStatus status;
    std::vector<std::string> keys;
  };
  // The order is that of the index. Texts/Missing.txt has no file, as its failed load in this
  // fixture shows, yet it is listed: a listing does not look at the files. A label with an empty
  // list succeeds, and an unknown one fails.
  const std::vector<Case> cases = {
      {"texts", AssetStatus::Succeeded, {"Texts/Hello.txt", "Texts/Missing.txt", "Texts/Second.txt"}},
      {"empty", AssetStatus::Succeeded, {}},
      {"nope", AssetStatus::Failed, {}},
  };
  for (const auto& c : cases) {
    log.Clear();
    std::optional<Engine::LabelListing> listing;
    catalogue.ListByLabel(c.label, [&](Engine::LabelListing l) { listing = std::move(l); });
    EXPECT_FALSE(listing.has_value());
    ASSERT_TRUE(Settle(rt, catalogue, [&] { return listing.has_value(); }));
    EXPECT_EQ(listing->status, c.status) << c.label;
    EXPECT_EQ(listing->keys, c.keys) << c.label;
    EXPECT_EQ(log.Count(LogLevel::Warning), c.status == AssetStatus::Failed ? 1u : 0u) << c.label;
  }
}

TEST(CatalogueLabelTest, MissingOrMalformedIndexFailsTheListing) {
  Engine::LogCapture log;
  // The empty optional stands for a folder without labels.json, the other for an index cut off in
  // the middle.
  for (std::optional<std::string> index : {std::optional<std::string>{}, std::optional<std::string>{"{\"labels\": "}}) {
    log.Clear();
    TempDir root;
    if (index) root.Write("labels.json", *index);
    Engine::Runtime rt;
    Engine::AssetCatalogue catalogue(rt, root.path());
    std::optional<Engine::LabelListing> listing;
    catalogue.ListByLabel("texts", [&](Engine::LabelListing l) { listing = std::move(l); });
    ASSERT_TRUE(Settle(rt, catalogue, [&] { return listing.has_value(); }));
    EXPECT_FALSE(listing->Succeeded());
    // Only the start is compared, as the detail of a parse error may follow it.
    EXPECT_EQ(listing->error.rfind(index ? "malformed label index" : "label index labels.json: file not found", 0), 0u)
        << listing->error;
    EXPECT_EQ(log.Lines(), (std::vector<Engine::LogLine>{
                               {LogLevel::Warning, "Asset label lookup failed: texts: " + listing->error}}));
  }
}

// The callback waits for the frame after the switch: Tick 1 ends by building Main and dropping
// old, and Tick 2 delivers the answer. A caller can therefore use the new scene's objects in its
// callback.
TEST_F(CatalogueTest, SceneLoadSwitchesSceneThenCompletesOnTheNextFrame) {
  int built = 0;
  rt.RegisterScene("Main", [&](Engine::Runtime& r) {
    ++built;
    r.CreateObject("board");
  });
  rt.CreateObject("old");
  std::optional<AssetResult<Engine::LoadedScene>> out;
  long long completionFrame = -1;
  catalogue.LoadScene("Main", [&](AssetResult<Engine::LoadedScene> r) {
    out = std::move(r);
    completionFrame = rt.frameCount();
  });
  rt.Tick();  // the switch happens at the end of this frame
  EXPECT_EQ(built, 1);
  EXPECT_EQ(rt.ActiveSceneName(), "Main");
  EXPECT_EQ(rt.FindObject("old"), nullptr);
  EXPECT_FALSE(out.has_value());
  rt.Tick();
  ASSERT_TRUE(out.has_value());
  EXPECT_TRUE(out->Succeeded());
  EXPECT_EQ(out->asset->name, "Main");
  EXPECT_EQ(completionFrame, 2);

  out.reset();
  // An unknown name fails on the next Tick and leaves the active scene and its objects alone.
  catalogue.LoadScene("Nowhere", [&](AssetResult<Engine::LoadedScene> r) { out = std::move(r); });
  EXPECT_FALSE(out.has_value());
  rt.Tick();
  ASSERT_TRUE(out.has_value());
  EXPECT_EQ(out->status, AssetStatus::Failed);
  EXPECT_EQ(rt.ActiveSceneName(), "Main");
  EXPECT_NE(rt.FindObject("board"), nullptr);
  // The caller gets the failure as a result, so this Error line must not appear as well.
  EXPECT_FALSE(log.Contains(LogLevel::Error, "Scene not found: Nowhere"));
}

}  // namespace
