#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/assets/ITextureManager.h"
#include "core/assets/TextureCreateData.h"

namespace pelloria::platform {
class IRuntime;
class RenderContext;
}  // namespace pelloria::platform

namespace pelloria {

class IFileManager;
class IResourceManager;

// Textures are not made when their files arrive: the loaders hand pixels or compressed bytes
// to createTexture, and a repeating timer makes one image per tick (every compressed request
// at the head of the queue starts at once, uploaded later). Entries nobody uses are evicted,
// by priority level, 2 s after the last addition that left the estimate over the budget.
class TextureManager : public ITextureManager, public std::enable_shared_from_this<TextureManager> {
 public:
  static constexpr int PRIORITY_LOW = 1;
  static constexpr int PRIORITY_MEDIUM = 2;
  static constexpr int PRIORITY_HIGH = 3;
  static constexpr int SIZE_TEXTURE_ATF = 1;
  static constexpr int SIZE_TEXTURE_NOT_ATF = 6;
  static constexpr int MIN_CREATE_INTERVAL_MS = 16;
  static constexpr double CHECK_REMOVE_DELAY_MS = 2000;
  static constexpr const char* FACTORY_TEXTURE = "LoaderFactoryTexture";
  static constexpr const char* FACTORY_TEXTURE_BINARY = "LoaderFactoryTextureBinary";
  static constexpr const char* FACTORY_TEXTURE_ATLAS = "LoaderFactoryTextureAtlas";
  static constexpr const char* FACTORY_RESTORE_TEXTURE = "RestoreLoaderFactoryTexture";
  static constexpr const char* FACTORY_RESTORE_TEXTURE_ATLAS = "RestoreLoaderFactoryTextureAtlas";
  static constexpr const char* TEXTURE_NOT_FOUND = "texture not found, name = ";
  static constexpr const char* ATLAS_NOT_FOUND = "atlas not found, name = ";
  static constexpr const char* ALREADY_LOADED = "this texture is already loaded";
  static constexpr const char* ERROR_CREATE_TEXTURE = "error create texture";
  // Leads the error of an atlas whose description is refused, for the loader that knows its file.
  static constexpr const char* DESCRIPTION_REFUSED = "the description is refused: ";

  TextureManager(std::shared_ptr<IResourceManager> resourceManager, std::shared_ptr<IFileManager> fileManager,
                 std::shared_ptr<platform::IRuntime> runtime, std::shared_ptr<platform::RenderContext> context);
  ~TextureManager() override;

  std::int64_t sizeTextures() const override { return _sizeTexture; }
  bool loadAsynkAtfTexture() const override { return _loadAsynkAtfTexture; }
  void setLoadAsynkAtfTexture(bool value) override { _loadAsynkAtfTexture = value; }
  void initialize(int createIntervalMs, int maxGpuMemoryMb) override;
  void destroy() override;
  bool isTexture(const std::string& name) const override { return _listTexture.contains(name); }
  std::shared_ptr<platform::Texture> getTexture(const std::string& name) override;
  void addTexture(const std::string& name, std::shared_ptr<platform::Texture> texture, int priority,
                  bool compressed = false) override;
  std::shared_ptr<IResource> createTextureFromUrl(const std::string& path) override;
  std::shared_ptr<IResource> createTextureFromBinary(const std::string& name, std::vector<std::uint8_t> bytes) override;
  void removeTexture(const std::string& name, bool force = false) override;
  bool isTextureAtlas(const std::string& name) const override { return _listTextureAtlas.contains(name); }
  void addTextureAtlas(const std::string& name, std::shared_ptr<platform::TextureAtlas> atlas, int priority,
                       bool compressed = false) override;
  std::shared_ptr<IResource> createTextureAtlasFromUrl(const std::string& imagePath,
                                                       const std::string& descriptionPath) override;
  std::shared_ptr<platform::TextureAtlas> getTextureAtlas(const std::string& name) override;
  void removeTextureAtlas(const std::string& name, bool force = false) override;
  void clearAllTextuere() override;
  std::vector<std::shared_ptr<platform::Texture>>& getTextures(
      const std::string& prefix, std::vector<std::shared_ptr<platform::Texture>>& out) const override;
  std::shared_ptr<platform::Texture> getTextureInAtlas(const std::string& name) const override;
  void pauseCreateTextures(bool paused) override;

  // For the texture loaders: `done` is answered once the name is registered, or with the
  // reason its creation failed (every requester waiting for the name hears it).
  void createTexture(const std::string& name, bool isAtlas, TextureData data, std::string config, int priority,
                     TextureCreated done);
  void applayCreateTexture(std::shared_ptr<platform::Texture> texture, const TextureCreateData& request);

  const std::shared_ptr<platform::IRuntime>& runtime() const { return _runtime; }
  const std::shared_ptr<platform::RenderContext>& renderContext() const { return _context; }
  int createIntervalMs() const { return _intervalCreateTextureMS; }
  std::int64_t maxGpuMemorySize() const override { return _maxGpuMemorySize; }
  std::int64_t gpuBytesHeld() const override;
  int useCount(const std::string& name) const;
  std::size_t queuedCreations() const { return _listCreateTexture.size(); }
  bool creationTimerRunning() const { return _timerCreateTexture != 0; }

 private:
  struct Item {
    int useTexture = 0;
    int priority = PRIORITY_LOW;
    bool atf = false;
    std::int64_t size = 0;
    std::shared_ptr<platform::Texture> texture;
    std::shared_ptr<platform::TextureAtlas> atlas;
  };
  using Registry = std::map<std::string, Item, std::less<>>;
  struct PendingUpload;

  void registerItem(Registry& registry, const std::string& name, Item item);
  // The entry, counted as one more use; null and logged with `notFound` when there is none.
  Item* use(Registry& registry, const std::string& name, const char* notFound);
  void release(Item& item);
  void remove(Registry& registry, const std::string& name, bool force);
  void scheduleCheckRemove();
  void checkRemove();
  bool evictLevel(Registry& registry, int priority);
  void startCreateTimer();
  void stopCreateTimer();
  void onCreateTick();
  // False when the tick goes on with the next request within the same tick.
  bool createNext();
  void create(TextureCreateData request);
  void fail(const std::string& name, const std::string& why);
  void answer(const std::string& name, const std::string& error);
  void setRestoreHook(const std::shared_ptr<platform::Texture>& texture, const TextureCreateData& request);
  void restoreTextureFromUrl(const std::string& name);
  void restoreTextureAtlasFromUrl(const std::string& name, const std::string& descriptionPath);
  void cancelTimers();

  std::int64_t _maxGpuMemorySize = 0;
  std::int64_t _sizeTexture = 0;
  Registry _listTexture;
  Registry _listTextureAtlas;
  std::uint64_t _timerCheckRemove = 0;
  std::deque<TextureCreateData> _listCreateTexture;
  std::uint64_t _timerCreateTexture = 0;
  int _intervalCreateTextureMS = MIN_CREATE_INTERVAL_MS;
  std::map<std::string, std::vector<TextureCreated>, std::less<>> _listLoadCreateTexture;
  std::map<std::string, std::shared_ptr<PendingUpload>, std::less<>> _listAsyncCreateCommand;
  bool _pauseCreateTextures = false;
  bool _loadAsynkAtfTexture = true;
  std::shared_ptr<IResourceManager> _resourceManager;
  std::shared_ptr<IFileManager> _fileManager;
  std::shared_ptr<platform::IRuntime> _runtime;
  std::shared_ptr<platform::RenderContext> _context;
};

}  // namespace pelloria
