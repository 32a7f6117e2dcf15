#pragma once
// What the machine offers for drawing web pages.

#include <string>

namespace tessaryn {

// Whether `dri_folder` holds a GPU render node ("renderD…"). Without one,
// OpenGL runs in software, and WebKit's compositing then redraws every frame
// on the same cores as the page's own work.
bool has_gpu_render_node(const std::string& dri_folder = "/dev/dri");

}  // namespace tessaryn
