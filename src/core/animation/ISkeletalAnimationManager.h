#pragma once

#include <memory>
#include <string>

namespace pelloria {

class IResource;

// Loads skeletal-animation libraries and builds animated figures from them.
class ISkeletalAnimationManager {
 public:
  static constexpr const char* NAME = "com.quorvia.core.animation::ISkeletalAnimationManager";

  virtual ~ISkeletalAnimationManager() = default;
  virtual void initialize() = 0;
  virtual void destroy() = 0;
  // A resource that loads the library's atlas and skeleton and registers them under the name.
  virtual std::shared_ptr<IResource> createLibraryFromUrls(const std::string& name, const std::string& imagePath,
                                                           const std::string& descriptionPath,
                                                           const std::string& skeletonPath) = 0;
};

}  // namespace pelloria
