#include "core/request_body.hpp"

#include <algorithm>

namespace tessaryn {

std::optional<std::string> read_request_body(GInputStream* stream, std::size_t limit) {
  if (stream == nullptr) return std::nullopt;
  // Read straight into the body: every megabyte of fresh memory the host
  // touches costs milliseconds, as much as the disk takes to write it.
  constexpr std::size_t kChunk = std::size_t{64} << 10;
  std::string body;
  gssize read = 0;
  do {
    const std::size_t held = body.size();
    body.resize(held + kChunk);
    read = g_input_stream_read(stream, body.data() + held, kChunk, nullptr, nullptr);
    body.resize(held + static_cast<std::size_t>(std::max<gssize>(read, 0)));
    if (body.size() > limit) return std::nullopt;
  } while (read > 0);
  if (read != 0) return std::nullopt;
  return body;
}

}  // namespace tessaryn
