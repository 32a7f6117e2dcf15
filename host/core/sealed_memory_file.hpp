#pragma once
// Text handed to another process as a memory file it may map, which no one
// can change or resize once it is filled: the receiver reads what was sent,
// however long it keeps the mapping.

#include <string_view>

namespace tessaryn {

// The descriptor (close-on-exec) of a sealed memory file holding `text`, or
// -1 with errno set.
int sealed_memory_file(std::string_view text);

// Whether `fd` is a memory file no one can change or resize any more: what
// it holds can then be read to its end at once, never blocking or moving.
bool is_sealed_memory_file(int fd);

}  // namespace tessaryn
