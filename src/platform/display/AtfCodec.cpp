/*
 * Packs an RGBA image into a container and back. The file is a fixed header, a table with one
 * compressed length per band of rows, then the bands' zlib streams end to end. Offsets are not
 * stored: readHeader adds up the lengths and checks the whole layout, and decodeBand relies on the
 * Band entries it makes. Each band is a stream of its own, so it can be inflated without the
 * others; decode simply runs through them all.
 */
#include "platform/display/AtfCodec.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace pelloria::platform {

namespace {

constexpr char MAGIC[4] = {'P', 'A', 'T', 'F'};
constexpr std::uint8_t VERSION = 2;
constexpr std::uint8_t FORMAT_RGBA8888 = 0;

// Lowest byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01. getU32
// is the inverse.
void putU32(std::uint8_t* out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t getU32(const std::uint8_t* in) {
  return static_cast<std::uint32_t>(in[0]) | static_cast<std::uint32_t>(in[1]) << 8 |
         static_cast<std::uint32_t>(in[2]) << 16 | static_cast<std::uint32_t>(in[3]) << 24;
}

// Returns false in every case, so a caller can report and leave in one statement. A null error is
// allowed.
bool fail(std::string* error, const char* reason) {
  if (error) *error = std::string(".atf: ") + reason;
  return false;
}

// Widened before the multiplication, so the product is not cut to 32 bits where size_t is larger.
std::size_t rowBytes(std::uint32_t width) { return std::size_t{width} * 4; }

}  // namespace

std::vector<std::uint8_t> AtfCodec::encode(std::uint32_t width, std::uint32_t height,
                                           std::span<const std::uint8_t> rgba, std::uint32_t bandRows) {
  // An empty result is the only sign of failure, here and when zlib fails.
  if (width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE || rgba.size() != rowBytes(width) * height)
    return {};
  // Zero lets the encoder choose: as many rows as fit in BAND_BYTES, but at least one when a
  // single row is larger.
  if (bandRows == 0) bandRows = static_cast<std::uint32_t>(std::max<std::size_t>(1, BAND_BYTES / rowBytes(width)));
  bandRows = std::min(bandRows, height);
  // Rounded up, so the last band may be shorter: 10 rows in bands of 4 make 3 bands of 4, 4 and 2
  // rows.
  const std::uint32_t bandCount = (height + bandRows - 1) / bandRows;
  // Room for the table is taken now and filled band by band, as a length is known only after
  // compression.
  std::vector<std::uint8_t> out(HEADER_SIZE + std::size_t{bandCount} * 4);
  for (std::uint32_t band = 0; band < bandCount; ++band) {
    const std::uint32_t firstRow = band * bandRows, rows = std::min(bandRows, height - firstRow);
    const auto pixels = rgba.subspan(rowBytes(width) * firstRow, rowBytes(width) * rows);
    // Space for the worst case is added first, then cut back to what zlib really wrote, so the
    // next band starts right behind.
    uLongf packedSize = compressBound(static_cast<uLong>(pixels.size()));
    const std::size_t at = out.size();
    out.resize(at + packedSize);
    if (compress2(out.data() + at, &packedSize, pixels.data(), static_cast<uLong>(pixels.size()), Z_BEST_COMPRESSION) !=
        Z_OK)
      return {};
    out.resize(at + packedSize);
    putU32(&out[HEADER_SIZE + std::size_t{band} * 4], static_cast<std::uint32_t>(packedSize));
  }
  std::memcpy(out.data(), MAGIC, 4);
  out[4] = VERSION;
  out[5] = FORMAT_RGBA8888;
  out[6] = 1;  // mip count
  out[7] = 0;  // reserved
  putU32(&out[8], width);
  putU32(&out[12], height);
  // The value after clamping to the height; readHeader refuses a larger one.
  putU32(&out[16], bandRows);
  return out;
}

// The caller's header is assigned only at the end, so a refused file leaves it as it was.
bool AtfCodec::readHeader(std::span<const std::uint8_t> bytes, Header& header, std::string* error) {
  if (bytes.size() < HEADER_SIZE) return fail(error, "truncated header");
  if (std::memcmp(bytes.data(), MAGIC, 4) != 0) return fail(error, "not a PATF container");
  if (bytes[4] != VERSION) return fail(error, "unknown version");
  if (bytes[5] != FORMAT_RGBA8888) return fail(error, "unknown pixel format");
  if (bytes[6] != 1) return fail(error, "unsupported mip count");
  const std::uint32_t width = getU32(&bytes[8]), height = getU32(&bytes[12]), bandRows = getU32(&bytes[16]);
  if (width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE) return fail(error, "bad size");
  if (bandRows == 0 || bandRows > height) return fail(error, "bad band height");
  const std::uint32_t bandCount = (height + bandRows - 1) / bandRows;
  // The size check at the top keeps this subtraction from wrapping below zero.
  if (bytes.size() - HEADER_SIZE < std::size_t{bandCount} * 4) return fail(error, "truncated band table");
  std::vector<Band> bands(bandCount);
  // Summed in 64 bits, so that large 32-bit lengths cannot wrap round to a plausible offset.
  std::uint64_t offset = HEADER_SIZE + std::uint64_t{bandCount} * 4;
  for (std::uint32_t i = 0; i < bandCount; ++i) {
    Band& band = bands[i];
    band.firstRow = i * bandRows;
    band.rows = std::min(bandRows, height - band.firstRow);
    band.length = getU32(&bytes[HEADER_SIZE + std::size_t{i} * 4]);
    band.offset = static_cast<std::size_t>(offset);
    offset += band.length;
    // Refused before any pixel memory is taken for it.
    if (band.length * MAX_INFLATE_RATIO < std::uint64_t{width} * band.rows * 4)
      return fail(error, "stream too short for the size");
  }
  // Equality rules out both a stream running past the end and stray bytes after the last one.
  if (offset != bytes.size()) return fail(error, "stream lengths do not match the file");
  header = Header{width, height, bytes[5], bytes[6], std::move(bands)};
  return true;
}

bool AtfCodec::decodeBand(std::span<const std::uint8_t> bytes, std::uint32_t width, const Band& band,
                          std::span<std::uint8_t> rows, std::string* error) {
  const std::size_t expected = rowBytes(width) * band.rows;
  // The length is compared with what remains after the offset, because adding the two could
  // overflow.
  if (rows.size() != expected || band.offset > bytes.size() || band.length > bytes.size() - band.offset)
    return fail(error, "band outside the file or its rows");
  // Goes in as the room available and comes back as the bytes written, which the last check
  // compares.
  uLongf size = static_cast<uLongf>(expected);
  const int result = uncompress(rows.data(), &size, bytes.data() + band.offset, static_cast<uLong>(band.length));
  if (result != Z_OK) return fail(error, result == Z_BUF_ERROR ? "zlib stream incomplete or larger than the size" : "corrupt zlib stream");
  // A stream can end correctly and still hold too little.
  if (size != expected) return fail(error, "fewer pixels than the size");
  return true;
}

bool AtfCodec::decode(std::span<const std::uint8_t> bytes, Image& image, std::string* error) {
  Header header;
  if (!readHeader(bytes, header, error)) return false;
  std::vector<std::uint8_t> rgba(rowBytes(header.width) * header.height);
  // The bands follow each other without gaps, so together they fill the buffer exactly. The
  // caller's image is replaced only once all have decoded.
  for (const Band& band : header.bands)
    if (!decodeBand(bytes, header.width, band,
                    std::span(rgba).subspan(rowBytes(header.width) * band.firstRow, rowBytes(header.width) * band.rows),
                    error))
      return false;
  image = Image{header.width, header.height, std::move(rgba)};
  return true;
}

}  // namespace pelloria::platform
