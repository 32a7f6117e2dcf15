#include "core/sealed_memory_file.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace tessaryn {
namespace {

TEST(SealedMemoryFile, HoldsTheTextAndRefusesEveryChange) {
  const std::string text = "{\"title\":\"Pier Four\"}" + std::string(1 << 20, 'x');
  const int fd = sealed_memory_file(text);
  ASSERT_GE(fd, 0);

  std::string read_back(text.size(), '\0');
  ASSERT_EQ(pread(fd, read_back.data(), read_back.size(), 0), static_cast<ssize_t>(text.size()));
  EXPECT_EQ(read_back, text);
  EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);

  EXPECT_EQ(pwrite(fd, "y", 1, 0), -1) << "written";
  EXPECT_EQ(ftruncate(fd, 1), -1) << "shrunk";
  EXPECT_EQ(ftruncate(fd, static_cast<off_t>(text.size()) * 2), -1) << "grown";
  EXPECT_EQ(mmap(nullptr, text.size(), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0), MAP_FAILED)
      << "mapped to be written";
  EXPECT_EQ(fcntl(fd, F_ADD_SEALS, 0), -1) << "its seals loosened";

  // A private mapping may be written: the receiver's copy of a page changes, not the file.
  void* mapped = mmap(nullptr, text.size(), PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
  ASSERT_NE(mapped, MAP_FAILED);
  static_cast<char*>(mapped)[0] = '[';
  munmap(mapped, text.size());
  char first = '\0';
  ASSERT_EQ(pread(fd, &first, 1, 0), 1);
  EXPECT_EQ(first, '{');
  close(fd);
}

TEST(SealedMemoryFile, MayHoldNothing) {
  const int fd = sealed_memory_file("");
  ASSERT_GE(fd, 0);
  EXPECT_EQ(lseek(fd, 0, SEEK_END), 0);
  EXPECT_TRUE(is_sealed_memory_file(fd));
  close(fd);
}

// Posted bytes are read to their end on the host's main loop: only a file
// that can neither block that read nor change under it is taken.
TEST(SealedMemoryFile, OnlyAFileSealedAgainstChangeCountsAsOne) {
  const int sealed = sealed_memory_file("bytes");
  int pipe_ends[2];
  ASSERT_EQ(pipe2(pipe_ends, O_CLOEXEC), 0);
  const int unsealed = memfd_create("unsealed", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  const int grows = memfd_create("grows", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  ASSERT_EQ(fcntl(grows, F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_SHRINK), 0);
  const int regular = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);

  EXPECT_TRUE(is_sealed_memory_file(sealed));
  for (const int fd : {pipe_ends[0], unsealed, grows, regular, -1}) EXPECT_FALSE(is_sealed_memory_file(fd)) << fd;
  for (const int fd : {sealed, pipe_ends[0], pipe_ends[1], unsealed, grows, regular}) close(fd);
}

}  // namespace
}  // namespace tessaryn
