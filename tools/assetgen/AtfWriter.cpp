/*
 * Compresses the pixels and puts them behind a 20-byte header, throwing before anything is written
 * if zlib fails.
 */
#include "assetgen/AtfWriter.h"

#include "assetgen/WriteIfChanged.h"

#include <zlib.h>

#include <stdexcept>

namespace pelloria::assetgen {

namespace {
// Lowest byte first, whatever the host's order: 480 is stored as E0 01 00 00.
void putUint32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
}  // namespace

void writeAtf(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  // Goes in as the buffer's capacity and comes back as the compressed length, so only that many
  // bytes are stored.
  uLongf packedSize = compressBound(rgba.size());
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, rgba.data(), rgba.size(), 9) != Z_OK)
    throw std::runtime_error("cannot compress " + path);
  std::vector<std::uint8_t> file = {'P', 'A', 'T', 'F', 1, 0, 1, 0};
  putUint32(file, std::uint32_t(width));
  putUint32(file, std::uint32_t(height));
  putUint32(file, std::uint32_t(packedSize));
  file.insert(file.end(), packed.begin(), packed.begin() + packedSize);
  writeIfChanged(path, file);
}

}  // namespace pelloria::assetgen
