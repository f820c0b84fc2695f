#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pelloria::platform {

// One face of a vector font file (FreeType), loaded once per run, laying out and drawing text
// into pixel buffers on the main thread.
class VectorFont {
 public:
  enum class Align { Start, Centre, End };
  struct Box {
    int width = 0;
    int height = 0;
    Align horizontal = Align::Centre;
    Align vertical = Align::Centre;
  };

  // The face of the file; null, reported once per file, when it cannot be read.
  static VectorFont* get(const std::string& file);

  ~VectorFont();
  VectorFont(const VectorFont&) = delete;
  VectorFont& operator=(const VectorFont&) = delete;

  // Draws the text in white, kerned and wrapped at spaces and line breaks, into rgba (straight
  // alpha, box.width x box.height). With autoScale the size shrinks by whole pixels, down to 4,
  // until the text fits the box. Returns the size drawn.
  float draw(std::string_view text, float size, bool autoScale, const Box& box, std::vector<std::uint8_t>& rgba);

 private:
  struct Line {
    std::u32string text;
    int width = 0;
  };
  struct Face;

  explicit VectorFont(std::unique_ptr<Face> face);
  void setSize(int pixels);
  int advance(char32_t previous, char32_t code);
  int measure(std::u32string_view text);
  std::vector<Line> wrap(const std::u32string& text, int width);
  void drawLine(const Line& line, int penX, int baseline, const Box& box, std::vector<std::uint8_t>& rgba);

  std::unique_ptr<Face> _face;
};

}  // namespace pelloria::platform
