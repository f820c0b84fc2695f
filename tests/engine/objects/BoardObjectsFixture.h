#pragma once

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/GameModelFixture.h"
// After the fixture, whose gmock include must come first.
#include "core/assets/FileManager.h"
#include "core/assets/FileSource.h"
#include "core/assets/PreloadedFiles.h"
#include "core/assets/ResourceManager.h"
#include "core/assets/TextureManager.h"
#include "core/sounds/SoundManager.h"
#include "data/DataManager.h"
#include "engine/PlayPartsMaker.h"
#include "data/LevelFile.h"
#include "engine/Board.h"
#include "engine/model/GridGeometry.h"
#include "engine/objects/GridObject.h"
#include "platform/display/NullRenderBackend.h"
#include "platform/display/RenderContext.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/TexturePage.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "platform/tween/TweenEngine.h"
#include "support/RecordingSoundManager.h"

namespace pelloria::test {

// Everything a tile, wall, glass or toxin draws and plays with, all real: the generated game
// atlas in the texture manager, the data manager over the shipped level file, a tween clock in the play screen's
// overwrite mode stepped in exact virtual time, scripted random draws. A 6 x 6 grid (D 68).
class BoardObjectsFixture : public GameModelFixture {
 protected:
  static constexpr double D = 68;

  void SetUp() override {
    GameModelFixture::SetUp();
    ownGrid->setGridSize(6, 6);
    tweens.setDefaultOverwrite(platform::Overwrite::Auto);
    context = makeContext();
    atlas = loadAtlas(context);
    ASSERT_TRUE(atlas);
    resourceManager->initialize();
    textureManager = std::make_shared<TextureManager>(resourceManager, fileManager, runtime, context);
    textureManager->initialize(25, 256);
    textureManager->addTextureAtlas("gameatlas", atlas, 0);
    fileManager->setRootPath(std::string(PELLORIA_BINARY_DIR) + "/");
    ASSERT_EQ(testing::preloadFiles(*fileManager, *runtime, {LevelFile::PATH}), 1);
    dataManager = std::make_shared<DataManager>(DataManager::Services{
        playerServices(), fileManager, storage,
        [textures = textureManager](const std::string& name) { return textures->getTextureInAtlas(name); },
        std::make_shared<PlayPartsMaker>()});
    dataManager->initialize();
  }

  void TearDown() override {
    tweens.killAll();
    if (textureManager) textureManager->destroy();
    GameModelFixture::TearDown();
  }

  virtual std::shared_ptr<platform::RenderContext> makeContext() {
    return std::make_shared<platform::RenderContext>(std::make_unique<platform::NullRenderBackend>());
  }

  static std::shared_ptr<platform::TextureAtlas> loadAtlas(const std::shared_ptr<platform::RenderContext>& context) {
    const std::filesystem::path folder = std::filesystem::path(PELLORIA_BINARY_DIR) / "assets/textures/1x";
    std::ifstream atf(folder / "gameatlas.atf", std::ios::binary);
    std::ifstream xml(folder / "gameatlas.xml");
    auto texture = platform::TexturePage::fromAtf(
        context, std::vector<std::uint8_t>(std::istreambuf_iterator<char>(atf), {}));
    if (!texture) return nullptr;
    return platform::TextureAtlas::fromXml(texture, std::string(std::istreambuf_iterator<char>(xml), {}));
  }

  // What the objects get: the fixture's own grid and pace, or a board's in a fixture with a board.
  virtual GridObject::Services services() {
    return {&tweens, &random, dataManager, textureManager, sounds, ownGrid, ownPace};
  }
  virtual const GridGeometry& grid() const { return *ownGrid; }

  std::shared_ptr<platform::Texture> texture(const std::string& name) const { return atlas->getTexture(name); }

  // Moves the tween clock in frames of 10 ms (the time rounded to them), so every start and end
  // of these animations lands on a frame.
  void advance(double seconds) {
    for (long frame = std::lround(seconds * 100); frame > 0; --frame) tweens.advanceTime(0.01);
  }

  platform::TweenEngine tweens;
  std::shared_ptr<platform::RenderContext> context;
  std::shared_ptr<platform::TextureAtlas> atlas;
  // The build folder is the application's folder, where the level file lies.
  std::shared_ptr<platform::HeadlessRuntime> runtime = std::make_shared<platform::HeadlessRuntime>(
      platform::HeadlessRuntime::Options{.applicationDirectory = PELLORIA_BINARY_DIR});
  std::shared_ptr<FileManager> fileManager = std::make_shared<FileManager>(std::make_shared<FileSource>(runtime));
  std::shared_ptr<ResourceManager> resourceManager = std::make_shared<ResourceManager>(fileManager);
  std::shared_ptr<TextureManager> textureManager;
  std::shared_ptr<DataManager> dataManager;
  std::shared_ptr<RecordingSoundManager> sounds = std::make_shared<RecordingSoundManager>();
  std::shared_ptr<GridGeometry> ownGrid = std::make_shared<GridGeometry>();
  std::shared_ptr<double> ownPace = std::make_shared<double>(1);  // the tween factor of objects without a board
};

}  // namespace pelloria::test
