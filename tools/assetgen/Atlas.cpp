/*
 * Collects named pictures, packs them into one page and writes the texture with its XML
 * description. Pictures, rectangles and XML entries are matched by index throughout write(), so
 * their order must not change between steps. Packing or encoding failures throw before either file
 * is written.
 */
#include "assetgen/Atlas.h"

#include "assetgen/AtlasPacker.h"
#include "assetgen/WriteIfChanged.h"
#include "platform/display/AtfCodec.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace pelloria::assetgen {

namespace {
// Must be at least 1, because extrude() writes one pixel outside every region. The packer applies
// it on each side, so neighbours lie two pixels apart and their extruded borders do not overlap.
constexpr int kPadding = 1;
// A page the game could not load would fail only at run time.
constexpr int kMaxSide = static_cast<int>(platform::AtfCodec::MAX_SIDE);

std::string xmlEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Copies each region's border pixels one pixel outwards so filtering never reads a neighbour.
void extrude(std::vector<std::uint8_t>& rgba, int pageWidth, const PackRect& r) {
  auto pixel = [&](int x, int y) { return &rgba[(std::size_t(y) * pageWidth + x) * 4]; };
  auto copy = [&](int tx, int ty, int sx, int sy) {
    std::copy_n(pixel(sx, sy), 4, pixel(tx, ty));
  };
  for (int x = 0; x < r.width; ++x) {
    copy(r.x + x, r.y - 1, r.x + x, r.y);
    copy(r.x + x, r.y + r.height, r.x + x, r.y + r.height - 1);
  }
  // Runs one row past each end to fill the corners too. For a height of 4, y goes from -1 to 4 and
  // the source rows are 0, 0, 1, 2, 3, 3.
  for (int y = -1; y <= r.height; ++y) {
    const int sy = std::clamp(y, 0, r.height - 1);
    copy(r.x - 1, r.y + y, r.x, r.y + sy);
    copy(r.x + r.width, r.y + y, r.x + r.width - 1, r.y + sy);
  }
}
}  // namespace

void Atlas::add(Image image) {
  // The name is claimed before the picture is stored, so a duplicate throws and leaves the first
  // picture in place.
  if (!_names.insert(image.name()).second)
    throw std::runtime_error("region drawn twice: " + image.name());
  _images.push_back(std::move(image));
}

void Atlas::draw(const std::string& region, int width, int height, const DrawFunction& draw) {
  add(Image(region, width, height, draw));
}

// The pointer refers into the picture list, so a later add() or draw() may leave it dangling.
const Image* Atlas::find(const std::string& region) const {
  for (const auto& image : _images)
    if (image.name() == region) return &image;
  return nullptr;
}

Image Atlas::write(const std::string& dir) const {
  std::vector<PackRect> rects;
  for (const auto& image : _images) rects.push_back({image.width(), image.height()});
  AtlasPacker packer(kPadding);
  // Fills in x and y but keeps the rectangles in picture order.
  if (!packer.pack(rects, kMaxSide)) throw std::runtime_error("atlas too large: " + _name);

  Image page(_name, packer.pageWidth(), packer.pageHeight());
  cairo_t* cr = cairo_create(page.surface());
  for (std::size_t i = 0; i < _images.size(); ++i) {
    cairo_set_source_surface(cr, _images[i].surface(), rects[i].x, rects[i].y);
    cairo_paint(cr);
  }
  cairo_destroy(cr);

  // The borders are extruded in this copy only; the returned page keeps its plain gaps. The copy
  // must be taken after all pictures are painted.
  std::vector<std::uint8_t> rgba = page.straightRgba();
  for (const auto& r : rects) extrude(rgba, page.width(), r);
  const std::vector<std::uint8_t> atf = platform::AtfCodec::encode(page.width(), page.height(), rgba);
  if (atf.empty()) throw std::runtime_error("cannot encode " + _name);
  writeIfChanged(dir + "/" + _name + ".atf", atf);

  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<TextureAtlas imagePath=\"" << _name << ".atf\" width=\"" << page.width()
      << "\" height=\"" << page.height() << "\">\n";
  for (std::size_t i = 0; i < _images.size(); ++i) {
    // The rectangle is the picture itself, without padding or extruded border.
    xml << "  <SubTexture name=\"" << xmlEscape(_images[i].name()) << "\" x=\"" << rects[i].x
        << "\" y=\"" << rects[i].y << "\" width=\"" << rects[i].width << "\" height=\""
        << rects[i].height << "\"/>\n";
  }
  xml << "</TextureAtlas>\n";
  writeIfChanged(dir + "/" + _name + ".xml", xml.str());
  return page;
}

Image contactSheet(const Image& page) {
  return Image(page.name(), page.width(), page.height(), [&](cairo_t* cr) {
    constexpr int cell = 16;
    for (int y = 0; y < page.height(); y += cell)
      for (int x = 0; x < page.width(); x += cell) {
        // Alternates by square: 0, 0 gives 0.92 and 16, 0 gives 0.80. The page is painted on top,
        // so the board shows through where it is transparent.
        const double shade = ((x + y) / cell) % 2 ? 0.80 : 0.92;
        cairo_set_source_rgb(cr, shade, shade, shade);
        cairo_rectangle(cr, x, y, cell, cell);
        cairo_fill(cr);
      }
    cairo_set_source_surface(cr, page.surface(), 0, 0);
    cairo_paint(cr);
  });
}

}  // namespace pelloria::assetgen
