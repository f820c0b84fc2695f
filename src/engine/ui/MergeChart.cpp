/*
 * Runs a small button that grows into the full merge chart. Button and chart lie on top of each
 * other at the same size in one layer, and the layer's position and scale carry the closed or open
 * state; alpha tweens swap the two pictures while a scrim darkens what is behind. open() disables
 * the button and close() enables it again once the layer has shrunk back. Animations go through
 * tween(), which allows one running tween per target.
 */
#include "engine/ui/MergeChart.h"

#include "core/assets/ITextureManager.h"
#include "core/sounds/ISoundManager.h"
#include "core/ui/WidgetParts.h"
#include "events/GameEvent.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/Pivot.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {
namespace {

constexpr double OPEN_TIME = 0.4;
constexpr double FADE_OUT_TIME = 0.2;
constexpr double BUTTON_FADE_IN_TIME = 0.1;
constexpr float SCRIM_SIZE = 3000;
constexpr float SCRIM_X = 240;
constexpr float SCRIM_Y = 381;
constexpr std::uint32_t SCRIM_TINT = 0x222222;
constexpr float BIG_CHART_SCALE = 1.3f;
constexpr float SMALL_CHART_BOTTOM = -80;  // the 1-to-2 chart ends this far above the centre
constexpr float BIG_CHART_TOP = -40;       // and the full chart starts here

}  // namespace

std::shared_ptr<MergeChart> MergeChart::create(const std::shared_ptr<ITextureManager>& textures,
                                               std::shared_ptr<ISoundManager> sounds, platform::TweenEngine& tweens) {
  std::shared_ptr<MergeChart> chart(new MergeChart(std::move(sounds), tweens));
  chart->build(textures);
  return chart;
}

MergeChart::MergeChart(std::shared_ptr<ISoundManager> sounds, platform::TweenEngine& tweens)
    : _sounds(std::move(sounds)), _tweens(tweens) {}

void MergeChart::build(const std::shared_ptr<ITextureManager>& textures) {
  _scrim = widget::centredImage(textures.get(), "whiteSquare32");
  _scrim->setColor(SCRIM_TINT);
  _scrim->setWidth(SCRIM_SIZE);
  _scrim->setHeight(SCRIM_SIZE);
  _scrim->setX(SCRIM_X);
  _scrim->setY(SCRIM_Y);
  _scrim->setTouchable(false);
  _scrim->setAlpha(0);
  addChild(_scrim);

  _chartLayer = platform::Sprite::create();
  addChild(_chartLayer);
  const auto buttonImage = textures ? textures->getTextureInAtlas("mergeChartButton") : nullptr;
  _chartButton = platform::Button::create(buttonImage);
  if (!_chartButton) return;  // no picture: nothing to show or press
  // Keeps the disabled look from changing the alpha, since open() disables the button at the
  // moment its own fade starts.
  _chartButton->setAlphaWhenDisabled(1);
  platform::centrePivot(*_chartButton);
  _chartButton->setScale(static_cast<float>(CLOSED_SCALE));
  // Measured before the button is stretched to the chart's size below, as these are the dimensions
  // close() returns to.
  _closedWidth = _chartButton->width();
  _closedHeight = _chartButton->height();
  _chartLayer->addChild(_chartButton);

  buildChartBig(*textures);
  _chartLayer->addChild(_chartBig);
  _chartButton->setWidth(_chartBig->width());
  _chartButton->setHeight(_chartBig->height());

  _chartLayer->setX(closedPosX);
  _chartLayer->setY(closedPosY);
  // Sizing the layer sets its scale, so the stretched button looks its closed size again. With a
  // chart 400 wide and a closed width of 80, scaleX becomes 0.2.
  _chartLayer->setWidth(static_cast<float>(_closedWidth));
  _chartLayer->setHeight(static_cast<float>(_closedHeight));

  _onTriggered = platform::makeListener([this](platform::Event&) { open(); }, weak_from_this());
  _chartButton->addEventListener(platform::Event::TRIGGERED, _onTriggered);
}

void MergeChart::buildChartBig(const ITextureManager& textures) {
  _chartBig = platform::Sprite::create();
  // The chart lies over the button even at alpha 0, so it must let touches through.
  _chartBig->setTouchable(false);
  const auto small = widget::centredImage(&textures, "mergeChart1to2s");
  small->setY(SMALL_CHART_BOTTOM - small->height() / 2);
  _chartBig->addChild(small);
  const auto big = widget::centredImage(&textures, "mergeChart");
  big->setScale(BIG_CHART_SCALE);
  // height() already includes the scale set above. A chart 300 high gets y -40 + 150 = 110 and
  // spans -40 to 260.
  big->setY(BIG_CHART_TOP + big->height() / 2);
  _chartBig->addChild(big);
  // The pivot goes to the middle of both charts together, so they end up centred on the button.
  const platform::Rectangle bounds = _chartBig->getBounds(_chartBig.get());
  _chartBig->setPivotX(bounds.x + bounds.width / 2);
  _chartBig->setPivotY(bounds.y + bounds.height / 2);
  _chartBig->setAlpha(0);
}

void MergeChart::open() {
  if (_isOpen || (_canOpen && !_canOpen())) return;
  playClick();
  _chartBig->setAlpha(1);
  _chartButton->setEnabled(false);
  tween(_scrim, OPEN_TIME, {.properties = {{"alpha", SCRIM_ALPHA}}});
  tween(_chartLayer, OPEN_TIME,
        {.properties = {{"x", openPosX}, {"y", openPosY}, {"scaleX", 1}, {"scaleY", 1}},
         .ease = platform::Easing::backOut});
  tween(_chartButton, OPEN_TIME, {.properties = {{"alpha", 0}}, .ease = platform::Easing::backOut});
  // Set before the event goes out, so a listener that calls open() again is turned away.
  _isOpen = true;
  dispatchEventWith(GameEvent::MERGE_CHART_OPENED);
}

void MergeChart::close() {
  if (!_chartButton) return;
  playClick();
  tween(_scrim, FADE_OUT_TIME, {.properties = {{"alpha", 0}}});
  tween(_chartBig, FADE_OUT_TIME, {.properties = {{"alpha", 0}}});
  tween(_chartButton, BUTTON_FADE_IN_TIME, {.properties = {{"alpha", 1}}});
  // The layer's scale at its closed size, whatever the opening had reached.
  const double openWidth = _chartLayer->width() / _chartLayer->scaleX();
  // Dividing by the current scale gives the full size: a layer 200 wide at scale 0.5 is 400 at
  // scale 1, so a closed width of 80 means a target scale of 0.2.
  const double openHeight = _chartLayer->height() / _chartLayer->scaleY();
  tween(_chartLayer, OPEN_TIME,
        {.properties = {{"x", closedPosX},
                        {"y", closedPosY},
                        {"scaleX", _closedWidth / openWidth},
                        {"scaleY", _closedHeight / openHeight}},
         .ease = platform::Easing::backOut,
         .onComplete = [this] { _chartButton->setEnabled(true); }});
  _isOpen = false;
}

// Replaces whatever runs on the target, so properties that should move together belong in one
// call. An open() during the closing also cancels the callback that would enable the button.
void MergeChart::tween(const std::shared_ptr<platform::DisplayObject>& target, double duration,
                       platform::TweenVars vars) {
  _tweens.killTweensOf(target.get());
  vars.owner = weak_from_this();
  _tweens.to(target, duration, std::move(vars));
}

void MergeChart::playClick() const {
  if (_sounds) _sounds->playSound("ButtonClick");
}

void MergeChart::destroy() {
  const auto keepAlive = sharedFromThis();
  if (_chartButton) _chartButton->removeEventListener(platform::Event::TRIGGERED, _onTriggered);
  // Tweens are looked up by raw pointer, so they are killed before the references go.
  for (const platform::DisplayObject* target :
       {static_cast<platform::DisplayObject*>(_chartLayer.get()), static_cast<platform::DisplayObject*>(_chartBig.get()),
        static_cast<platform::DisplayObject*>(_scrim.get()), static_cast<platform::DisplayObject*>(_chartButton.get())})
    if (target) _tweens.killTweensOf(target);
  _chartBig.reset();
  _chartButton.reset();
  _chartLayer.reset();
  _scrim.reset();
  removeFromParent(true);
}

}  // namespace pelloria
