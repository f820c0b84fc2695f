/*
 * Parses XML text into a pugixml document and reads texts, attributes and grid pictures out of it.
 * The lookups by name yield a string or nothing, and the number readers pass that through
 * converted() to the functions of Number.h, so a missing value stays apart from 0. The nodes
 * handed back are handles into the parsed document, which must outlive them.
 */
#include "platform/xml/Xml.h"

#include <algorithm>
#include <iterator>

#include "platform/xml/Number.h"

namespace pelloria::platform::xml {
namespace {

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trimmed(std::string_view text) {
  auto first = std::find_if_not(text.begin(), text.end(), isXmlSpace);
  // For blank text the forward search ends at the end and the backward one at the beginning, so
  // the test below returns an empty view instead of a reversed range.
  auto last = std::find_if_not(text.rbegin(), text.rend(), isXmlSpace).base();
  return first < last ? std::string_view(first, last) : std::string_view();
}

std::string positionText(std::string_view text, std::ptrdiff_t offset) {
  auto end = text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text.size()));
  auto line = 1 + std::count(text.begin(), end, '\n');
  auto lineStart = std::find(std::make_reverse_iterator(end), text.rend(), '\n').base();
  return "line " + std::to_string(line) + ", column " + std::to_string(end - lineStart + 1);
}

template <typename T>
std::optional<T> converted(const std::optional<std::string>& text, T (*convert)(std::string_view)) {
  // Only a missing text stays empty: a blank one converts to 0, and one that is no number to NaN,
  // or to 0 as an integer.
  if (!text) return std::nullopt;
  return convert(*text);
}

}  // namespace

ParseResult parse(std::string_view text) {
  ParseResult result;
  result.document.emplace();
  pugi::xml_parse_result parsed = result.document->load_buffer(text.data(), text.size(), pugi::parse_default);
  if (!parsed) {
    result.error = std::string(parsed.description()) + " at " + positionText(text, parsed.offset);
    result.document.reset();
  }
  return result;
}

std::string text(const pugi::xml_node& element) {
  std::string joined;
  for (pugi::xml_node child : element.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      // Trimming each node also drops spaces between them: "a " and " b" on either side of a
      // comment join to "ab".
      joined += trimmed(child.value());
    }
  }
  return joined;
}

std::vector<pugi::xml_node> elements(const pugi::xml_node& parent) {
  std::vector<pugi::xml_node> found;
  for (pugi::xml_node child : parent.children()) {
    if (child.type() == pugi::node_element) found.push_back(child);
  }
  return found;
}

pugi::xml_node elementAt(const pugi::xml_node& parent, std::size_t position) {
  for (pugi::xml_node child : parent.children()) {
    if (child.type() != pugi::node_element) continue;
    if (position == 0) return child;
    --position;
  }
  return {};
}

std::optional<std::string> childText(const pugi::xml_node& parent, const char* name) {
  pugi::xml_node child = parent.child(name);
  if (!child) return std::nullopt;
  return text(child);
}

std::optional<std::string> attributeText(const pugi::xml_node& element, const char* name) {
  pugi::xml_attribute attribute = element.attribute(name);
  if (!attribute) return std::nullopt;
  return std::string(attribute.value());
}

std::optional<std::int32_t> childInt(const pugi::xml_node& parent, const char* name) {
  return converted(childText(parent, name), number::int32FromText);
}

std::optional<double> childNumber(const pugi::xml_node& parent, const char* name) {
  return converted(childText(parent, name), number::fromText);
}

std::optional<std::int32_t> attributeInt(const pugi::xml_node& element, const char* name) {
  return converted(attributeText(element, name), number::int32FromText);
}

std::optional<double> attributeNumber(const pugi::xml_node& element, const char* name) {
  return converted(attributeText(element, name), number::fromText);
}

std::vector<std::string> gridLines(std::string_view text, std::size_t maxLines) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; lines.size() < maxLines;) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string& line = lines.emplace_back();
    std::copy_if(text.begin() + start, text.begin() + end, std::back_inserter(line),
                 [](char c) { return c != '\t' && c != '\r'; });
    // Reaching the end of the text closes the last line, so "ab\n" gives "ab" and "", and an empty
    // text gives one empty line.
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace pelloria::platform::xml
