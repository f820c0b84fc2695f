#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace pelloria::platform {

// A fresh data folder per test, removed afterwards.
class StoreFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelloria-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::filesystem::path folder;
};

}  // namespace pelloria::platform
