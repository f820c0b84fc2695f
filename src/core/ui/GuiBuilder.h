#pragma once

#include "core/ui/IGuiBuilder.h"

namespace pelloria {

namespace platform {
class Texture;
}

class IApplicationContext;

// Builds "ui", "uiElement", "textField" and "uiButton" elements into controls; other elements
// are skipped with their children, and an element naming a texture no atlas holds is skipped
// with a log.
class GuiBuilder : public IGuiBuilder {
 public:
  explicit GuiBuilder(const std::shared_ptr<IApplicationContext>& context);

  std::shared_ptr<Controls> buildUI(const pugi::xml_node& document,
                                    const std::shared_ptr<platform::DisplayObjectContainer>& parent,
                                    std::shared_ptr<Controls> controls = nullptr, double scale = 1) override;

 private:
  void build(const pugi::xml_node& element, platform::DisplayObjectContainer& parent, Controls& controls,
             double scale);
  void buildChildren(const pugi::xml_node& element, platform::DisplayObjectContainer& parent, Controls& controls,
                     double scale);
  std::shared_ptr<Control> buildElement(const pugi::xml_node& element);
  std::shared_ptr<Control> buildTextField(const pugi::xml_node& element, double scale);
  std::shared_ptr<Control> buildButton(const pugi::xml_node& element, double scale);
  bool textureOf(const pugi::xml_node& element, const char* attribute, std::shared_ptr<platform::Texture>& out);

  std::weak_ptr<IApplicationContext> _context;
};

}  // namespace pelloria
