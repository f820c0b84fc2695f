#pragma once

namespace pelloria {

// Texts by string id and locale, read at start-up from one strings file per supported locale.
class ILocalizationManager {
 public:
  static constexpr const char* NAME = "com.quorvia.core.localization::ILocalizationManager";

  virtual ~ILocalizationManager() = default;
  virtual void init() = 0;
  virtual void destroy() = 0;
};

}  // namespace pelloria
