/*
 * Ties a temporary directory to the fixture's lifetime: SetUp creates the owning TempFolder and
 * copies its path into folder, which is therefore empty until SetUp has run.
 */
#pragma once

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace pelloria::platform {

// A fresh data folder per test, removed afterwards.
class StoreFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    _folder = std::make_unique<pelloria::testing::TempFolder>("pelloria-store");
    folder = _folder->path();
  }
  void TearDown() override { _folder.reset(); }

  std::filesystem::path folder;

 private:
  std::unique_ptr<pelloria::testing::TempFolder> _folder;
};

}  // namespace pelloria::platform
