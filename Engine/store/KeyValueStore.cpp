#include "Engine/store/KeyValueStore.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <limits>
#include <system_error>

#include "Engine/core/Clock.h"
#include "Engine/core/Log.h"
#include "Engine/store/DataDirectory.h"
#if defined(__EMSCRIPTEN__)
#include "Engine/platform/web/WebPage.h"
#endif

namespace Engine {
namespace fs = std::filesystem;

std::atomic<KeyValueStore*> KeyValueStore::s_current{nullptr};

namespace {
constexpr int kBusyTimeoutMs = 2000;
// Read failures that are not SQLite result codes share the same once-only bookkeeping.
constexpr int kMalformedValue = -1;

const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
const char* kSelect = "SELECT type, value FROM kv WHERE key = ?1";
const char* kUpsert =
    "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
const char* kDelete = "DELETE FROM kv WHERE key = ?1";

bool IsCorruption(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Errmsg(sqlite3* db, int code) {
  return db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(code));
}

void BindKey(sqlite3_stmt* stmt, std::string_view key) {
  // An empty string_view may carry a null pointer, which SQLite would bind as NULL.
  sqlite3_bind_text(stmt, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Runs a statement through to its end. Returns the SQLite result code and the first column of the
// first row (if any) in *firstRow.
int RunToEnd(sqlite3* db, const char* sql, std::string* firstRow = nullptr) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  bool first = true;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (first && firstRow) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      *firstRow = text ? reinterpret_cast<const char*>(text) : "";
    }
    first = false;
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The path as the file part of an SQLite URI: everything but unreserved characters and '/' is
// percent-encoded, so '?', '#' and '%' in a directory name cannot change the URI's meaning.
std::string UriPath(const fs::path& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : fs::absolute(path).string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string CompactTimestamp(const DateTime& t) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d%02d%02dT%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return buffer;
}
}  // namespace

KeyValueStore::KeyValueStore(fs::path path) : _path(std::move(path)) {}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const fs::path& directory) {
  std::unique_ptr<KeyValueStore> store(new KeyValueStore(directory / FileName));
  std::string error;
  if (!DataDirectory::Ensure(directory, &error)) {
    Log::Error("KeyValueStore: cannot create data directory " + directory.string() + " (" + error +
               "); changes are kept in memory for this run");
    return store;
  }
  store->OpenFile();
  return store;
}

void KeyValueStore::OpenFile() {
  std::string reason;
  OpenResult result = TryOpen(&reason);
  if (result == OpenResult::Corrupt) {
    if (!MoveAside(reason)) return;
    result = TryOpen(&reason);
  }
  // A store in a directory this process cannot write to (a read-only file system, another user's
  // folder) cannot even be read the usual way, because WAL readers need a shared-memory file next
  // to it. Read it as an unchanging snapshot instead, so the saved values still load.
  if (result == OpenResult::Unavailable && std::filesystem::exists(_path)) {
    std::string snapshotError;
    if (TryOpen(&snapshotError, /*readOnlySnapshot=*/true) == OpenResult::Ready) {
      Log::Warning("KeyValueStore: " + _path.string() + " can only be read (" + reason +
                   "); changes are kept in memory for this run");
      return;
    }
  }
  if (result != OpenResult::Ready) {
    Log::Error("KeyValueStore: cannot open " + _path.string() + " (" + reason +
               "); changes are kept in memory for this run");
  }
}

KeyValueStore::OpenResult KeyValueStore::TryOpen(std::string* reason, bool readOnlySnapshot) {
  auto fail = [&](int code, std::string text) {
    *reason = std::move(text);
    CloseDb();
    // A snapshot is only tried when the file cannot be changed, so it is never moved aside.
    return IsCorruption(code) && !readOnlySnapshot ? OpenResult::Corrupt : OpenResult::Unavailable;
  };

  int rc = readOnlySnapshot
               ? sqlite3_open_v2(("file:" + UriPath(_path) + "?immutable=1").c_str(), &_db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
               : sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc, Errmsg(_db, rc));
  sqlite3_busy_timeout(_db, kBusyTimeoutMs);

  std::string check;
  rc = RunToEnd(_db, "PRAGMA quick_check", &check);
  if (rc != SQLITE_OK) return fail(rc, Errmsg(_db, rc));
  if (check != "ok") return fail(SQLITE_CORRUPT, "quick_check: " + check);

  // Check the layout of an existing table before changing anything in the file: a kv table of
  // another shape means the file is not ours to write into, so it counts as unusable like a
  // corrupt one (and is moved aside byte for byte).
  std::string tables;
  rc = RunToEnd(_db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'kv'", &tables);
  if (rc != SQLITE_OK) return fail(rc, Errmsg(_db, rc));
  bool haveTable = tables != "0";
  if (readOnlySnapshot && !haveTable) return fail(SQLITE_ERROR, "no saved values");
  if (haveTable) {
    if (std::string error; !PrepareStatements(&error)) return fail(SQLITE_CORRUPT, "unexpected table layout: " + error);
  }

  if (readOnlySnapshot) return OpenResult::Ready;

  // WAL mode is a property of the file and sticks once set; synchronous must be set per connection.
  // A read-only file cannot switch modes; it still opens so that its values can be read.
  // In the browser the file lives in memory until the page writes it to the browser's storage,
  // which copies whole files: a rollback journal keeps the one file whole after each commit, and
  // WAL's shared-memory index has no place there.
#if defined(__EMSCRIPTEN__)
  rc = RunToEnd(_db, "PRAGMA journal_mode=DELETE");
#else
  rc = RunToEnd(_db, "PRAGMA journal_mode=WAL");
#endif
  if (IsCorruption(rc)) return fail(rc, Errmsg(_db, rc));
  rc = RunToEnd(_db, "PRAGMA synchronous=FULL");
  if (rc != SQLITE_OK) return fail(rc, Errmsg(_db, rc));

  if (!haveTable) {
    rc = RunToEnd(_db, kSchema);
    if (rc != SQLITE_OK) return fail(rc, Errmsg(_db, rc));
    if (std::string error; !PrepareStatements(&error)) return fail(SQLITE_ERROR, error);
  }
  return OpenResult::Ready;
}

bool KeyValueStore::MoveAside(const std::string& reason) {
  std::string base = _path.string() + ".corrupt-" + CompactTimestamp(WallClock::NowLocal());
  fs::path aside = base;
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec) || fs::exists(aside.string() + "-wal", ec); ++n)
    aside = base + "-" + std::to_string(n);

  fs::rename(_path, aside, ec);
  if (ec) {
    Log::Error("KeyValueStore: " + _path.string() + " is not a usable store (" + reason +
               ") and could not be moved aside (" + ec.message() + "); changes are kept in memory for this run");
    return false;
  }
  // The write-ahead log belongs to the bad file: it goes with it, so the new store never replays it.
  // The shared-memory index holds nothing that is not in those two files.
  fs::path wal = _path.string() + "-wal";
  if (fs::exists(wal, ec)) fs::rename(wal, aside.string() + "-wal", ec);
  fs::remove(_path.string() + "-shm", ec);

  Log::Error("KeyValueStore: " + _path.string() + " is not a usable store (" + reason + "); moved it to " +
             aside.string() + " and started a new store");
  return true;
}

bool KeyValueStore::PrepareStatements(std::string* error) {
  for (auto [sql, stmt] : {std::pair{kSelect, &_select}, {kUpsert, &_upsert}, {kDelete, &_delete}}) {
    int rc = sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
    if (rc != SQLITE_OK) {
      *error = sqlite3_errmsg(_db);
      return false;
    }
  }
  return true;
}

void KeyValueStore::CloseDb() {
  for (sqlite3_stmt** stmt : {&_select, &_upsert, &_delete}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (_db) sqlite3_close(_db);
  _db = nullptr;
}

KeyValueStore::~KeyValueStore() {
  KeyValueStore* self = this;
  s_current.compare_exchange_strong(self, nullptr);
  if (!_pending.empty() && !_path.empty()) {
    Log::Error("KeyValueStore: " + std::to_string(_pending.size()) + " change(s) to " + _path.string() +
               " could not be written and are lost");
  }
  CloseDb();
}

// ---- reads -------------------------------------------------------------------------------------

std::optional<KeyValueStore::Value> KeyValueStore::Read(std::string_view key) const {
  if (auto it = _pending.find(key); it != _pending.end()) return it->second;
  if (!_db) return std::nullopt;

  sqlite3_stmt* stmt = _select;
  BindKey(stmt, key);
  std::optional<Value> result;
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    int type = sqlite3_column_int(stmt, 0);
    int storage = sqlite3_column_type(stmt, 1);
    if (type == static_cast<int>(StoreType::Int) && storage == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
      if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
        result = static_cast<int32_t>(v);
    } else if (type == static_cast<int>(StoreType::Float) && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
      result = static_cast<float>(sqlite3_column_double(stmt, 1));
    } else if (type == static_cast<int>(StoreType::String) && storage == SQLITE_TEXT) {
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
      result = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 1)));
    }
    if (!result && _loggedReadFailures.insert(kMalformedValue).second) {
      Log::Error("KeyValueStore: key '" + std::string(key) + "' in " + _path.string() +
                 " holds a malformed value; reading it as absent");
    }
  } else if (rc != SQLITE_DONE) {
    ReportReadFailure(rc);
  }
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return result;
}

bool KeyValueStore::Has(std::string_view key) const { return TypeOf(key).has_value(); }

std::optional<StoreType> KeyValueStore::TypeOf(std::string_view key) const {
  std::lock_guard lock(_mutex);
  auto value = Read(key);
  if (!value) return std::nullopt;
  return static_cast<StoreType>(value->index());
}

std::optional<int32_t> KeyValueStore::GetInt(std::string_view key) const {
  std::lock_guard lock(_mutex);
  auto value = Read(key);
  if (!value || !std::holds_alternative<int32_t>(*value)) return std::nullopt;
  return std::get<int32_t>(*value);
}

std::optional<float> KeyValueStore::GetFloat(std::string_view key) const {
  std::lock_guard lock(_mutex);
  auto value = Read(key);
  if (!value || !std::holds_alternative<float>(*value)) return std::nullopt;
  return std::get<float>(*value);
}

std::optional<std::string> KeyValueStore::GetString(std::string_view key) const {
  std::lock_guard lock(_mutex);
  auto value = Read(key);
  if (!value || !std::holds_alternative<std::string>(*value)) return std::nullopt;
  return std::get<std::string>(std::move(*value));
}

// ---- writes ------------------------------------------------------------------------------------

// The values are built in place: GCC 12 under the sanitizers mistakes a moved temporary variant
// holding an int for an uninitialised string.
bool KeyValueStore::SetInt(std::string_view key, int32_t value) {
  return Write(key, std::optional<Value>(std::in_place, std::in_place_type<int32_t>, value));
}
bool KeyValueStore::SetFloat(std::string_view key, float value) {
  return Write(key, std::optional<Value>(std::in_place, std::in_place_type<float>, value));
}
bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
  return Write(key, std::optional<Value>(std::in_place, std::in_place_type<std::string>, value));
}
bool KeyValueStore::Delete(std::string_view key) { return Write(key, std::nullopt); }

bool KeyValueStore::Write(std::string_view key, const std::optional<Value>& value) {
  std::lock_guard lock(_mutex);
  _changes.fetch_add(1, std::memory_order_relaxed);
  if (WriteToDb(key, value)) {
    if (auto it = _pending.find(key); it != _pending.end()) _pending.erase(it);
    return true;
  }
  _pending.insert_or_assign(std::string(key), value);
  return false;
}

bool KeyValueStore::WriteToDb(std::string_view key, const std::optional<Value>& value) {
  if (!_db) return false;
  sqlite3_stmt* stmt = value ? _upsert : _delete;
  BindKey(stmt, key);
  if (value) {
    sqlite3_bind_int(stmt, 2, static_cast<int>(value->index()));
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, int32_t>) sqlite3_bind_int64(stmt, 3, v);
          else if constexpr (std::is_same_v<V, float>) sqlite3_bind_double(stmt, 3, v);
          else sqlite3_bind_text(stmt, 3, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        },
        *value);
  }
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (rc != SQLITE_DONE) {
    ReportWriteFailure(rc);
    return false;
  }
#if defined(__EMSCRIPTEN__)
  WebPage::RequestStoreFlush();  // committed in memory; on its way to the browser's storage
#endif
  return true;
}

bool KeyValueStore::Save() {
  std::lock_guard lock(_mutex);
  for (auto it = _pending.begin(); it != _pending.end();) {
    if (WriteToDb(it->first, it->second)) it = _pending.erase(it);
    else ++it;
  }
  return _pending.empty();
}

void KeyValueStore::ReportWriteFailure(int code) const {
  int primary = code & 0xff;
  if (!_loggedWriteFailures.insert(primary).second) return;
  Log::Error("KeyValueStore: cannot write to " + _path.string() + " (" + sqlite3_errstr(primary) +
             "); keeping changes in memory for this run");
}

void KeyValueStore::ReportReadFailure(int code) const {
  int primary = code & 0xff;
  if (!_loggedReadFailures.insert(primary).second) return;
  Log::Error("KeyValueStore: cannot read from " + _path.string() + " (" + sqlite3_errstr(primary) + ")");
}

bool KeyValueStore::IsPersistent() const {
  std::lock_guard lock(_mutex);
  return _db != nullptr;
}

size_t KeyValueStore::PendingCount() const {
  std::lock_guard lock(_mutex);
  return _pending.size();
}

// ---- the process-wide store --------------------------------------------------------------------

KeyValueStore& KeyValueStore::Current() {
  if (KeyValueStore* store = s_current.load()) return *store;
  // Never destroyed: game code may still reach it while other statics are torn down at exit.
  static KeyValueStore* fallback = [] {
    Log::Warning("KeyValueStore: no store is open; changes are kept in memory for this run");
    return new KeyValueStore(fs::path());
  }();
  return *fallback;
}

void KeyValueStore::SetCurrent(KeyValueStore* store) { s_current.store(store); }

bool KeyValueStore::HasCurrent() { return s_current.load() != nullptr; }

}  // namespace Engine
