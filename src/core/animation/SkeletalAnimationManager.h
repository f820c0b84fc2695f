/*
 * Declares the manager that ties the armature factory, the texture manager and the frame clock
 * together. Its services come in one struct and are fixed at construction, while the registered
 * paths, the clock and the last frame time change as it runs. A frame listener links it to the
 * stage between initialize() and destroy().
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/animation/ISkeletalAnimationManager.h"
#include "platform/events/EventDispatcher.h"
#include "platform/skeleton/WorldClock.h"

namespace pelloria::platform {
class IArmatureFactory;
class IRuntime;
}  // namespace pelloria::platform

namespace pelloria {

class IFileManager;
class IResourceManager;
class ITextureManager;

// The game builds no animation; the manager still loads any library an asset list names and
// advances its clock on every frame of the runtime.
class SkeletalAnimationManager : public ISkeletalAnimationManager,
                                 public std::enable_shared_from_this<SkeletalAnimationManager> {
 public:
  // Null members switch features off: no stage means no frame updates, no resource manager means
  // createLibraryFromUrls() returns null, and no texture manager means removeLibrary() releases no
  // atlas there.
  struct Services {
    std::shared_ptr<platform::IRuntime> stage;
    std::shared_ptr<IResourceManager> resourceManager;
    std::shared_ptr<IFileManager> fileManager;
    std::shared_ptr<ITextureManager> textureManager;
    std::shared_ptr<platform::IArmatureFactory> factory;  // the platform's when null
  };

  explicit SkeletalAnimationManager(Services services);
  ~SkeletalAnimationManager() override;

  void initialize() override;
  void destroy() override;
  std::shared_ptr<IResource> createLibraryFromUrls(const std::string& name, const std::string& imagePath,
                                                   const std::string& descriptionPath,
                                                   const std::string& skeletonPath) override;
  void removeLibrary(const std::string& name) override;
  bool createAnimation(const std::string& name, std::shared_ptr<platform::TextureAtlas> atlas,
                       const std::string& imagePath, const platform::json::Value& skeleton) override;
  std::shared_ptr<platform::Armature> getMovie(const std::string& library, const std::string& armature) override;

  const platform::WorldClock& clock() const { return _clock; }

 private:
  void onFrame();

  Services _services;
  // Library name to atlas image path; removeLibrary() needs the path because the texture manager
  // files atlases by it, not by library name.
  std::map<std::string, std::string, std::less<>> _dictionaryNameTexture;
  platform::WorldClock _clock;
  // Stage time of the previous frame in milliseconds, from which onFrame() takes the step.
  double _lastFrameMs = 0;
  // Kept so that destroy() can remove the same listener that initialize() added.
  platform::Listener _frameListener;
};

}  // namespace pelloria
