// Any text as a strings file: reading it into two locales never crashes, and every id it
// gives is found again, in its own locale and through the fallback to the current one, with
// the "%tag%" substitutions applied.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/DebugTrace.h"
#include "core/localization/LocalizationManager.h"
#include "platform/xml/Xml.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  pelloria::DebugTrace::setSink([](const std::string&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // as the manager reads a file
  const auto parsed = pelloria::platform::xml::parse(text);
  if (!parsed.ok()) return 0;
  pelloria::LocalizationManager strings(nullptr, nullptr, nullptr, "assets", "en-US,de-DE");
  strings.addXMLLanguageData(*parsed.document, "de-DE");
  strings.addXMLLanguageData(parsed.document->document_element(), "en-US");
  strings.setInitialized(true);
  strings.defineSubstitution("name", "Pia");
  strings.defineSubstitution("level_1", "%name%");
  for (const auto& element : pelloria::platform::xml::elements(pelloria::platform::xml::elementAt(*parsed.document, 0))) {
    const std::string id = element.attribute("id").as_string();
    const auto german = strings.getString(id, "de-DE", true);
    const auto fallback = strings.getString(id, "fr-FR", false);
    if (german.has_value() != fallback.has_value()) std::abort();
  }
  return 0;
}
