/*
 * Times laying out bitmap text in two ways: the font's own wrapping of a long paragraph, and a
 * text field redrawn after its text changes. Both use one font, built from the atlas and font
 * files on first use and then shared, so loading stays out of the timed loops.
 */
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "core/ui/QorBitmapFont.h"
#include "core/ui/QorTextField.h"
#include "platform/display/NullRenderBackend.h"
#include "platform/display/RenderContext.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/TexturePage.h"

namespace pelloria {
namespace {

// Reads the file as raw bytes, which the binary atlas needs; a file that cannot be opened gives an
// empty string.
std::string read(const std::string& relative) {
  std::ifstream in(std::string(PELLORIA_BINARY_DIR) + "/" + relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The narrator's face over the generated game atlas, as the game builds it.
std::shared_ptr<QorBitmapFont> shadowFont() {
  static const auto font = [] {
    const auto context = std::make_shared<platform::RenderContext>(std::make_unique<platform::NullRenderBackend>());
    const std::string atf = read("assets/textures/1x/gameatlas.atf");
    const auto texture = platform::TexturePage::fromAtf(context, std::vector<std::uint8_t>(atf.begin(), atf.end()));
    const auto atlas = platform::TextureAtlas::fromXml(texture, read("assets/textures/1x/gameatlas.xml"));
    const std::string file = "assets/config/fonts/BPReplay-WithShadow.xml";
    return std::make_shared<QorBitmapFont>(atlas, read(file), file);
  }();
  return font;
}

// Repeats the 84-character phrase until it is long enough, then cuts it: for 500, six copies make
// 504 and the last four characters go.
std::string paragraph(std::size_t length) {
  const std::string words = "Drag a tile and it swaps with the smaller ones in its way. Two of one colour merge! ";
  std::string text;
  while (text.size() < length) text += words;
  return text.substr(0, length);
}

// A 500-character paragraph wrapped into the narrator's 360 x 400 box at size 28.
void BM_WrappedLayout(benchmark::State& state) {
  const auto font = shadowFont();
  const std::string text = paragraph(500);
  font->arrangeChars(360, 4000, text, 28, "center", "center", false, true);  // warm the buffers
  std::size_t glyphs = 0;
  {
    // Lives in its own block so that its destructor reports right after the loop, before the
    // counter below is added.
    const platform::AllocationCount count(state);
    for (auto _ : state) glyphs = font->arrangeChars(360, 4000, text, 28, "center", "center", false, true).size();
  }
  state.counters["glyphs"] = static_cast<double>(glyphs);
}
BENCHMARK(BM_WrappedLayout);

// A HUD-sized text of 30 glyphs changed and laid out again into fresh glyph images.
void BM_TextFieldRedraw(benchmark::State& state) {
  // The field names its font by string, so the font is registered under that name before the field
  // is created.
  QorTextField::registerBitmapFont(shadowFont());
  const auto field = QorTextField::create(460, 62, "", "BPReplay-WithShadow", 20);
  const std::string texts[2] = {"Moves 12 Score 1,234 Goal 5000", "Moves 11 Score 1,254 Goal 5000"};
  int turn = 0;
  for (auto _ : state) {
    // The index flips between 1 and 0, so each pass sets a text different from the last, both 30
    // characters long.
    field->setText(texts[turn ^= 1]);
    field->redraw();
  }
  QorTextField::unregisterBitmapFont("BPReplay-WithShadow");
}
BENCHMARK(BM_TextFieldRedraw);

}  // namespace
}  // namespace pelloria
