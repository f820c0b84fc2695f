#pragma once

#include <string>

#include "core/localization/ILocalizationManager.h"

namespace pelloria {

// No screen of the game looks strings up; until the strings files are read the manager keeps
// where they lie and which locales it serves.
class LocalizationManager : public ILocalizationManager {
 public:
  static constexpr const char* DEFAULT_LOCALE = "en-US";

  LocalizationManager(std::string baseLocation, std::string supportedLocales,
                      std::string defaultLocale = DEFAULT_LOCALE);

  void init() override {}
  void destroy() override {}
  const std::string& baseLocation() const { return _baseLocation; }
  const std::string& supportedLocales() const { return _supportedLocales; }
  const std::string& defaultLocale() const { return _defaultLocale; }

 private:
  std::string _baseLocation;
  std::string _supportedLocales;
  std::string _defaultLocale;
};

}  // namespace pelloria
