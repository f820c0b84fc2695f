#include "core/localization/LocalizationManager.h"

namespace pelloria {

LocalizationManager::LocalizationManager(std::string baseLocation, std::string supportedLocales,
                                         std::string defaultLocale)
    : _baseLocation(std::move(baseLocation)),
      _supportedLocales(std::move(supportedLocales)),
      _defaultLocale(std::move(defaultLocale)) {
  // "assets/" and "assets" name the same folder.
  if (!_baseLocation.empty() && _baseLocation.back() == '/') _baseLocation.pop_back();
}

}  // namespace pelloria
