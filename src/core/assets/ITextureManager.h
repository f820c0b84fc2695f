#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pelloria::platform {
class Texture;
class TextureAtlas;
}  // namespace pelloria::platform

namespace pelloria {

class IResource;

// Every GPU texture and atlas the game draws with, by name, with use counts, priorities and a
// memory budget. UI code takes images by region name:
//   auto tile = textureManager->getTextureInAtlas("tile0_1");  // null for an unknown name
class ITextureManager {
 public:
  static constexpr const char* NAME = "com.quorvia.core.assets::ITextureManager";

  virtual ~ITextureManager() = default;
  virtual std::int64_t sizeTextures() const = 0;
  virtual bool loadAsynkAtfTexture() const = 0;
  virtual void setLoadAsynkAtfTexture(bool value) = 0;
  // Creation period in ms (at least 16) and budget in MiB.
  virtual void initialize(int createIntervalMs, int maxGpuMemoryMb) = 0;
  virtual void destroy() = 0;
  virtual bool isTexture(const std::string& name) const = 0;
  // One use more; null, reported, for an unknown name.
  virtual std::shared_ptr<platform::Texture> getTexture(const std::string& name) = 0;
  virtual void addTexture(const std::string& name, std::shared_ptr<platform::Texture> texture, int priority,
                          bool compressed = false) = 0;
  virtual std::shared_ptr<IResource> createTextureFromUrl(const std::string& path) = 0;
  virtual std::shared_ptr<IResource> createTextureFromBinary(const std::string& name,
                                                             std::vector<std::uint8_t> bytes) = 0;
  // One use less; with force the entry goes whatever its use count.
  virtual void removeTexture(const std::string& name, bool force = false) = 0;
  virtual bool isTextureAtlas(const std::string& name) const = 0;
  virtual void addTextureAtlas(const std::string& name, std::shared_ptr<platform::TextureAtlas> atlas, int priority,
                               bool compressed = false) = 0;
  virtual std::shared_ptr<IResource> createTextureAtlasFromUrl(const std::string& imagePath,
                                                               const std::string& descriptionPath) = 0;
  virtual std::shared_ptr<platform::TextureAtlas> getTextureAtlas(const std::string& name) = 0;
  virtual void removeTextureAtlas(const std::string& name, bool force = false) = 0;
  virtual void clearAllTextuere() = 0;
  // Regions of every atlas whose names begin with the prefix; no use counted.
  virtual std::vector<std::shared_ptr<platform::Texture>>& getTextures(
      const std::string& prefix, std::vector<std::shared_ptr<platform::Texture>>& out) const = 0;
  // The region from the first atlas that has it; null, silently, when none has. No use counted.
  virtual std::shared_ptr<platform::Texture> getTextureInAtlas(const std::string& name) const = 0;
  virtual void pauseCreateTextures(bool paused) = 0;
  // The budget in the estimate's units, and the GPU memory the registered entries hold (4 bytes
  // a pixel), for the start-up trace.
  virtual std::int64_t maxGpuMemorySize() const = 0;
  virtual std::int64_t gpuBytesHeld() const = 0;
};

}  // namespace pelloria
