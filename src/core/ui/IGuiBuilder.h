#pragma once

namespace pelloria {

// Turns a layout document into named controls inside a display container.
class IGuiBuilder {
 public:
  static constexpr const char* NAME = "com.quorvia.core.ui::IGuiBuilder";

  virtual ~IGuiBuilder() = default;
};

}  // namespace pelloria
