#include "core/sealed_memory_file.hpp"

#include "core/descriptor_writes.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace tessaryn {

int sealed_memory_file(std::string_view text) {
  const int fd = memfd_create("tessaryn-document", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return -1;
  constexpr int kSeals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL;
  if (!write_all(fd, text.data(), text.size()) || fcntl(fd, F_ADD_SEALS, kSeals) != 0) {
    const int cause = errno;
    close(fd);
    errno = cause;
    return -1;
  }
  return fd;
}

}  // namespace tessaryn
