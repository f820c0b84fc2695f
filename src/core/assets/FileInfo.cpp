/*
 * Works out a file's kind from its name. The constructor either accepts a given type or passes the
 * name to typeOf(), which cuts the query, takes the text from the last dot and looks it up in two
 * lists. Whatever is in neither list is binary.
 */
#include "core/assets/FileInfo.h"

#include <array>
#include <string_view>

namespace pelloria {

namespace {

// ".pmv" is our compiled-movie kind (docs/formats.md): read as an image file, it is only
// bytes to the decoder, which refuses it.
constexpr std::array<std::string_view, 6> IMAGE_EXTENSIONS = {".png", ".jpg", ".jpeg", ".jxr", ".gif", ".pmv"};
constexpr std::array<std::string_view, 5> STRING_EXTENSIONS = {".txt", ".pex", ".xml", ".json", ".fnt"};

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& list, std::string_view text) {
  for (const auto entry : list)
    if (entry == text) return true;
  return false;
}

std::string_view withoutQuery(std::string_view name) { return name.substr(0, name.find('?')); }

}  // namespace

FileInfo::FileInfo(std::string name, int type) : _name(std::move(name)), _url(_name) {
  if (type == IMAGE_TYPE || type == STRING_TYPE) {
    _type = type;
  } else if (type != UNDEFINED_TYPE) {
    _type = BINARY_TYPE;
  } else {
    _type = typeOf(_name);
    const std::string_view part = withoutQuery(_name);
    if (const auto dot = part.rfind('.'); dot != std::string_view::npos) _extension = std::string(part.substr(dot + 1));
  }
}

// "photo.png?v=2" becomes "photo.png", then ".png", giving type 1; "photo.PNG" matches nothing and
// gives 3. A name without a dot is compared whole, so "png" is binary too.
int FileInfo::typeOf(const std::string& name) {
  const std::string_view part = withoutQuery(name);
  const auto dot = part.rfind('.');
  const std::string_view extension = dot == std::string_view::npos ? part : part.substr(dot);
  if (listed(IMAGE_EXTENSIONS, extension)) return IMAGE_TYPE;
  if (listed(STRING_EXTENSIONS, extension)) return STRING_TYPE;
  return BINARY_TYPE;
}

}  // namespace pelloria
