#include "device/DeviceProperties.h"

#include <gtest/gtest.h>

#include "device/NativeAppUtility.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "platform/sdk/DeviceInfo.h"

namespace pelloria {
namespace {

class DevicePropertiesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    platform::DeviceInfo::configure(platform::DeviceInfo::DEFAULT_OS_NAME, platform::DeviceInfo::DEFAULT_OS_VERSION);
  }
  // The answers are read after the asking object is gone, as the configurator leaves it.
  void device(const std::string& name, const std::string& version) {
    platform::DeviceInfo::configure(name, version);
    DeviceProperties properties;
  }
};

TEST_F(DevicePropertiesTest, DesktopImitatesAndroidNine) {
  DeviceProperties properties;
  EXPECT_TRUE(DeviceProperties::isAndroid());
  EXPECT_EQ(DeviceProperties::OSVersion(), 9);
}

TEST_F(DevicePropertiesTest, OSVersionIsTheLeadingWholeNumber) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"9", 9}, {"10", 10}, {"", 0}, {"abc", 0}, {"12.1", 12}, {"4.4.2", 4}, {"-3", 0}, {"99999999999", 0},
  };
  for (const auto& [text, major] : cases) {
    device("Android", text);
    EXPECT_EQ(DeviceProperties::OSVersion(), major) << '"' << text << '"';
  }
}

TEST_F(DevicePropertiesTest, OnlyTheExactNameIsAndroid) {
  for (const std::string name : {"android", "ANDROID", "Android ", "iOS", ""}) {
    device(name, "9");
    EXPECT_FALSE(DeviceProperties::isAndroid()) << '"' << name << '"';
  }
}

TEST(NativeAppUtilityTest, ExitQuitsTheRuntime) {
  auto runtime = std::make_shared<platform::HeadlessRuntime>();
  NativeAppUtility::setRuntime(runtime);
  NativeAppUtility::exit();
  EXPECT_TRUE(runtime->quitRequested());
  runtime.reset();
  NativeAppUtility::exit();  // a runtime that is gone is not reached
}

}  // namespace
}  // namespace pelloria
