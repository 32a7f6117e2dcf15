#pragma once
// The body of a request a page posts on the app's scheme, read whole up to a
// bound so that a page cannot make the host hold more than it allows.

#include <gio/gio.h>

#include <cstddef>
#include <optional>
#include <string>

namespace tessaryn {

// The stream's bytes, or nothing when there is no stream, it fails, or it
// runs past `limit` bytes. Leaves the stream to its owner.
std::optional<std::string> read_request_body(GInputStream* stream, std::size_t limit);

}  // namespace tessaryn
