/*
 * TempFolderTest makes folder_ with g_dir_make_tmp, which replaces XXXXXX with a unique name. at
 * builds paths inside the folder, put overwrites a file with bytes, and contents reads a whole
 * file back, or an empty string if it cannot be opened.
 */
#pragma once
// A fresh folder of real files for each test, removed afterwards.

#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tessaryn::test_support {

class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // g_autofree frees the C string once it has been copied into folder_.
    g_autofree gchar* made = g_dir_make_tmp("tessaryn-test-XXXXXX", nullptr);
    ASSERT_NE(made, nullptr);
    folder_ = made;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string at(const std::string& name) const { return (folder_ / name).string(); }

  static void put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::filesystem::path folder_;
};

}  // namespace tessaryn::test_support
