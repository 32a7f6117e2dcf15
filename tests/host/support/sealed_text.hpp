#pragma once
// The whole text a sealed memory file holds, as its receiver reads it.

#include "core/sealed_memory_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace tessaryn::test_support {

inline std::string text_of(const SealedFile& file) {
  struct stat info {};
  if (fstat(file.fd(), &info) != 0) return "(unreadable)";
  std::string text(static_cast<std::size_t>(info.st_size), '\0');
  const ssize_t got = pread(file.fd(), text.data(), text.size(), 0);
  return got == static_cast<ssize_t>(text.size()) ? text : "(cut short)";
}

}  // namespace tessaryn::test_support
