#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/localization/ILocalizationManager.h"
#include "core/localization/SubstitutionManager.h"
#include "platform/events/EventDispatcher.h"

namespace pelloria {

class BatchResourceLoader;
class FileSource;
class IFile;
class IQorEventBus;
class IResourceManager;

// Reads the strings file of every supported locale in one batch, all or nothing. The files lie
// at the base location + "/data/locale/" + locale + "/strings.xml", relative to the application's
// folder (no root path exists while the modules start).
class LocalizationManager : public ILocalizationManager {
 public:
  static constexpr const char* DEFAULT_LOCALE = "en-US";
  static constexpr const char* MANAGER_TOPIC = "localization_manager";
  static constexpr const char* NOT_INITIALIZED = "Localization module is not initialized";
  static constexpr const char* BAD_LOCALE = "Something wrong with locale formatting";
  static constexpr const char* NO_LOCALE_FILE = "Can't find locale file";

  // The record of "change": the previous and the new locale.
  struct LanguageChange {
    std::string oldLanguage;
    std::string newLanguage;
  };

  // Throws std::invalid_argument BAD_LOCALE for a malformed supported or default locale.
  LocalizationManager(std::shared_ptr<IQorEventBus> eventBus, std::shared_ptr<IResourceManager> resourceManager,
                      std::shared_ptr<const FileSource> files, std::string baseLocation, const std::string& supportedLocales,
                      std::string defaultLocale = DEFAULT_LOCALE);
  ~LocalizationManager() override;

  void init() override;
  void addXMLLanguageData(const pugi::xml_node& document, const std::string& locale) override;
  std::optional<std::string> getString(const std::string& id, const std::string& locale = {},
                                       bool substitute = false) const override;
  void defineSubstitution(const std::string& tag, const std::string& value) override;
  const std::string& currentLanguage() const override { return _currentLocale; }
  void setCurrentLanguage(const std::string& locale) override;
  const std::string& replacementSeparator() const override { return _substitution.replacementSeparator(); }
  void setReplacementSeparator(const std::string& separator) override { _substitution.setReplacementSeparator(separator); }
  bool initialized() const override { return _initialized; }
  void setInitialized(bool value) override { _initialized = value; }
  void destroy() override;

  const std::string& defaultLocale() const { return _defaultLocale; }
  const std::string& baseLocation() const { return _baseLocation; }
  // Every supported locale, in the order their files are read.
  std::vector<std::string> supportedLocales() const;
  std::string filePath(const std::string& locale) const;
  // The supported locale a locale maps onto.
  std::string supportedLocale(const std::string& locale) const;

 private:
  using Countries = std::vector<std::string>;

  void addLocale(const std::string& locale, bool unlessListed);
  void onBatchEnded(bool failed);
  bool storeAll();
  void report(const char* type);

  std::string _baseLocation;
  std::string _defaultLocale;
  std::string _currentLocale;
  std::vector<std::pair<std::string, Countries>> _supportedLocales;
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> _strings;
  SubstitutionManager _substitution;
  bool _initialized = false;
  std::shared_ptr<IQorEventBus> _eventBus;
  std::shared_ptr<IResourceManager> _resourceManager;
  std::shared_ptr<const FileSource> _files;
  std::shared_ptr<BatchResourceLoader> _batch;
  std::vector<std::pair<std::string, std::shared_ptr<IFile>>> _localeFiles;
  platform::Listener _completeListener;
  platform::Listener _errorListener;
};

}  // namespace pelloria
