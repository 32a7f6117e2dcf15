#pragma once
// The persistent key-value store shared by every editor window, kept in an
// SQLite database on disk. The host holds every entry in memory (pages get a
// snapshot of it when they load); writes update memory at once and reach
// disk from a writer thread shortly after, each batch in one transaction, so
// a process killed mid-write leaves the previous values intact.

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct sqlite3;

namespace tessaryn {

struct StoreChange {
  std::string key;
  std::optional<std::string> value;  // nullopt removes the key
};

class KeyValueStore {
 public:
  // Opens (creating when needed) the database at `path`. Returns nullptr and
  // sets `error` when it cannot be opened or read.
  static std::unique_ptr<KeyValueStore> open(const std::string& path, std::string& error);
  ~KeyValueStore();  // writes everything pending, then closes

  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  std::optional<std::string> get(const std::string& key) const;

  // Applies the changes in order and returns them as stored (the app record
  // merged with the stored registry).
  std::vector<StoreChange> apply(std::vector<StoreChange> changes);

  // Blocks until every applied change is on disk.
  void flush();

  // Every entry as one JSON object, for a page's start-up snapshot.
  std::string snapshot_json() const;

 private:
  KeyValueStore(sqlite3* db, std::map<std::string, std::string> entries);
  void writer_loop();
  bool write_batch(const std::map<std::string, std::optional<std::string>>& batch);

  sqlite3* db_;
  std::map<std::string, std::string> entries_;  // main thread only

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::map<std::string, std::optional<std::string>> pending_;
  bool writing_ = false;
  bool stopping_ = false;
  std::thread writer_;
};

}  // namespace tessaryn
