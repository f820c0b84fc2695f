/*
 * Gives asset tests a complete pipeline in a temporary folder: file source, file, resource and
 * texture managers, and a software render context. Tests write files into the folder, start loads
 * and then run virtual frames until a condition holds. Reads pass through a function that counts
 * them per path and can make the first ones fail. Reports collects the complete and error events
 * of a resource or file.
 */
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "core/assets/FileManager.h"
#include "core/assets/FileSource.h"
#include "core/assets/IResource.h"
#include "core/assets/ResourceManager.h"
#include "core/assets/TextureManager.h"
#include "platform/display/AtfCodec.h"
#include "platform/display/RenderContext.h"
#include "platform/display/SdlRenderBackend.h"
#include "platform/runtime/HeadlessRuntime.h"

namespace pelloria::testing {

// What a resource or file reported, in order.
struct Reports {
  std::vector<std::string> events;
  // The listener captures this object's address, so a Reports must stay where it is and stay alive
  // while a source can still call it; a copy's listener would write into the original.
  platform::Listener listener = platform::makeListener([this](platform::Event& event) { events.push_back(event.type()); });

  void listenTo(platform::EventDispatcher& source) {
    source.addEventListener(platform::Event::COMPLETE, listener);
    source.addEventListener(platform::Event::ERROR, listener);
  }
  int count(const std::string& type) const { return static_cast<int>(std::count(events.begin(), events.end(), type)); }
};

// The asset pipeline over a folder of its own, on virtual time, with textures made by SDL's
// software renderer so their pixels can be read back. The read seam can fail a path's first
// n reads.
class AssetFixture : public ::testing::Test {
 protected:
  // folder can be set from _folder because _folder is declared earlier and is therefore
  // initialized first.
  AssetFixture() : folder(_folder.path()) {
    runtime = std::make_shared<platform::HeadlessRuntime>(
        platform::HeadlessRuntime::Options{.framesPerSecond = 1000, .applicationDirectory = folder.string()});
    source = std::make_shared<FileSource>(runtime);
    auto platformRead = platform::ApplicationFiles(folder.string());
    source->setRead([this, platformRead](std::string_view path) {
      // Held until the function returns, so the two maps stay consistent and reads run one at a
      // time even when they come from several threads.
      std::lock_guard lock(_mutex);
      // Counted before the failure check, so a scripted failure counts as a read: after
      // failFirstReads(path, 2) and a success on the third try, readsOf(path) is 3.
      ++reads[std::string(path)];
      if (auto& failures = failFirst[std::string(path)]; failures > 0) {
        --failures;
        return platform::FileResult{std::string(path), "scripted failure", {}};
      }
      return platformRead.read(path);
    });
    auto backend = platform::SdlRenderBackend::createSoftware(64, 64);
    // Taken before the move, after which the local pointer is empty and the context owns the
    // backend.
    backend_ = backend.get();
    context = std::make_shared<platform::RenderContext>(std::move(backend));
    // Built from the bottom up, as each manager is handed those below it, already initialized.
    fileManager = std::make_shared<FileManager>(source);
    fileManager->initialize();
    resourceManager = std::make_shared<ResourceManager>(fileManager);
    resourceManager->initialize();
    textureManager = std::make_shared<TextureManager>(resourceManager, fileManager, runtime, context);
    textureManager->initialize(25, 256);
  }

  void write(const std::string& path, const std::string& text) const {
    const auto full = folder / path;
    std::filesystem::create_directories(full.parent_path());
    // Binary mode keeps the bytes unchanged on platforms that translate line ends; the byte
    // overload relies on it.
    std::ofstream(full, std::ios::binary) << text;
  }
  void write(const std::string& path, const std::vector<std::uint8_t>& bytes) const {
    write(path, std::string(bytes.begin(), bytes.end()));
  }
  // An .atf of one colour (0xAARRGGBB).
  static std::vector<std::uint8_t> atf(int width, int height, std::uint32_t argb) {
    // AtfCodec is given bytes in R, G, B, A order, so the colour is taken apart: 0xFF102030
    // becomes 10 20 30 FF for each pixel.
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < width * height; ++i)
      rgba.insert(rgba.end(), {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                               static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)});
    return platform::AtfCodec::encode(width, height, rgba);
  }
  static std::string atlasXml(const std::vector<std::string>& regions, int side = 8) {
    std::string xml = "<TextureAtlas>";
    int x = 0;
    for (const auto& name : regions) {
      xml += "<SubTexture name=\"" + name + "\" x=\"" + std::to_string(x) + "\" y=\"0\" width=\"1\" height=\"1\"/>";
      // Regions are single pixels in the top row, and x wraps at side, which must be above 0. With
      // side 8 the ninth region is at x 0 again. Names go in unescaped, so they must not contain
      // XML's special characters.
      x = (x + 1) % side;
    }
    return xml + "</TextureAtlas>";
  }
  // Runs frames (of 1 ms, so timers fire on time) until the condition holds.
  template <class Condition>
  bool runUntil(Condition done) {
    // Tests the condition before each frame, so one that already holds runs none. It gives up
    // after 600 frames and then returns false instead of failing the test.
    for (int frame = 0; frame < 600 && !done(); ++frame) runtime->runFrames(1);
    return done();
  }
  void frames(int count) { runtime->runFrames(count); }

  int readsOf(const std::string& path) {
    std::lock_guard lock(_mutex);
    // A path that was never read gives 0.
    return reads[path];
  }
  void failFirstReads(const std::string& path, int n) {
    std::lock_guard lock(_mutex);
    failFirst[path] = n;
  }
  platform::SdlRenderBackend& backend() { return *backend_; }

  TempFolder _folder{"pelloria-assets"};

 protected:
  std::filesystem::path folder;
  std::shared_ptr<platform::HeadlessRuntime> runtime;
  std::shared_ptr<FileSource> source;
  std::shared_ptr<platform::RenderContext> context;
  std::shared_ptr<FileManager> fileManager;
  std::shared_ptr<ResourceManager> resourceManager;
  std::shared_ptr<TextureManager> textureManager;

 private:
  std::mutex _mutex;
  std::map<std::string, int> reads;
  std::map<std::string, int> failFirst;
  // Not owned: it points into context and is valid as long as context lives.
  platform::SdlRenderBackend* backend_ = nullptr;
};

}  // namespace pelloria::testing
