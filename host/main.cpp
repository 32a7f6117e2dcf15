// Tessaryn: call sheets for film, photo and video shoots.

#include "core/graphics_device.hpp"
#include "gtk/gtk.host.hpp"

#include <malloc.h>

namespace {

// Documents, store values and the replies made of them run to tens of
// megabytes, made and let go of on every open and save. glibc would raise
// its threshold for giving a block a mapping of its own to the largest block
// freed, and keep every later one in its heap, which holds on to freed
// memory: a fixed threshold hands such blocks back when they are freed.
// Drawing the window takes buffers of its size on every frame (5 MB
// at its first size, 15 MB filling a 2560×1440 screen). Below the threshold
// they take the heap's memory, and the heap keeps as much free at its top
// for the next frame: a mapping of their own, or a heap trimmed after each
// frame, would be faulted in and zeroed page by page on every frame.
constexpr int kOwnMappingBytes = 16 << 20;

// Without a GPU, GTK's OpenGL renderer runs in software: its first frame
// alone takes seconds, and each later one takes the cores the page needs.
// Such a machine draws the window with cairo, unless the user chose a renderer.
void draw_with_cairo_without_gpu() {
  if (!tessaryn::has_gpu_render_node()) g_setenv("GSK_RENDERER", "cairo", FALSE);
}

}  // namespace

int main(int argc, char** argv) {
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
  mallopt(M_TRIM_THRESHOLD, kOwnMappingBytes);
  draw_with_cairo_without_gpu();
  tessaryn::gtk::Host host;
  return host.run(argc, argv);
}
