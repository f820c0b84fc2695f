#pragma once

#include "core/panels/Panel.h"

namespace pelloria {

// A panel of the popup layer with a background container of its own.
class PopupPanel : public Panel {
 public:
  explicit PopupPanel(const std::shared_ptr<IApplicationContext>& context);

  int layer() const override;

 protected:
  // Puts the background container at the bottom; it draws nothing, whatever the arguments.
  void drawBackground(float width, float height, float alpha = 0.2f);

  std::shared_ptr<platform::Sprite> _background;
};

}  // namespace pelloria
