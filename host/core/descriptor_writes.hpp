#pragma once
// Writing a whole buffer to a file descriptor, through short writes and
// interrupted calls.

#include <cstddef>

namespace tessaryn {

// False with errno set when the descriptor takes no more.
bool write_all(int fd, const char* data, std::size_t size);

}  // namespace tessaryn
