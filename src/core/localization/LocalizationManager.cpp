/*
 * Loads one strings file per supported locale and answers lookups by string id and locale. The
 * constructor parses the locale list, init() queues the files in a batch, and onBatchEnded() has
 * storeAll() parse them and pass the documents to addXMLLanguageData(). The outcome goes out on
 * the event bus under MANAGER_TOPIC, so listeners should be registered before init(). getString()
 * throws until a load has succeeded or setInitialized(true) is called.
 */
#include "core/localization/LocalizationManager.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "core/Logger.h"
#include "core/assets/BatchResourceLoader.h"
#include "core/assets/FileInfo.h"
#include "core/assets/FileManager.h"
#include "core/assets/IFile.h"
#include "core/eventbus/IQorEventBus.h"
#include "platform/xml/Xml.h"

namespace pelloria {

namespace {

// Only the number of dashes is checked: "en-US" gives {"en", "US"}, while "en" and "en-US-x"
// throw.
std::pair<std::string, std::string> splitLocale(const std::string& locale) {
  const auto dash = locale.find('-');
  if (dash == std::string::npos || locale.find('-', dash + 1) != std::string::npos)
    throw std::invalid_argument(LocalizationManager::BAD_LOCALE);
  return {locale.substr(0, dash), locale.substr(dash + 1)};
}

std::string withoutWhiteSpace(std::string text) {
  std::erase_if(text, [](unsigned char c) { return std::isspace(c) != 0; });
  return text;
}

// The document's text: UTF-8, with or without a byte-order mark.
std::string withoutBom(std::string text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

}  // namespace

// _currentLocale copies _defaultLocale, which works because the header declares _defaultLocale
// first and members are initialised in that order.
LocalizationManager::LocalizationManager(std::shared_ptr<IQorEventBus> eventBus,
                                         std::shared_ptr<IResourceManager> resourceManager,
                                         std::shared_ptr<const FileSource> files, std::string baseLocation,
                                         const std::string& supportedLocales, std::string defaultLocale)
    : _baseLocation(std::move(baseLocation)),
      _defaultLocale(std::move(defaultLocale)),
      _currentLocale(_defaultLocale),
      _eventBus(std::move(eventBus)),
      _resourceManager(std::move(resourceManager)),
      _files(std::move(files)),
      _completeListener(platform::makeListener([this](platform::Event&) { onBatchEnded(false); })),
      _errorListener(platform::makeListener([this](platform::Event&) { onBatchEnded(true); })) {
  // "assets/" and "assets" name the same folder.
  if (!_baseLocation.empty() && _baseLocation.back() == '/') _baseLocation.pop_back();
  const std::string locales = withoutWhiteSpace(supportedLocales);
  // Cuts at the commas: "en-US, de-DE" has become "en-US,de-DE" and yields two locales. A trailing
  // comma yields an empty piece, for which addLocale() throws.
  for (std::size_t start = 0;;) {
    const auto comma = locales.find(',', start);
    addLocale(locales.substr(start, comma == std::string::npos ? std::string::npos : comma - start), false);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // Added last and only if missing, so the default's file joins the batch and a listed country of
  // the same language stays first.
  addLocale(_defaultLocale, true);
}

// The batch is shared and may outlive the manager; its listeners hold a plain this and would then
// call into a destroyed object.
LocalizationManager::~LocalizationManager() {
  if (!_batch) return;
  _batch->removeEventListener(platform::Event::COMPLETE, _completeListener);
  _batch->removeEventListener(platform::Event::ERROR, _errorListener);
}

// Groups countries under their language in order of arrival; the first country is what
// supportedLocale() falls back to. With unlessListed false a repeated locale is stored twice, and
// supportedLocales() drops the repeat.
void LocalizationManager::addLocale(const std::string& locale, bool unlessListed) {
  auto [language, country] = splitLocale(locale);
  auto found = std::find_if(_supportedLocales.begin(), _supportedLocales.end(),
                            [&language = language](const auto& entry) { return entry.first == language; });
  if (found == _supportedLocales.end()) {
    _supportedLocales.emplace_back(language, Countries{country});
    return;
  }
  if (unlessListed && std::find(found->second.begin(), found->second.end(), country) != found->second.end()) return;
  found->second.push_back(country);
}

// The order follows languages, then countries: "en-US,de-DE,en-GB" comes out as en-US, en-GB,
// de-DE.
std::vector<std::string> LocalizationManager::supportedLocales() const {
  std::vector<std::string> locales;
  for (const auto& [language, countries] : _supportedLocales)
    for (const auto& country : countries) {
      const std::string locale = language + "-" + country;
      if (std::find(locales.begin(), locales.end(), locale) == locales.end()) locales.push_back(locale);
    }
  return locales;
}

std::string LocalizationManager::filePath(const std::string& locale) const {
  return _baseLocation + "/data/locale/" + locale + "/strings.xml";
}

void LocalizationManager::init() {
  _batch = std::make_shared<BatchResourceLoader>(_resourceManager);
  _localeFiles.clear();
  for (const auto& locale : supportedLocales()) {
    auto file = FileManager::makeFile(FileInfo(filePath(locale), FileInfo::BINARY_TYPE), _files);
    _batch->add(file);
    _localeFiles.emplace_back(locale, std::move(file));
  }
  // Listeners go on before load(), so an ending reported during that call is not missed.
  _batch->addEventListener(platform::Event::COMPLETE, _completeListener);
  _batch->addEventListener(platform::Event::ERROR, _errorListener);
  _batch->load();
}

void LocalizationManager::onBatchEnded(bool failed) {
  _batch->removeEventListener(platform::Event::COMPLETE, _completeListener);
  _batch->removeEventListener(platform::Event::ERROR, _errorListener);
  if (failed) {
    Logger::log(NO_LOCALE_FILE, _batch->failedPath());
    return report(platform::Event::ERROR);
  }
  if (!storeAll()) return report(platform::Event::ERROR);
  // Set before COMPLETE is reported, so that a listener can call getString() at once.
  _initialized = true;
  for (const auto& locale : supportedLocales()) {
    int count = 0;
    for (const auto& [id, texts] : _strings) count += texts.contains(locale);
    Logger::log("--- Localization: strings of", locale, count);
  }
  report(platform::Event::COMPLETE);
}

// Every file parses, or nothing is stored.
bool LocalizationManager::storeAll() {
  // Two passes: a file that fails in the first leaves _strings untouched, and the parsed documents
  // stay alive here until the second has copied their texts.
  std::vector<std::pair<std::string, platform::xml::ParseResult>> parsed;
  for (const auto& [locale, file] : _localeFiles) {
    auto result = platform::xml::parse(withoutBom(file->content().text()));
    if (!result.ok()) {
      Logger::log("Malformed strings file", file->path(), result.error);
      return false;
    }
    parsed.emplace_back(locale, std::move(result));
  }
  for (const auto& [locale, result] : parsed) addXMLLanguageData(*result.document, locale);
  _localeFiles.clear();
  return true;
}

void LocalizationManager::report(const char* type) {
  if (_eventBus) _eventBus->dispatchEvent(std::make_shared<platform::Event>(type), MANAGER_TOPIC);
}

// Merges into what is stored: a known id gets its text for this locale replaced, while other
// locales keep theirs. A new locale joins the supported ones, and a malformed one throws before
// any text is stored.
void LocalizationManager::addXMLLanguageData(const pugi::xml_node& document, const std::string& locale) {
  addLocale(locale, true);
  // A whole document or its root element.
  const pugi::xml_node root = document.type() == pugi::node_document ? platform::xml::elementAt(document, 0) : document;
  for (const pugi::xml_node& element : platform::xml::elements(root))
    _strings[element.attribute("id").as_string()][locale] = platform::xml::text(element);
}

// An unknown id is logged and gives nothing. A missing or empty text is logged and sought again in
// the current locale: with "en-US" current, a text absent in "de-DE" is taken from "en-US". That
// second call asks for the current locale itself, so it cannot recurse further.
std::optional<std::string> LocalizationManager::getString(const std::string& id, const std::string& locale,
                                                          bool substitute) const {
  if (!_initialized) throw std::logic_error(NOT_INITIALIZED);
  const std::string asked = locale.empty() ? _currentLocale : locale;
  const auto texts = _strings.find(id);
  if (texts == _strings.end()) {
    Logger::log("localization", "Cannot find string id", id);
    return std::nullopt;
  }
  const auto text = texts->second.find(asked);
  if (text == texts->second.end() || text->second.empty()) {
    Logger::log("localization", "Cannot find data for language", asked, "with string id", id);
    if (asked == _currentLocale) return std::nullopt;
    return getString(id, _currentLocale, substitute);
  }
  return substitute ? _substitution.process(text->second) : text->second;
}

void LocalizationManager::defineSubstitution(const std::string& tag, const std::string& value) {
  _substitution.defineSubstitution(tag, value);
}

// With "en-US,en-GB" supported and "en-US" as default, "en-GB" maps to itself, "en-AU" to "en-US"
// as the first country listed, and "fr-FR" to the default. A malformed locale throws.
std::string LocalizationManager::supportedLocale(const std::string& locale) const {
  const auto [language, country] = splitLocale(locale);
  // A named capture: clang 14 cannot capture a structured binding.
  const auto found = std::find_if(_supportedLocales.begin(), _supportedLocales.end(),
                                  [&language = language](const auto& entry) { return entry.first == language; });
  if (found == _supportedLocales.end()) return _defaultLocale;
  const auto& countries = found->second;
  return language + "-" + (std::find(countries.begin(), countries.end(), country) != countries.end() ? country : countries.front());
}

void LocalizationManager::setCurrentLanguage(const std::string& locale) {
  const std::string mapped = supportedLocale(locale);
  if (mapped == _currentLocale) return;
  LanguageChange change{_currentLocale, mapped};
  // Changed before the event goes out, so listeners that ask currentLanguage() get the new locale;
  // change already holds a copy of the old one.
  _currentLocale = mapped;
  if (_eventBus)
    _eventBus->dispatchEvent(std::make_shared<platform::Event>(platform::Event::CHANGE, false, false, change),
                             MANAGER_TOPIC);
}

// The current locale and the initialized flag stay as they are.
void LocalizationManager::destroy() {
  _strings.clear();
  _supportedLocales.clear();
  _substitution.destroy();
}

}  // namespace pelloria
