/*
 * Looks for a folder entry whose name starts with "renderD"; a missing or unreadable folder gives
 * an empty walk, so false.
 */
#include "core/graphics_device.hpp"

#include <filesystem>
#include <system_error>

namespace tessaryn {

bool has_gpu_render_node(const std::string& dri_folder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dri_folder, error)) {
    if (entry.path().filename().string().starts_with("renderD")) return true;
  }
  return false;
}

}  // namespace tessaryn
