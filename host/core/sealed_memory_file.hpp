#pragma once
// Bytes handed to another process as a memory file it may read or map, which
// no one can change or resize once it is filled: the receiver reads what was
// sent, however long it keeps the file.

#include <string_view>
#include <utility>

namespace tessaryn {

// A filled and sealed memory file's descriptor, closed when it goes unless
// released to whoever sends it on.
class SealedFile {
 public:
  explicit SealedFile(int fd) : fd_(fd) {}
  SealedFile(SealedFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  SealedFile& operator=(SealedFile&& other) noexcept;
  SealedFile(const SealedFile&) = delete;
  SealedFile& operator=(const SealedFile&) = delete;
  ~SealedFile();

  int fd() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// A new, empty memory file (close-on-exec) to fill and then seal, or -1 with
// errno set.
int new_memory_file();

// Seals a filled memory file against every change; false with errno set.
bool seal_memory_file(int fd);

// The descriptor of a sealed memory file holding `text`, or -1 with errno set.
int sealed_memory_file(std::string_view text);

// Whether `fd` is a memory file no one can change or resize any more: what
// it holds can then be read to its end at once, never blocking or moving.
bool is_sealed_memory_file(int fd);

}  // namespace tessaryn
