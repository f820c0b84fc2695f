/*
 * Loads each listed sound as raw bytes, in list order.
 */
#include "support/ShippedSounds.h"

#include <fstream>
#include <iterator>

#include <pugixml.hpp>

namespace pelloria::test {

std::vector<std::vector<std::uint8_t>> shippedSoundFiles(const std::filesystem::path& applicationFolder) {
  pugi::xml_document list;
  list.load_file((applicationFolder / "assets/config/sounds.xml").c_str());
  std::vector<std::vector<std::uint8_t>> files;
  for (const auto& sound : list.document_element().children("sound")) {
    std::ifstream in(applicationFolder / sound.attribute("path").value(), std::ios::binary);
    // A file that cannot be opened yields an empty entry rather than none, so positions still
    // match the list, whose paths are relative to the application folder.
    files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

}  // namespace pelloria::test
