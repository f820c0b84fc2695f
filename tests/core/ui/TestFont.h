#pragma once

#include <memory>
#include <string>

#include "core/ui/QorBitmapFont.h"
#include "platform/display/NullRenderBackend.h"
#include "platform/display/RenderContext.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/TexturePage.h"

namespace pelloria::testing {

// A font with round numbers, face "T", size 10, line height 10: a-z are 10 x 10 and advance 10;
// "!" is 1 x 10 and advances 1; "W" is 30 wide; "m" and the space advance 10 without a picture.
// Kerning: "b" after "a" moves 2 to the left.
inline std::string testFontXml(const std::string& info = R"(face="T" size="10")",
                               const std::string& common = R"(lineHeight="10" base="8")",
                               const std::string& extraChars = "") {
  std::string chars;
  auto add = [&](int code, int advance) {
    chars += "<char id=\"" + std::to_string(code) + "\" xoffset=\"0\" yoffset=\"0\" xadvance=\"" +
             std::to_string(advance) + "\"/>";
  };
  for (int code = 'a'; code <= 'z'; ++code) add(code, 10);
  add('!', 1);
  add('W', 30);
  add(' ', 10);
  return "<font><info " + info + "/><common " + common + "/><chars>" + chars + extraChars +
         "</chars><kernings><kerning first=\"97\" second=\"98\" amount=\"-2\"/>"
         "<kerning first=\"97\" second=\"8364\" amount=\"5\"/></kernings></font>";
}

struct TestAtlas {
  std::shared_ptr<platform::RenderContext> context =
      std::make_shared<platform::RenderContext>(std::make_unique<platform::NullRenderBackend>());
  std::shared_ptr<platform::TextureAtlas> atlas;

  TestAtlas() {
    atlas = std::make_shared<platform::TextureAtlas>(platform::TexturePage::fromColor(context, 512, 64));
    for (int code = 'a'; code <= 'z'; ++code)
      if (code != 'm') atlas->addRegion("T_" + std::to_string(code), {float((code - 'a') * 10), 0, 10, 10});
    atlas->addRegion("T_33", {300, 0, 1, 10});
    atlas->addRegion("T_87", {310, 0, 30, 10});
  }

  std::shared_ptr<QorBitmapFont> font(const std::string& xml = testFontXml()) {
    return std::make_shared<QorBitmapFont>(atlas, xml, "T.xml");
  }
};

}  // namespace pelloria::testing
