#pragma once

#include <memory>

#include "core/animation/ISkeletalAnimationManager.h"

namespace pelloria::platform {
class IRuntime;
}

namespace pelloria {

// The game ships no animation library; the manager keeps the stage whose frames will drive
// the animation clock.
class SkeletalAnimationManager : public ISkeletalAnimationManager {
 public:
  explicit SkeletalAnimationManager(std::shared_ptr<platform::IRuntime> stage) : _stage(std::move(stage)) {}

  void initialize() override {}
  void destroy() override { _stage.reset(); }
  std::shared_ptr<IResource> createLibraryFromUrls(const std::string&, const std::string&, const std::string&,
                                                   const std::string&) override {
    return nullptr;
  }

 private:
  std::shared_ptr<platform::IRuntime> _stage;
};

}  // namespace pelloria
