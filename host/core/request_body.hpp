#pragma once
// The bytes a page posts to the host (core/page_posts.hpp), read up to a
// bound so that a page cannot make the host hold more than it allows.

#include <gio/gio.h>

#include <cstddef>
#include <optional>
#include <string>

namespace tessaryn {

// A body read a part at a time, each part straight into the memory that
// keeps it: a reader that knows where the body's megabytes belong holds them
// once.
class RequestBody {
 public:
  RequestBody(GInputStream* stream, std::size_t limit) : stream_(stream), limit_(limit) {}

  // Appends up to `count` more bytes to `out` and says how many: 0 once the
  // body has ended, nullopt when the stream fails or the body runs past the
  // bound. Reads a chunk at most at a time.
  std::optional<std::size_t> append_to(std::string& out, std::size_t count);

  std::size_t allowed() const { return taken_ > limit_ ? 0 : limit_ - taken_; }
  bool past_bound() const { return taken_ > limit_; }

 private:
  GInputStream* stream_;
  std::size_t limit_;
  std::size_t taken_ = 0;
};

// The stream's bytes, or nothing when there is no stream, it fails, or it
// runs past `limit` bytes. Leaves the stream to its owner.
std::optional<std::string> read_request_body(GInputStream* stream, std::size_t limit);

}  // namespace tessaryn
