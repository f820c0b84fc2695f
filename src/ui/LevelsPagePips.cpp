/*
 * Lays out one pip per page and turns a touch on a pip into an event that carries its index. The
 * touch itself lights nothing: the pips change only in setCurrentPage, which the listener has to
 * call back, and which is also needed once after initialize to light the first one.
 */
#include "ui/LevelsPagePips.h"

#include "core/ui/WidgetParts.h"
#include "platform/display/TouchEvent.h"
#include "ui/LevelsPagePip.h"

namespace pelloria {

void LevelsPagePips::initialize(const std::shared_ptr<ITextureManager>& textures, int pageCount, int currentPage,
                                bool lastIsHat) {
  _currentPage = currentPage;
  for (int k = 0; k < pageCount; ++k) {
    auto pip = LevelsPagePip::create();
    pip->initialize(textures, k, lastIsHat && k == pageCount - 1);
    // Three pages give -38, 0 and 38, two give -19 and 19.
    pip->setX((k - pageCount / 2.0f + 0.5f) * PIPS_SPACING_X);
    addChild(pip);
    _pips.push_back(pip);
  }
  _onTouch = platform::makeListener([this](platform::Event& event) { onTouch(event); }, weak_from_this());
  addEventListener(platform::TouchEvent::TOUCH, _onTouch);
}

void LevelsPagePips::setCurrentPage(int page) {
  _currentPage = page;
  for (const auto& pip : _pips) pip->updateImage(pip->index() == page);
}

// On touch-down, not on release.
void LevelsPagePips::onTouch(platform::Event& event) {
  for (const auto& pip : _pips) {
    if (!widget::touchBeganOn(event, pip.get())) continue;
    dispatchEventWith(PIP_ACTIVATE_EVENT_TYPE, false, Activation{pip->index()});
    // Leaving at once also keeps the loop from going on over _pips after a listener has disposed
    // of the row.
    return;
  }
}

void LevelsPagePips::dispose() {
  removeEventListener(platform::TouchEvent::TOUCH, _onTouch);
  _pips.clear();
  Sprite::dispose();
}

}  // namespace pelloria
