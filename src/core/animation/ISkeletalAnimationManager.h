#pragma once

namespace pelloria {

// Loads skeletal-animation libraries and builds animated figures from them.
class ISkeletalAnimationManager {
 public:
  static constexpr const char* NAME = "com.quorvia.core.animation::ISkeletalAnimationManager";

  virtual ~ISkeletalAnimationManager() = default;
  virtual void initialize() = 0;
  virtual void destroy() = 0;
};

}  // namespace pelloria
