/*
 * Checks how GameSettings reads its key=value files and joins two of them. load takes the
 * application folder and the data folder, and a key in the second overrides the first; get returns
 * the caller's fallback for a key found in neither. Lines that can't be read are skipped and
 * logged by file and line number.
 */
#include "core/data/GameSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/Logger.h"
#include "core/TraceCapture.h"
#include "platform/store/StoreFolder.h"

namespace pelloria {
namespace {

class GameSettingsTest : public platform::StoreFolder {
 protected:
  void SetUp() override {
    // Has to come first, since the two folders below are made inside the one it prepares.
    StoreFolder::SetUp();
    application = folder / "app";
    data = folder / "data";
    std::filesystem::create_directories(application);
    std::filesystem::create_directories(data);
  }
  void write(const std::filesystem::path& dir, const std::string& text) {
    std::ofstream(dir / GameSettings::FILE_NAME) << text;
  }

  std::filesystem::path application;
  std::filesystem::path data;
};

TEST_F(GameSettingsTest, UserFileOverridesTheShippedOne) {
  write(application, "# shipped\nads.appId = c07e9fd2\nanalytics.serverHost=analytics.example\n");
  // Blanks around key and value and the carriage return of a Windows line end must go, leaving
  // exactly "0badf00d".
  write(data, "  ads.appId=  0badf00d  \r\n");
  const GameSettings settings = GameSettings::load(application, data);
  EXPECT_EQ(settings.get("ads.appId", "x"), "0badf00d");
  EXPECT_EQ(settings.get("analytics.serverHost", "x"), "analytics.example");
  EXPECT_EQ(settings.get("absent", "fallback"), "fallback");
}

TEST_F(GameSettingsTest, MissingFilesLeaveTheDefaults) {
  EXPECT_EQ(GameSettings::load(application, data).get("ads.appId", "c07e9fd2"), "c07e9fd2");
}

TEST_F(GameSettingsTest, ValueKeepsItsOwnEqualsSigns) {
  // Only the first equals sign divides the line, so the "==" that ends a Base64 text stays in the
  // value.
  write(application, "iap.publicKey=MIIBIjANBgkq+/AB==\nempty=\n");
  const GameSettings settings = GameSettings::load(application, data);
  EXPECT_EQ(settings.get("iap.publicKey", ""), "MIIBIjANBgkq+/AB==");
  // A key with nothing after the sign is present with an empty value, so the fallback is not used.
  EXPECT_EQ(settings.get("empty", "fallback"), "");
}

TEST_F(GameSettingsTest, BadLineIsSkippedAndLoggedWithoutItsText) {
  testing::TraceCapture trace;
  write(application, "ok=1\nsecret-without-key\n=hidden\nafter=2\n");
  const GameSettings settings = GameSettings::load(application, data);

  EXPECT_EQ(settings.get("ok", ""), "1");
  EXPECT_EQ(settings.get("after", ""), "2");
  ASSERT_EQ(trace.lines.size(), 2u);
  const std::string file = (application / GameSettings::FILE_NAME).string();
  EXPECT_EQ(trace.lines[0], std::string(Logger::PREFIX) + " " + GameSettings::LOG_LINE_IGNORED + "," + file + ",2");
  for (const auto& line : trace.lines) {
    EXPECT_EQ(line.find("secret"), std::string::npos);
    EXPECT_EQ(line.find("hidden"), std::string::npos);
  }
}

}  // namespace
}  // namespace pelloria
