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
#include <string_view>
#include <thread>
#include <vector>

struct sqlite3;

namespace tessaryn {

// A stored value. One text is often stored under two keys (a sheet's slot
// and the legacy slot) and waits for the writer meanwhile: all of them share
// it. Values run to tens of megabytes.
using SharedText = std::shared_ptr<const std::string>;

inline SharedText shared_text(std::string text) { return std::make_shared<const std::string>(std::move(text)); }

// A change of part of a stored value, made by a page against the value it
// knows under the token `base`.
struct TextSplice {
  std::string base;
  size_t at = 0;       // in UTF-16 code units, as the page counts
  size_t removed = 0;  // likewise
};

// One write as a page sends it.
struct StoreEdit {
  std::string key;
  SharedText text;                  // null removes the key
  std::string token;                // names the value the edit leaves stored
  std::optional<TextSplice> splice;  // when set, `text` replaces part of the value
};

// One write as stored, for the other windows' copies.
// The token of a value as loaded from disk.
inline constexpr std::string_view kStoredToken = "stored";

struct StoreChange {
  std::string key;
  SharedText value;  // null removes the key
  std::string token;
};

// What a batch of edits did: the changes made, and the keys whose splice was
// refused because it was made against a value the store does not hold.
struct StoreApplied {
  std::vector<StoreChange> changes;
  std::vector<std::string> refused;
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

  // Applies the edits in order and returns the changes they made. A splice
  // made against a value the store no longer holds (another window wrote the
  // key meanwhile) is refused: the newer value stays, as if the splice had
  // come first, and its key is named so the page can send its value whole.
  StoreApplied apply(std::vector<StoreEdit> edits);

  // Blocks until every applied change is on disk.
  void flush();

  // Every entry, for a page's start-up snapshot, as one JSON object
  // `{"entries": {key: value…}, "tokens": {key: token…}}`.
  std::string snapshot_json() const;

 private:
  KeyValueStore(sqlite3* db, std::map<std::string, SharedText> entries);
  SharedText splice_stored(const StoreEdit& edit) const;
  void writer_loop();
  bool write_batch(const std::map<std::string, SharedText>& batch);

  sqlite3* db_;
  std::map<std::string, SharedText> entries_;  // main thread only
  // The token of each value written since the store was opened; the others
  // carry kStoredToken. Main thread only.
  std::map<std::string, std::string> tokens_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::map<std::string, SharedText> pending_;  // null: remove
  bool writing_ = false;
  bool stopping_ = false;
  std::thread writer_;
};

}  // namespace tessaryn
