/*
 * Pins down the three outcomes of ErrorLog::add: it returns silently, hands a trace to the
 * callback, or throws in debug mode, which wins over the callback.
 */
#include "core/ErrorLog.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pelloria {
namespace {

class ErrorLogTest : public ::testing::Test {
 protected:
  // The settings are static and outlive a test. The callbacks also capture locals by reference, so
  // one left in place would refer to variables that are gone.
  void TearDown() override {
    ErrorLog::setDebugMode(false);
    ErrorLog::setCallback(nullptr);
  }
};

TEST_F(ErrorLogTest, WithNeitherSettingTheReportIsSilentAndTheCallerGoesOn) {
  bool fallbackRan = false;
  EXPECT_NO_THROW({
    ErrorLog::add("panel not found");
    fallbackRan = true;
  });
  EXPECT_TRUE(fallbackRan);
}

TEST_F(ErrorLogTest, CallbackGetsATraceHoldingTheMessage) {
  std::string trace;
  ErrorLog::setCallback([&](const std::string& text) { trace = text; });
  ErrorLog::add("texture not found, name = tile1_1");
  EXPECT_NE(trace.find("texture not found, name = tile1_1"), std::string::npos);
  EXPECT_NE(trace.find('\n'), std::string::npos) << "the call stack follows the message";
}

TEST_F(ErrorLogTest, DebugModeThrowsAndSkipsTheCallback) {
  bool called = false;
  ErrorLog::setCallback([&](const std::string&) { called = true; });
  ErrorLog::setDebugMode(true);
  try {
    ErrorLog::add("file not founded");
    // Reached only if add returned instead of throwing.
    FAIL() << "debug mode must stop the caller";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "file not founded");
  }
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace pelloria
