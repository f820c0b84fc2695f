#pragma once

#include <memory>

namespace pelloria::platform {
class IRuntime;
}

namespace pelloria {

// The texture subfolder index and the texture scales. No module realizes it: the configurator
// answers for it.
class IScreenResolutionResolver {
 public:
  static constexpr const char* NAME = "com.quorvia.core.app::IScreenResolutionResolver";

  virtual ~IScreenResolutionResolver() = default;
  virtual void setStage(const std::shared_ptr<platform::IRuntime>& stage) = 0;
  virtual int getAssetsSubFolderIndexForTextures() const = 0;
  virtual double getTextureScaleX() const = 0;
  virtual double getTextureScaleY() const = 0;
};

}  // namespace pelloria
