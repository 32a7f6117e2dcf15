#include "core/store.hpp"

#include "core/json_text.hpp"
#include "core/outcome.hpp"
#include "core/text_splice.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

namespace tessaryn {

namespace {

// Writes arriving within this window share one transaction: typing saves the
// whole record on every keystroke.
constexpr auto kCoalesceWindow = std::chrono::milliseconds(40);

// Values at least this long are compared with the values stored under other
// keys, so that one text stored twice is held once.
constexpr std::size_t kSharedValueMinBytes = 4096;

// The value among `entries` equal to `text`, else `text` itself.
SharedText same_or(const std::map<std::string, SharedText>& entries, SharedText text) {
  if (text->size() < kSharedValueMinBytes) return text;
  for (const auto& [key, value] : entries) {
    if (value && value != text && *value == *text) return value;
  }
  return text;
}

bool exec(sqlite3* db, const char* sql) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    std::fprintf(stderr, "[store] %s\n", message ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
  }
  return rc == SQLITE_OK;
}

std::optional<std::map<std::string, SharedText>> read_all(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM entries", -1, &stmt, nullptr) != SQLITE_OK) return std::nullopt;
  std::map<std::string, SharedText> entries;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    auto text = [&](int col) {
      return std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)),
                         static_cast<size_t>(sqlite3_column_bytes(stmt, col)));
    };
    std::string key = text(0);
    entries.emplace(std::move(key), same_or(entries, shared_text(text(1))));
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return std::nullopt;
  return entries;
}

// An editor stores each large image once under a key with this prefix, and
// the values that hold the image name that key. An image no other value
// names any more is dropped when the store opens, before any page has read
// the store and could name it again.
constexpr std::string_view kImageKeyPrefix = "callsheet_image_v1_";

std::vector<std::string> unnamed_images(const std::map<std::string, SharedText>& entries) {
  std::vector<std::string> unnamed;
  for (const auto& [key, value] : entries) {
    if (!key.starts_with(kImageKeyPrefix)) continue;
    const bool named = std::any_of(entries.begin(), entries.end(), [&key](const auto& other) {
      return !other.first.starts_with(kImageKeyPrefix) && other.second->find(key) != std::string::npos;
    });
    if (!named) unnamed.push_back(key);
  }
  return unnamed;
}

// The store holds the account's session: its files are readable by their
// user alone. The write-ahead log takes the database file's permissions when
// SQLite makes it; one left by an earlier version is narrowed too.
void keep_private(const std::string& path) {
  namespace fs = std::filesystem;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::error_code ignored;
    fs::permissions(path + suffix, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ignored);
  }
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::string& path, std::string& error) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    error = "Couldn't open the store " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return nullptr;
  }
  keep_private(path);
  sqlite3_busy_timeout(db, 5000);
  // Large values rewritten often would otherwise leave the write-ahead log
  // at its largest size for good.
  const bool ready = exec(db, "PRAGMA journal_mode=WAL") && exec(db, "PRAGMA synchronous=FULL") &&
                     exec(db, "PRAGMA journal_size_limit=67108864") &&
                     exec(db, "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, value TEXT NOT NULL)");
  auto entries = ready ? read_all(db) : std::nullopt;
  if (!entries) {
    error = "Couldn't read the store " + path + ": " + sqlite3_errmsg(db);
    sqlite3_close(db);
    return nullptr;
  }
  const auto unnamed = unnamed_images(*entries);
  auto store = std::unique_ptr<KeyValueStore>(new KeyValueStore(db, std::move(*entries)));
  std::vector<StoreEdit> removals;
  for (const std::string& key : unnamed) removals.push_back({key, nullptr, {}, std::nullopt});
  if (!removals.empty()) store->apply(std::move(removals));
  return store;
}

KeyValueStore::KeyValueStore(sqlite3* db, std::map<std::string, SharedText> entries)
    : db_(db), entries_(std::move(entries)), writer_([this] { writer_loop(); }) {}

KeyValueStore::~KeyValueStore() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  writer_.join();
  sqlite3_close(db_);
}

std::optional<std::string> KeyValueStore::get(const std::string& key) const {
  const auto found = entries_.find(key);
  if (found == entries_.end()) return std::nullopt;
  return *found->second;
}

StoreApplied KeyValueStore::apply(std::vector<StoreEdit> edits) {
  StoreApplied applied;
  auto& changes = applied.changes;
  changes.reserve(edits.size());
  for (StoreEdit& edit : edits) {
    if (edit.splice) {
      auto spliced = splice_stored(edit);
      if (!spliced) {
        applied.refused.push_back(std::move(edit.key));
        continue;
      }
      edit.text = std::move(spliced);
    }
    if (edit.text) {
      edit.text = same_or(entries_, std::move(edit.text));
      entries_.insert_or_assign(edit.key, edit.text);
      tokens_.insert_or_assign(edit.key, edit.token);
    } else {
      entries_.erase(edit.key);
      tokens_.erase(edit.key);
    }
    changes.push_back({std::move(edit.key), std::move(edit.text), std::move(edit.token)});
  }
  {
    std::lock_guard lock(mutex_);
    for (const StoreChange& change : changes) pending_.insert_or_assign(change.key, change.value);
  }
  wake_.notify_one();
  return applied;
}

SharedText KeyValueStore::splice_stored(const StoreEdit& edit) const {
  const auto stored = entries_.find(edit.key);
  const auto token = tokens_.find(edit.key);
  const std::string_view current = token == tokens_.end() ? kStoredToken : std::string_view(token->second);
  if (stored == entries_.end() || current != edit.splice->base) {
    std::fprintf(stderr, "[store] a change of %s was made against a value since replaced; the page sends its value whole\n",
                 edit.key.c_str());
    return nullptr;
  }
  auto spliced = splice_utf16_range(*stored->second, edit.splice->at, edit.splice->removed, *edit.text);
  if (!spliced) {
    std::fprintf(stderr, "[store] a change of %s lies outside its value; ignored\n", edit.key.c_str());
    return nullptr;
  }
  return shared_text(std::move(*spliced));
}

void KeyValueStore::flush() {
  std::unique_lock lock(mutex_);
  wake_.notify_one();
  idle_.wait(lock, [this] { return pending_.empty() && !writing_; });
}

std::string KeyValueStore::snapshot_json() const {
  // Written straight from the values, which run to tens of megabytes, into
  // text sized once.
  const std::string tokens = Json(tokens_).dump(-1, ' ', /*ensure_ascii=*/true, Json::error_handler_t::replace);
  std::size_t length = 32 + tokens.size();
  for (const auto& [key, value] : entries_) length += json_string_length(key) + json_string_length(*value) + 2;
  std::string snapshot;
  snapshot.reserve(length);
  snapshot += R"({"entries":{)";
  for (const auto& [key, value] : entries_) {
    if (snapshot.back() != '{') snapshot += ',';
    append_json_string(snapshot, key);
    snapshot += ':';
    append_json_string(snapshot, *value);
  }
  snapshot += R"(},"tokens":)";
  snapshot += tokens;
  snapshot += '}';
  return snapshot;
}

void KeyValueStore::writer_loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
    if (pending_.empty()) break;  // stopping with nothing left
    if (!stopping_) wake_.wait_for(lock, kCoalesceWindow, [this] { return stopping_; });
    auto batch = std::move(pending_);
    pending_.clear();
    writing_ = true;
    lock.unlock();
    const bool written = write_batch(batch);
    lock.lock();
    writing_ = false;
    if (!written) {
      // Keep what failed unless newer values arrived meanwhile; retry later.
      for (auto& [key, value] : batch) pending_.try_emplace(key, std::move(value));
      idle_.notify_all();
      if (stopping_) break;
      wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_; });
      continue;
    }
    if (pending_.empty()) idle_.notify_all();
  }
  idle_.notify_all();
}

bool KeyValueStore::write_batch(const std::map<std::string, SharedText>& batch) {
  if (!exec(db_, "BEGIN IMMEDIATE")) return false;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  bool ok = sqlite3_prepare_v2(db_, "INSERT INTO entries (key, value) VALUES (?1, ?2) "
                                    "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                               -1, &upsert, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db_, "DELETE FROM entries WHERE key = ?1", -1, &remove, nullptr) == SQLITE_OK;
  for (auto it = batch.begin(); ok && it != batch.end(); ++it) {
    sqlite3_stmt* stmt = it->second ? upsert : remove;
    sqlite3_reset(stmt);
    sqlite3_bind_text(stmt, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
    if (it->second) {
      sqlite3_bind_text64(stmt, 2, it->second->data(), it->second->size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    ok = sqlite3_step(stmt) == SQLITE_DONE;
  }
  if (!ok) std::fprintf(stderr, "[store] write failed: %s\n", sqlite3_errmsg(db_));
  sqlite3_finalize(upsert);
  sqlite3_finalize(remove);
  return exec(db_, ok ? "COMMIT" : "ROLLBACK") && ok;
}

}  // namespace tessaryn
