// Tessaryn: call sheets for film, photo and video shoots.

#include "gtk/gtk.host.hpp"

#include <malloc.h>

namespace {

// Documents, store values and the replies made of them run to tens of
// megabytes, made and let go of on every open and save. glibc would raise
// its threshold for giving a block a mapping of its own to the largest block
// freed, and keep every later one in its heap, which holds on to freed
// memory: a fixed threshold hands such blocks back when they are freed.
constexpr int kOwnMappingBytes = 1 << 20;

}  // namespace

int main(int argc, char** argv) {
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
  tessaryn::gtk::Host host;
  return host.run(argc, argv);
}
