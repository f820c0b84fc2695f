#pragma once

#include <optional>
#include <string>

namespace pugi {
class xml_node;
}

namespace pelloria {

// Texts by string id and locale, read at start-up from one strings file per supported locale,
// with "%tag%" substitution. Its events go on the bus's native channel under "localization_manager".
class ILocalizationManager {
 public:
  static constexpr const char* NAME = "com.quorvia.core.localization::ILocalizationManager";

  virtual ~ILocalizationManager() = default;
  virtual void init() = 0;
  virtual void addXMLLanguageData(const pugi::xml_node& document, const std::string& locale) = 0;
  // Throws std::logic_error "Localization module is not initialized" before the strings are
  // stored. No locale (or an empty one) means the current one; a text missing in the asked
  // locale falls back to the current one; none for an unknown id.
  virtual std::optional<std::string> getString(const std::string& id, const std::string& locale = {},
                                               bool substitute = false) const = 0;
  virtual void defineSubstitution(const std::string& tag, const std::string& value) = 0;
  virtual const std::string& currentLanguage() const = 0;
  virtual void setCurrentLanguage(const std::string& locale) = 0;
  virtual const std::string& replacementSeparator() const = 0;
  virtual void setReplacementSeparator(const std::string& separator) = 0;
  virtual bool initialized() const = 0;
  virtual void setInitialized(bool value) = 0;
  virtual void destroy() = 0;
};

}  // namespace pelloria
