#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

// Reading the game's XML data files. Text follows the script runtime's reader: comments and
// processing instructions are skipped, white-space-only text is dropped, and each text node
// loses its leading and trailing white space. Numbers follow platform/xml/Number.h.
namespace pelloria::platform::xml {

struct ParseResult {
  std::optional<pugi::xml_document> document;
  std::string error;  // "<reason> at line L, column C" when document is empty
  bool ok() const { return document.has_value(); }
};

ParseResult parse(std::string_view text);

// The element's text: its text and CDATA children, each trimmed, joined; "" when it has none.
std::string text(const pugi::xml_node& element);

// The element children in document order, whatever their names; position lookups use these.
std::vector<pugi::xml_node> elements(const pugi::xml_node& parent);
pugi::xml_node elementAt(const pugi::xml_node& parent, std::size_t position);  // empty when out of range

// A child element or attribute by name; nothing when absent, "" when present but empty.
std::optional<std::string> childText(const pugi::xml_node& parent, const char* name);
std::optional<std::string> attributeText(const pugi::xml_node& element, const char* name);

std::optional<std::int32_t> childInt(const pugi::xml_node& parent, const char* name);
std::optional<double> childNumber(const pugi::xml_node& parent, const char* name);
std::optional<std::int32_t> attributeInt(const pugi::xml_node& element, const char* name);
std::optional<double> attributeNumber(const pugi::xml_node& element, const char* name);

// A grid picture as the level file draws it: TAB and CR deleted, split at LF, top row first.
// At most maxLines lines are read; the rest of the text is not.
std::vector<std::string> gridLines(std::string_view text, std::size_t maxLines = SIZE_MAX);

}  // namespace pelloria::platform::xml
