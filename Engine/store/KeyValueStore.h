#pragma once
// A persistent key-value store of integers, floats and texts, kept in one SQLite file
// (`store.db`) in the data directory.
//
// Durability: every Set and Delete is one committed statement on a connection in WAL mode with
// synchronous=FULL, so a value is on disk when the call returns and a process killed right after
// loses nothing. Save() only retries writes that failed earlier; it never has unsaved work of its own.
//
// Types: each key holds one value of one type, the type of its last Set. A getter for another type
// answers std::nullopt exactly as for an absent key (reading an int key as a string gives nullopt,
// never a conversion); Has() and TypeOf() see a key of any type. A Set of another type replaces
// the value and its type.
//
// Failures never throw and never crash the caller:
//  - a file that is not a SQLite database, fails `PRAGMA quick_check`, or holds a table of another
//    shape is logged, moved aside as `store.db.corrupt-YYYYMMDDTHHMMSS` (never deleted), and a new
//    store is started in its place;
//  - a write that cannot reach the disk (read-only file or directory, full disk, I/O error) is kept
//    in an in-memory overlay that reads see for the rest of the run, the Set returns false, and one
//    error line is logged per kind of failure;
//  - a store file that this process may read but not change, in a directory it cannot write to, is
//    read as an unchanging snapshot (with one warning line), and changes go to the overlay;
//  - a store that cannot be opened at all keeps everything in memory and says so once in the log.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

enum class StoreType { Int = 0, Float = 1, String = 2 };

class KeyValueStore {
public:
  static constexpr const char* FileName = "store.db";

  // Opens `directory/store.db`, creating the directory and the file when missing. Always returns a
  // usable store; see the failure rules above for what happens when the file is bad or unwritable.
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& directory);

  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  bool Has(std::string_view key) const;
  std::optional<StoreType> TypeOf(std::string_view key) const;
  std::optional<int32_t> GetInt(std::string_view key) const;
  std::optional<float> GetFloat(std::string_view key) const;
  std::optional<std::string> GetString(std::string_view key) const;

  // True when the change is on disk at return; false when it is held in memory only (reads still
  // see it for the rest of the run).
  bool SetInt(std::string_view key, int32_t value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  // Deleting an absent key succeeds.
  bool Delete(std::string_view key);

  // Writes again every change that an earlier failure left in memory. True when nothing is left
  // pending, so on a healthy store it is a no-op that returns true.
  bool Save();

  // False when the store runs from memory only (it could not be opened).
  bool IsPersistent() const;
  // Changes held in memory because their write failed.
  size_t PendingCount() const;
  // Every Set and Delete through this store so far, whether or not it reached the disk: a reader
  // that looks for a change can skip its read while the count stands still.
  uint64_t ChangeCount() const { return _changes.load(std::memory_order_relaxed); }
  const std::filesystem::path& FilePath() const { return _path; }

  // The process-wide store that game code uses. Whoever opens the game's store sets it; a store
  // clears it when it is destroyed while current. With none set, Current() hands out a memory-only
  // store (and logs that once) rather than failing.
  static KeyValueStore& Current();
  static void SetCurrent(KeyValueStore* store);
  static bool HasCurrent();

private:
  using Value = std::variant<int32_t, float, std::string>;
  enum class OpenResult { Ready, Corrupt, Unavailable };

  explicit KeyValueStore(std::filesystem::path path);
  void OpenFile();
  OpenResult TryOpen(std::string* reason, bool readOnlySnapshot = false);
  bool PrepareStatements(std::string* error);
  bool MoveAside(const std::string& reason);
  void CloseDb();

  bool Write(std::string_view key, const std::optional<Value>& value);
  bool WriteToDb(std::string_view key, const std::optional<Value>& value);
  std::optional<Value> Read(std::string_view key) const;
  void ReportWriteFailure(int code) const;
  void ReportReadFailure(int code) const;

  std::filesystem::path _path;
  sqlite3* _db = nullptr;
  sqlite3_stmt* _select = nullptr;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _delete = nullptr;

  mutable std::mutex _mutex;
  // Changes whose write failed: a value, or nullopt for a delete. Reads look here first.
  std::map<std::string, std::optional<Value>, std::less<>> _pending;
  // SQLite primary result codes already logged, so a failing disk writes one line, not one per Set.
  mutable std::set<int> _loggedWriteFailures;
  mutable std::set<int> _loggedReadFailures;

  std::atomic<uint64_t> _changes{0};

  static std::atomic<KeyValueStore*> s_current;
};

}  // namespace Engine
