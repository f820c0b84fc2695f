#include "core/panels/PanelManager.h"

#include "platform/display/Sprite.h"

namespace pelloria {

PanelManager::PanelManager(const std::shared_ptr<IApplicationContext>& context) : _context(context) {
  for (auto& layer : _layers) layer = platform::Sprite::create();
}

void PanelManager::setDisplayContainer(const std::shared_ptr<platform::DisplayObjectContainer>& container, int width,
                                       int height) {
  _container = container;
  _width = width;
  _height = height;
  if (!_container) return;
  for (const auto& layer : _layers) _container->addChild(layer);
}

std::shared_ptr<platform::DisplayObjectContainer> PanelManager::layer(int number) const {
  if (number < BACKGROUND || number > TOP) return nullptr;
  return _layers[static_cast<std::size_t>(number - 1)];
}

}  // namespace pelloria
