#include "device/DeviceProperties.h"

#include <gtest/gtest.h>

#include <cmath>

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
  const std::vector<std::pair<std::string, double>> cases = {
      {"9", 9}, {"10", 10}, {"", 0}, {"12.1", 12}, {"4.4.2", 4}, {"99999999999", 99999999999},
  };
  for (const auto& [text, major] : cases) {
    device("Android", text);
    EXPECT_EQ(DeviceProperties::OSVersion(), major) << '"' << text << '"';
  }
}

// Not a number compares false with every number, so a rule such as "below 5" refuses it.
TEST_F(DevicePropertiesTest, AVersionWithoutALeadingDigitIsNotANumber) {
  for (const std::string text : {"abc", "-3", " 9", "v10"}) {
    device("Android", text);
    EXPECT_TRUE(std::isnan(DeviceProperties::OSVersion())) << '"' << text << '"';
    EXPECT_FALSE(DeviceProperties::OSVersion() < 5) << '"' << text << '"';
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
