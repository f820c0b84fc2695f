/*
 * Shows an error message that the opener passes in the panel data, under a fixed header and above
 * a centred back. The report is unpacked once, at the start of building; its reason names the page
 * view and its message fills the text box.
 */
#include "panels/ErrorPopup.h"

#include "constants/FontTypes.h"
#include "core/CommonManagers.h"
#include "core/analytic/IAnalyticManager.h"
#include "core/assets/ITextureManager.h"
#include "core/panels/PanelData.h"
#include "core/ui/QorTextField.h"
#include "core/ui/WidgetParts.h"
#include "events/GameFlowEvent.h"
#include "platform/display/Button.h"
#include "platform/display/Sprite.h"

namespace pelloria {

namespace {

constexpr float BACK_WIDTH = 400;
constexpr float BACK_HEIGHT = 300;

// What the opener sent; an opening without a report shows an empty text under no page name.
GameFlowEvent::ErrorReport reportIn(const std::any& data) {
  // The report sits two layers deep, in an any inside the PanelData that is itself in an any. The
  // pointer form of any_cast gives null on a type mismatch instead of throwing, so either layer
  // may be missing.
  const auto* panelData = std::any_cast<PanelData>(&data);
  const auto* report = panelData ? std::any_cast<GameFlowEvent::ErrorReport>(&panelData->data) : nullptr;
  return report ? *report : GameFlowEvent::ErrorReport{};
}

}  // namespace

void ErrorPopup::buildElements() {
  BasePopup::buildElements();
  const auto report = reportIn(data());
  if (!report.reason.empty()) _gameContext->analyticsManager()->pageView(report.reason);
  makeBack(_gameContext->textureManager()->getTextureInAtlas("genericPopupBack"), BACK_WIDTH, BACK_HEIGHT);
  // The back is centred on the origin, so its upper edge is at -150; the header fills -132 to -82.
  const float top = -BACK_HEIGHT / 2;
  _header = widget::label(BACK_WIDTH, 50, HEADER, FontTypes::GOLD, 30, "center", "top");
  _header->setX(-BACK_WIDTH / 2);
  _header->setY(top + 18);
  _popupContainer->addChild(_header);
  const float messageWidth = 0.9f * BACK_WIDTH;
  // The box is 360 wide and 200 high: it starts at -80, just under the header, and ends at 120, 30
  // above the lower edge.
  _message = widget::label(messageWidth, BACK_HEIGHT - 100, report.message, FontTypes::WITH_SHADOW_SMALL, 20);
  _message->setX(-messageWidth / 2);
  _message->setY(top + 70);
  _popupContainer->addChild(_message);
  makeCloseButton();
  if (_closeButton) _closeButton->setScale(0.4f);
  resizeStageHandler();
}

}  // namespace pelloria
