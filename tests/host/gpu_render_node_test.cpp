/*
 * Checks that has_gpu_render_node reads the given dri folder and returns true only once a
 * renderD128 entry exists; a missing folder, an empty folder or one holding just card0 gives
 * false.
 */
#include "core/graphics_device.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tessaryn {
namespace {

TEST(GpuRenderNode, OnlyARenderNodeCountsAsAGpu) {
  namespace fs = std::filesystem;
  g_autofree gchar* made = g_dir_make_tmp("dri-XXXXXX", nullptr);
  ASSERT_NE(made, nullptr);
  const fs::path dri = made;

  EXPECT_FALSE(has_gpu_render_node((dri / "absent").string()));
  EXPECT_FALSE(has_gpu_render_node(dri.string()));
  std::ofstream(dri / "card0");
  EXPECT_FALSE(has_gpu_render_node(dri.string()));
  std::ofstream(dri / "renderD128");
  EXPECT_TRUE(has_gpu_render_node(dri.string()));

  fs::remove_all(dri);
}

}  // namespace
}  // namespace tessaryn
