/*
 * Puts a panel on the manager's popup layer and creates its background sprite up front, ready for
 * drawBackground to add.
 */
#include "core/panels/PopupPanel.h"

#include "core/panels/PanelManager.h"

namespace pelloria {

PopupPanel::PopupPanel(const std::shared_ptr<IApplicationContext>& context)
    : Panel(context), _background(platform::Sprite::create()) {}

int PopupPanel::layer() const { return PanelManager::POPUP; }

void PopupPanel::drawBackground(float, float, float) { addChildAt(_background, 0); }

}  // namespace pelloria
