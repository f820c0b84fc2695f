/*
 * Compares the file on disk with the new bytes and writes only on a difference. Both overloads end
 * in the string_view one.
 */
#include "assetgen/WriteIfChanged.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

namespace pelloria::assetgen {

namespace {
bool holds(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code error;
  // The size test spares reading a file that must differ. A missing file sets error and counts as
  // different, so it gets written.
  if (std::filesystem::file_size(path, error) != bytes.size() || error) return false;
  std::ifstream in(path, std::ios::binary);
  const std::string current{std::istreambuf_iterator<char>(in), {}};
  return in && current == bytes;
}
}  // namespace

void writeIfChanged(const std::filesystem::path& path, std::string_view bytes) {
  if (holds(path, bytes)) return;
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void writeIfChanged(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  // Views the same memory as chars, without a copy.
  writeIfChanged(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace pelloria::assetgen
