#include "core/request_body.hpp"

#include <vector>

namespace tessaryn {

std::optional<std::string> read_request_body(GInputStream* stream, std::size_t limit) {
  if (stream == nullptr) return std::nullopt;
  std::string body;
  std::vector<char> chunk(std::size_t{1} << 20);
  gssize read = 0;
  while ((read = g_input_stream_read(stream, chunk.data(), chunk.size(), nullptr, nullptr)) > 0) {
    if (body.size() + static_cast<std::size_t>(read) > limit) return std::nullopt;
    body.append(chunk.data(), static_cast<std::size_t>(read));
  }
  if (read != 0) return std::nullopt;
  return body;
}

}  // namespace tessaryn
