#pragma once

#include <map>
#include <memory>
#include <string>

namespace pugi {
class xml_node;
}

namespace pelloria {

namespace platform {
class DisplayObjectContainer;
}

class Control;

// Turns a layout document into named controls inside a display container.
class IGuiBuilder {
 public:
  static constexpr const char* NAME = "com.quorvia.core.ui::IGuiBuilder";
  using Controls = std::map<std::string, std::shared_ptr<Control>>;

  virtual ~IGuiBuilder() = default;

  // Builds the element into parent and returns the controls by name: the given map, filled,
  // or a new one. With no element the map comes back unchanged.
  virtual std::shared_ptr<Controls> buildUI(const pugi::xml_node& document,
                                            const std::shared_ptr<platform::DisplayObjectContainer>& parent,
                                            std::shared_ptr<Controls> controls = nullptr, double scale = 1) = 0;
};

}  // namespace pelloria
