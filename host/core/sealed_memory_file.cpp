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

int sealed_memory_file(std::string_view text) {
  const int fd = memfd_create("tessaryn-bytes", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return -1;
  constexpr int kSeals = kUnchangeable | F_SEAL_SEAL;
  if (!write_all(fd, text.data(), text.size()) || fcntl(fd, F_ADD_SEALS, kSeals) != 0) {
    const int cause = errno;
    close(fd);
    errno = cause;
    return -1;
  }
  return fd;
}

bool is_sealed_memory_file(int fd) {
  const int seals = fcntl(fd, F_GET_SEALS);
  return seals >= 0 && (seals & kUnchangeable) == kUnchangeable;
}

}  // namespace tessaryn
