/*
 * Keeps skeletal-animation libraries by name and plays the armatures built from them.
 * createLibraryFromUrls() asks the resource manager for a loader, which comes back through
 * createAnimation() to register the skeleton and atlas with the armature factory. getMovie()
 * builds from that data and puts the figure on the clock, which onFrame() advances. initialize()
 * must run first, since it supplies the armature factory when none was given.
 */
#include "core/animation/SkeletalAnimationManager.h"

#include "core/animation/LoaderSkeletalAnimation.h"
#include "core/assets/IResourceManager.h"
#include "core/assets/ITextureManager.h"
#include "platform/runtime/IRuntime.h"
#include "platform/skeleton/ArmatureFactory.h"

namespace pelloria {

SkeletalAnimationManager::SkeletalAnimationManager(Services services) : _services(std::move(services)) {}

SkeletalAnimationManager::~SkeletalAnimationManager() { destroy(); }

void SkeletalAnimationManager::initialize() {
  _dictionaryNameTexture.clear();
  if (!_services.factory) _services.factory = std::make_shared<platform::ArmatureFactory>();
  // The loader factory takes references to the services, so it is registered only when all three
  // exist.
  if (_services.resourceManager && _services.fileManager && _services.textureManager)
    _services.resourceManager->registeredFactory(
        LoaderFactorySkeletalAnimation::ID,
        std::make_shared<LoaderFactorySkeletalAnimation>(*_services.fileManager, *_services.textureManager, *this));
  // Without a stage there are no frame events, so libraries can still be registered but the clock
  // does not advance.
  if (!_services.stage) return;
  // Starting from the current time keeps the first frame from counting all the time since the
  // runtime's zero.
  _lastFrameMs = _services.stage->now();
  _frameListener = platform::makeListener([this](platform::Event&) { onFrame(); });
  _services.stage->events().addEventListener(platform::Event::FRAME_TICK, _frameListener);
}

// Can be called again: the reset listener makes a second call, such as the destructor's, skip the
// removal.
void SkeletalAnimationManager::destroy() {
  if (_services.stage && _frameListener)
    _services.stage->events().removeEventListener(platform::Event::FRAME_TICK, _frameListener);
  _frameListener.reset();
}

void SkeletalAnimationManager::onFrame() {
  const double now = _services.stage->now();
  // The stage gives milliseconds and the clock takes seconds: from 1000 to 1016 the clock advances
  // by 0.016.
  _clock.advanceTime((now - _lastFrameMs) / 1000.0);
  _lastFrameMs = now;
}

std::shared_ptr<IResource> SkeletalAnimationManager::createLibraryFromUrls(const std::string& name,
                                                                           const std::string& imagePath,
                                                                           const std::string& descriptionPath,
                                                                           const std::string& skeletonPath) {
  if (!_services.resourceManager) return nullptr;
  return _services.resourceManager->createResource(LoaderFactorySkeletalAnimation::ID, name,
                                                   {imagePath, descriptionPath, skeletonPath});
}

bool SkeletalAnimationManager::createAnimation(const std::string& name, std::shared_ptr<platform::TextureAtlas> atlas,
                                               const std::string& imagePath, const platform::json::Value& skeleton) {
  // The skeleton goes first because it can be refused; returning here leaves neither an atlas nor
  // a path entry behind.
  if (!_services.factory->addSkeletonData(name, skeleton)) return false;
  _dictionaryNameTexture[name] = imagePath;
  _services.factory->addTextureAtlas(name, std::move(atlas));
  return true;
}

void SkeletalAnimationManager::removeLibrary(const std::string& name) {
  _services.factory->removeSkeletonData(name);
  _services.factory->removeTextureAtlas(name);
  const auto found = _dictionaryNameTexture.find(name);
  // An unknown name, or a second removal, ends here, so the texture manager is asked to release an
  // atlas only once per registered name.
  if (found == _dictionaryNameTexture.end()) return;
  if (_services.textureManager) _services.textureManager->removeTextureAtlas(found->second);
  _dictionaryNameTexture.erase(found);
}

std::shared_ptr<platform::Armature> SkeletalAnimationManager::getMovie(const std::string& library,
                                                                       const std::string& armature) {
  auto built = _services.factory->buildArmature(armature, library, library);
  // Only a built armature joins the clock; a null result is passed straight to the caller.
  if (built) _clock.add(built);
  return built;
}

}  // namespace pelloria
