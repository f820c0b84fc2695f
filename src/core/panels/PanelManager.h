#pragma once

#include <array>
#include <memory>

#include "core/panels/IPanelManager.h"

namespace pelloria {

class IApplicationContext;

// The panel manager. For now it owns the six layers and takes its display container; the
// registry of panels, opening and closing come with the screen toolkit.
class PanelManager : public IPanelManager {
 public:
  static constexpr int BACKGROUND = 1;
  static constexpr int PANEL = 2;
  static constexpr int DIALOG = 3;
  static constexpr int POPUP = 4;
  static constexpr int POPUP_MESSAGE = 5;
  static constexpr int TOP = 6;

  explicit PanelManager(const std::shared_ptr<IApplicationContext>& context);

  void setDisplayContainer(const std::shared_ptr<platform::DisplayObjectContainer>& container, int width,
                           int height) override;

  // The layer container of that number, null for any other number.
  std::shared_ptr<platform::DisplayObjectContainer> layer(int number) const;
  int width() const { return _width; }
  int height() const { return _height; }

 private:
  // The context owns this manager through its module: held weakly.
  std::weak_ptr<IApplicationContext> _context;
  std::array<std::shared_ptr<platform::DisplayObjectContainer>, TOP> _layers;
  std::shared_ptr<platform::DisplayObjectContainer> _container;
  int _width = 0;
  int _height = 0;
};

}  // namespace pelloria
