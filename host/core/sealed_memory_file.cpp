/*
 * Creates close-on-exec memory files, fills them with write_all and seals them against shrinking,
 * growing, writing and further sealing. SealedFile owns such a descriptor and closes it unless
 * released.
 */
#include "core/sealed_memory_file.hpp"

#include "core/descriptor_writes.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace tessaryn {

namespace {

constexpr int kUnchangeable = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE;

}  // namespace

SealedFile& SealedFile::operator=(SealedFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = other.release();
  }
  return *this;
}

SealedFile::~SealedFile() {
  if (fd_ >= 0) close(fd_);
}

int new_memory_file() { return memfd_create("tessaryn-bytes", MFD_CLOEXEC | MFD_ALLOW_SEALING); }

bool seal_memory_file(int fd) { return fcntl(fd, F_ADD_SEALS, kUnchangeable | F_SEAL_SEAL) == 0; }

int sealed_memory_file(std::string_view text) {
  const int fd = new_memory_file();
  if (fd < 0) return -1;
  if (!write_all(fd, text.data(), text.size()) || !seal_memory_file(fd)) {
    // close can overwrite errno, so the cause of the write or seal failure is restored for the
    // caller.
    const int cause = errno;
    close(fd);
    errno = cause;
    return -1;
  }
  return fd;
}

bool is_sealed_memory_file(int fd) {
  const int seals = fcntl(fd, F_GET_SEALS);
  // Only the three change seals are required, so a file whose seals omit F_SEAL_SEAL still passes.
  return seals >= 0 && (seals & kUnchangeable) == kUnchangeable;
}

}  // namespace tessaryn
