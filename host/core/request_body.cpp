#include "core/request_body.hpp"

#include <algorithm>
#include <limits>

namespace tessaryn {

std::optional<std::size_t> RequestBody::append_to(std::string& out, std::size_t count) {
  // Read straight into `out`: every megabyte of fresh memory the host
  // touches costs milliseconds, as much as the disk takes to write it.
  constexpr std::size_t kChunk = std::size_t{64} << 10;
  // One byte past the bound shows a body that runs past it.
  const std::size_t wanted = std::min({count, kChunk, allowed() + 1});
  const std::size_t held = out.size();
  out.resize(held + wanted);
  const gssize read = g_input_stream_read(stream_, out.data() + held, wanted, nullptr, nullptr);
  out.resize(held + static_cast<std::size_t>(std::max<gssize>(read, 0)));
  if (read < 0) return std::nullopt;
  taken_ += static_cast<std::size_t>(read);
  if (past_bound()) return std::nullopt;
  return static_cast<std::size_t>(read);
}

std::optional<std::string> read_request_body(GInputStream* stream, std::size_t limit) {
  if (stream == nullptr) return std::nullopt;
  RequestBody body(stream, limit);
  std::string text;
  for (;;) {
    const auto read = body.append_to(text, std::numeric_limits<std::size_t>::max());
    if (!read) return std::nullopt;
    if (*read == 0) return text;
  }
}

}  // namespace tessaryn
