/*
 * Runs the built game as a process of its own from a copied application folder with one atlas
 * removed, then checks its exit code and what it printed. A pipe collects both output streams
 * until the process ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameRun.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The game from an application folder of its own that lacks one shipped atlas: a headless run
// stops at once, exit code 3, and says which file it could not load.
TEST(MissingAsset, AHeadlessRunWithoutAnAtlasExitsNamingIt) {
  const pelloria::testing::TempFolder app("pelloria-missing-asset");
  const fs::path built(PELLORIA_BINARY_DIR);
  std::error_code linked;
  fs::create_hard_link(built / "pelloria", app.path() / "pelloria", linked);
  // A hard link fails, for instance, across file systems; the error code keeps that from throwing,
  // and a real copy takes its place.
  if (linked) fs::copy_file(built / "pelloria", app.path() / "pelloria");
  for (const char* folder : {"assets", "assetsPlatformSpecific"})
    fs::copy(built / folder, app.path() / folder, fs::copy_options::recursive);
  // The assets were copied and not linked, so the build folder keeps its atlas.
  fs::remove(app.path() / "assets/textures/1x/narrator-atlas.atf");
  const pelloria::testing::TempFolder data("pelloria-missing-asset-data");

  const std::string command = "'" + (app.path() / "pelloria").string() + "' --data-dir '" + data.path().string() +
                              "' --headless --frames 300 2>&1";
  pelloria::e2e::GameRun run;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[4096];
  for (std::size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, read);
  const int status = pclose(pipe);
  // A run ended by a signal becomes -1 and cannot pass for exit code 3.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;

  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_NE(run.output.find("stuck waiting for the preloader, stopped at shared assets: assets/textures/1x/narrator-atlas.atf"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("Game instance creation started"), std::string::npos);
}

}  // namespace
