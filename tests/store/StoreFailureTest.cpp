// What the store does with bad files and failing disks: bad files are moved aside and replaced,
// unwritable stores keep the running game's values in memory, and nothing is lost on a kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include "Engine/core/Clock.h"
#include "Engine/core/Log.h"
#include "Engine/store/KeyValueStore.h"
#include "StoreTestSupport.h"

namespace {
namespace fs = std::filesystem;
using Engine::KeyValueStore;
using Engine::LogCapture;
using Engine::LogLevel;
using StoreTest::ReadBytes;
using StoreTest::RunInChild;
using StoreTest::TempDir;
using StoreTest::WriteBytes;

// The fixed time makes the name of a moved-aside file predictable: these fields give the
// 20240506T070809 in the suffix below.
const Engine::DateTime kPinned{2024, 5, 6, 7, 8, 9};
const char* kAsideSuffix = ".corrupt-20240506T070809";

class PinnedClock : public ::testing::Test {
protected:
  // The pin is set on the clock class and not on an object of this test, so TearDown has to
  // release it for the tests that follow.
  void SetUp() override { Engine::WallClock::PinUtc(kPinned); }
  void TearDown() override { Engine::WallClock::Unpin(); }
  TempDir dir;
  fs::path file() const { return dir.path() / KeyValueStore::FileName; }
};

// ---- bad files ---------------------------------------------------------------------------------

// A real store with enough rows to span several pages, so damage can land past the header.
void MakeStoreWithRows(const fs::path& dir) {
  // 400 values of 100 bytes are 40,000 bytes, well past the 12,288 bytes that the damage case
  // needs. The store is destroyed on return, before the caller reads the file.
  auto store = KeyValueStore::Open(dir);
  for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'x'));
}

struct BadFileCase {
  const char* name;
  // Puts the bad file in place. It gets the directory as well, because one case first builds a
  // real store there.
  std::function<void(const fs::path& dir, const fs::path& file)> make;
  const char* reason;  // the reason the log line gives; empty: only the line's frame is checked
};

const BadFileCase kBadFiles[] = {
    {"garbage bytes",
     [](const fs::path&, const fs::path& file) { WriteBytes(file, std::string(4096, '\x5a')); },
     "file is not a database"},
    {"text file", [](const fs::path&, const fs::path& file) { WriteBytes(file, "{\"level\":3}\n"); },
     "file is not a database"},
    {"damaged pages",
     [](const fs::path& dir, const fs::path& file) {
       MakeStoreWithRows(dir);
       std::string bytes = ReadBytes(file);
       // Guards the loop below, which writes up to byte 12,287 of the string.
       ASSERT_GT(bytes.size(), 3 * 4096u);
       // Starts at 4096 so that the file header survives, and overwrites up to three times 4096.
       // The file still looks like a database at first, and the damage shows only when later pages
       // are read.
       for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i & 0xff));
       WriteBytes(file, bytes);
     },
     ""},
    {"foreign table",
     [](const fs::path&, const fs::path& file) {
       // A SQLite database whose kv table has another layout.
       sqlite3* db = nullptr;
       ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
       // The table has the expected name but only columns a and b, which is why the reason in the
       // log is a missing type column.
       ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE kv(a, b); INSERT INTO kv VALUES(1, 2);", nullptr, nullptr, nullptr),
                 SQLITE_OK);
       sqlite3_close(db);
     },
     "unexpected table layout: no such column: type"},
};

TEST_F(PinnedClock, BadFileIsLoggedMovedAsideWithItsBytesAndReplacedByAWorkingStore) {
  for (const auto& c : kBadFiles) {
    SCOPED_TRACE(c.name);
    // The cases share one directory and one pinned second, so a copy left by the case before would
    // already hold the expected name.
    for (auto& entry : fs::directory_iterator(dir.path())) fs::remove(entry.path());
    c.make(dir.path(), file());
    // Read before Open, which moves the file away and puts a new store in its place.
    std::string original = ReadBytes(file());
    fs::path aside = file().string() + kAsideSuffix;

    LogCapture log;
    auto store = KeyValueStore::Open(dir.path());

    auto errors = log.Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    std::string prefix = "KeyValueStore: " + file().string() + " is not a usable store (";
    std::string suffix = "); moved it to " + aside.string() + " and started a new store";
    if (*c.reason) {
      EXPECT_EQ(errors[0].text, prefix + c.reason + suffix);
    } else {
      // Without a fixed reason, only the text before and after it is compared.
      EXPECT_EQ(errors[0].text.rfind(prefix, 0), 0u) << errors[0].text;
      EXPECT_TRUE(errors[0].text.ends_with(suffix)) << errors[0].text;
    }
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_TRUE(ReadBytes(aside) == original) << "the moved-aside copy differs from the bad file";

    EXPECT_TRUE(store->IsPersistent());
    // The damaged-pages file was built with a key1, so this shows that the new store starts empty
    // and does not carry rows over.
    EXPECT_FALSE(store->Has("key1"));
    EXPECT_TRUE(store->SetInt("level", 3));
    store = KeyValueStore::Open(dir.path());
    EXPECT_EQ(store->GetInt("level"), 3);
    // Still one error after the second Open, so the replacement file was not itself taken for a
    // bad one.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);  // the new file opens cleanly
  }
}

TEST_F(PinnedClock, SecondBadFileInTheSameSecondDoesNotReplaceTheFirstCopy) {
  WriteBytes(file(), "first bad file");
  LogCapture log;
  // Resetting the returned pointer closes the store at once, so the file can be overwritten on the
  // next line.
  KeyValueStore::Open(dir.path()).reset();
  // Overwrites the new store that the first Open left under the same name.
  WriteBytes(file(), "second bad file");
  KeyValueStore::Open(dir.path()).reset();

  EXPECT_EQ(ReadBytes(file().string() + kAsideSuffix), "first bad file");
  // The pinned clock gives both copies the same time, so the second is told apart by a number and
  // the first keeps its bytes.
  EXPECT_EQ(ReadBytes(file().string() + kAsideSuffix + "-2"), "second bad file");
}

// ---- unwritable stores -------------------------------------------------------------------------

const auto kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
// A directory needs its execute bits to be entered. Without them the file inside could not be
// opened even for reading.
const auto kReadOnlyDir = kReadOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

struct ReadOnlyCase {
  const char* name;
  bool directoryReadOnly;
};

TEST(StoreUnwritable, ReadOnlyStoreKeepsOldValuesReadableAndNewOnesInMemory) {
  const ReadOnlyCase cases[] = {
      {"read-only file", false},
      {"read-only file in a read-only directory", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    fs::path file = dir.path() / KeyValueStore::FileName;
    {
      // The inner block closes this store before the bytes are recorded and the permissions are
      // taken away.
      auto store = KeyValueStore::Open(dir.path());
      store->SetInt("level", 7);
      store->SetString("name", "saved");
    }
    std::string before = ReadBytes(file);
    // Has to follow the writes above, which need a writable file. The directory comes second for
    // the same reason.
    fs::permissions(file, kReadOnly);
    if (c.directoryReadOnly) fs::permissions(dir.path(), kReadOnlyDir);

    // Runs in a child as an ordinary user, because root is not held back by permission bits and
    // its writes would succeed.
    int status = RunInChild(
        [&] {
          LogCapture log;
          auto store = KeyValueStore::Open(dir.path());
          EXPECT_EQ(store->GetInt("level"), 7);
          EXPECT_FALSE(store->SetInt("level", 8));
          EXPECT_FALSE(store->SetString("name", "changed"));
          // There is nothing to remove, but the delete still cannot be written, so it fails and is
          // held with the other changes.
          EXPECT_FALSE(store->Delete("missing"));
          EXPECT_EQ(store->GetInt("level"), 8);
          EXPECT_EQ(store->GetString("name"), "changed");
          // The changes to level and name and the delete of missing, one for each key.
          EXPECT_EQ(store->PendingCount(), 3u);
          EXPECT_EQ(store->ChangeCount(), 3u);  // writes kept in memory are changes too
          EXPECT_FALSE(store->Save());
          auto errors = log.Lines(LogLevel::Error);
          // Three failed writes and a failed Save give a single error line between them, so a long
          // game does not fill the log.
          ASSERT_EQ(errors.size(), 1u);
          EXPECT_EQ(errors[0].text, "KeyValueStore: cannot write to " + file.string() +
                                        " (attempt to write a readonly database); keeping changes in memory for this run");
          // A WAL reader cannot set up its shared-memory index on a file it may not change, so the
          // store falls back to reading the file as a snapshot, and says so.
          EXPECT_TRUE(log.Contains(LogLevel::Warning, "KeyValueStore: " + file.string() +
                                                          " can only be read (attempt to write a readonly database); "
                                                          "changes are kept in memory for this run"));
        },
        /*asUnprivilegedUser=*/true);
    EXPECT_TRUE(StoreTest::ExitedCleanly(status)) << "child status " << status;
    // Compares the bytes from outside the child: the changes held in memory must not have reached
    // the file.
    EXPECT_TRUE(ReadBytes(file) == before) << "the read-only file was changed";
  }
}

TEST(StoreUnwritable, StoreThatCannotBeCreatedRunsFromMemory) {
  TempDir dir;
  // With no write permission on the directory, the database file cannot be created at all.
  fs::permissions(dir.path(), kReadOnlyDir);
  int status = RunInChild(
      [&] {
        LogCapture log;
        auto store = KeyValueStore::Open(dir.path());
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_FALSE(store->SetInt("level", 2));
        // The value can be read back although the set reported failure and there is no file behind
        // the store.
        EXPECT_EQ(store->GetInt("level"), 2);
        auto errors = log.Lines(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].text, "KeyValueStore: cannot open " + (dir.path() / KeyValueStore::FileName).string() +
                                      " (unable to open database file); changes are kept in memory for this run");
      },
      /*asUnprivilegedUser=*/true);
  EXPECT_TRUE(StoreTest::ExitedCleanly(status)) << "child status " << status;
  EXPECT_FALSE(fs::exists(dir.path() / KeyValueStore::FileName));
}

// A file-size limit makes the disk look full to this process: writes past it fail with EFBIG.
TEST(StoreUnwritable, FullDiskKeepsValuesInMemoryLogsOncePerKindAndSaveWritesThemLater) {
  TempDir dir;
  // The size limit and the signal setting belong to a whole process, so they are applied in a
  // child, where they cannot affect other tests.
  int status = RunInChild([&] {
    // By default this signal ends a process that writes past its file-size limit. Ignored, the
    // write fails with an error that the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    auto store = KeyValueStore::Open(dir.path());
    // Written before the limit is set, so there is a working store with a saved value when the
    // disk fills up.
    ASSERT_TRUE(store->SetInt("level", 1));
    rlimit original{};
    getrlimit(RLIMIT_FSIZE, &original);
    rlimit tight = original;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again later without special rights.
    tight.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);

    LogCapture log;
    // Each value is 256 KiB, four times the limit of 64 KiB, so none of the three can fit.
    std::string big(256 * 1024, 'b');
    EXPECT_FALSE(store->SetString("big1", big));
    EXPECT_FALSE(store->SetString("big2", big));
    EXPECT_FALSE(store->SetString("big3", big));
    EXPECT_EQ(store->GetString("big2"), big);
    EXPECT_EQ(store->PendingCount(), 3u);
    // Save retries the held changes, and while the limit is in force it has to fail without losing
    // them.
    EXPECT_FALSE(store->Save());
    auto errors = log.Lines(LogLevel::Error);
    ASSERT_GE(errors.size(), 1u);
    ASSERT_LE(errors.size(), 2u);  // SQLite may see a short write (full) and then EFBIG (I/O error)
    for (auto& line : errors) {
      EXPECT_EQ(line.text.rfind("KeyValueStore: cannot write to ", 0), 0u) << line.text;
      EXPECT_TRUE(line.text.ends_with("); keeping changes in memory for this run")) << line.text;
    }

    // Space comes back: the next Save writes what was held in memory.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &original), 0);
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->PendingCount(), 0u);
  });
  ASSERT_TRUE(StoreTest::ExitedCleanly(status)) << "child status " << status;
  // The parent opens the directory after the child has ended, so these values can only come from
  // disk.
  auto store = KeyValueStore::Open(dir.path());
  EXPECT_EQ(store->GetInt("level"), 1);
  EXPECT_EQ(store->GetString("big3"), std::string(256 * 1024, 'b'));
}

// ---- durability --------------------------------------------------------------------------------

TEST(StoreDurability, ValuesSetJustBeforeAKillAreThereForTheNextProcess) {
  TempDir dir;
  // The kill ends the process that calls it, so the store has to be used in a child.
  int status = RunInChild([&] {
    auto store = KeyValueStore::Open(dir.path());
    store->SetInt("level", 12);
    store->SetFloat("slide", 0.75f);
    store->SetString("UserData", R"({"level":12})");
    store->SetInt("deleted", 1);
    // Removes a key that was set just before, so that the order of writes and deletes is tested
    // along with the values.
    store->Delete("deleted");
    raise(SIGKILL);  // no destructor, no close, no checkpoint
  });
  // Anything but death by SIGKILL means that the child stopped earlier or shut down normally, and
  // the checks below would then prove nothing.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
  // SQLite removes this log when the last connection closes cleanly, so its presence shows that
  // the store was never closed.
  EXPECT_TRUE(fs::exists(dir.path() / (std::string(KeyValueStore::FileName) + "-wal")));

  // Bytes 18 and 19 of the header are 2 in write-ahead-log mode.
  std::string header = ReadBytes(dir.path() / KeyValueStore::FileName).substr(0, 20);
  // Makes sure that bytes 18 and 19 exist before they are read.
  ASSERT_EQ(header.size(), 20u);
  EXPECT_EQ(header[18], 2);
  EXPECT_EQ(header[19], 2);

  // Opening recovers the writes that are still in the log and not yet in the main file.
  auto store = KeyValueStore::Open(dir.path());
  EXPECT_EQ(store->GetInt("level"), 12);
  EXPECT_EQ(store->GetFloat("slide"), 0.75f);
  EXPECT_EQ(store->GetString("UserData"), R"({"level":12})");
  EXPECT_FALSE(store->Has("deleted"));
}

}  // namespace
