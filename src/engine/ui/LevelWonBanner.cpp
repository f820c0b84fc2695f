/*
 * Plays the win banner as a chain of two tweens on the banner sprite itself. appear() resets
 * position and rotation and starts the rise; when that completes, leave() picks a random tilt and
 * starts the delayed exit. The exit ends at alpha 0 without removing the sprite, so appear() can
 * run again, and destroy() is what takes it out of its parent.
 */
#include "engine/ui/LevelWonBanner.h"

#include "constants/FontTypes.h"
#include "constants/ScreenProperties.h"
#include "core/assets/ITextureManager.h"
#include "core/common/RandomSource.h"
#include "core/ui/QorTextField.h"
#include "engine/model/GridGeometry.h"
#include "platform/display/Image.h"
#include "platform/display/Pivot.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {
namespace {

constexpr float WIDTH = ScreenProperties::ORIGINAL_DIMENSIONS.x;  // the design width
constexpr float HEIGHT = 160;
constexpr float START_ROTATION = 0.2f;
constexpr double MIN_TILT = 0.2;
constexpr double TILT_RANGE = 0.5;

std::shared_ptr<QorTextField> makeText(std::string text, const char* font, double size, const char* vAlign, float y) {
  auto field = QorTextField::create(WIDTH, HEIGHT, std::move(text), font, size, 0xFFFFFF);
  field->setVAlign(vAlign);
  platform::centrePivot(*field, WIDTH, HEIGHT);
  // With the pivot in the middle, y counts from the banner's centre: a title at 20 that is aligned
  // to the top starts at 20 - 80 = -60.
  field->setY(y);
  field->setTouchable(false);
  return field;
}

}  // namespace

std::shared_ptr<LevelWonBanner> LevelWonBanner::create(const std::shared_ptr<ITextureManager>& textures,
                                                       platform::TweenEngine& tweens, RandomSource& random) {
  std::shared_ptr<LevelWonBanner> banner(new LevelWonBanner(tweens, random));
  banner->build(textures);
  return banner;
}

// The rise's callback holds a plain this, so no tween may outlast the object.
LevelWonBanner::~LevelWonBanner() { _tweens.killTweensOf(this); }

void LevelWonBanner::build(const std::shared_ptr<ITextureManager>& textures) {
  setTouchable(false);
  _panel = platform::Image::create(textures ? textures->getTextureInAtlas("widePopupBack") : nullptr);
  platform::centrePivot(*_panel);
  _panel->setWidth(WIDTH);
  _panel->setHeight(HEIGHT);
  _panel->setX(3);
  _panel->setY(4);
  addChild(_panel);
  _title = makeText("Level Complete!", FontTypes::GOLD, 48, "top", 20);
  addChild(_title);
  _subtitle = makeText("Time to Party!", FontTypes::WITH_SHADOW, 38, "center", 26);
  _subtitle->setSkewX(0.2f);
  addChild(_subtitle);
}

void LevelWonBanner::appear(const GridGeometry& grid) {
  const double gy = grid.gridY();
  const double gh = grid.gridHeight();
  // Stops an earlier rise or exit, which would otherwise call leave() or fade the banner during
  // the new run.
  _tweens.killTweensOf(this);
  setVisible(true);
  setX(240);
  // With gridY 100 and gridHeight 400 the banner starts at 420 and rises to 300.
  setY(static_cast<float>(gy + 0.8 * gh));
  setRotation(START_ROTATION);
  _tweens.to(sharedFromThis(), RISE_TIME,
             {.properties = {{"rotation", 0}, {"y", gy + 0.5 * gh}, {"alpha", 1}},
              .ease = platform::Easing::backOut,
              .owner = weak_from_this(),
              .onComplete = [this] { leave(); }});
}

void LevelWonBanner::leave() {
  const double side = _random.next() < 0.5 ? 1 : -1;
  // The tilt takes a second draw: after 0.6 gave side -1, a 0.4 gives (0.4 * 0.5 + 0.2) * -1 =
  // -0.4.
  const double tilt = (_random.next() * TILT_RANGE + MIN_TILT) * side;
  _tweens.to(sharedFromThis(), LEAVE_TIME,
             {.properties = {{"rotation", tilt}, {"y", 0}, {"alpha", 0}},
              .delay = HOLD_TIME,
              .ease = platform::Easing::backIn,
              .owner = weak_from_this()});
}

void LevelWonBanner::destroy() {
  _tweens.killTweensOf(this);
  const auto keepAlive = sharedFromThis();
  removeFromParent(true);
}

}  // namespace pelloria
