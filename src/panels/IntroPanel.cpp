/*
 * Builds the title screen and keeps it alive until the player moves on. loadAssets() fetches the
 * services, builds and lays out the elements, and then tells the music manager that the panel is
 * open. From there updateLogic() pulses the play button, a press on it sends the event that closes
 * the screen, and a touch ending near the upper edge rolls a new tagline. destroy() takes off the
 * two listeners that drive this.
 */
#include "panels/IntroPanel.h"

#include <array>
#include <cmath>

#include "constants/AnalyticsTags.h"
#include "constants/FontTypes.h"
#include "constants/ScreenProperties.h"
#include "core/CommonManagers.h"
#include "core/analytic/IAnalyticManager.h"
#include "core/app/Application.h"
#include "core/assets/ITextureManager.h"
#include "core/common/RandomSource.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/sounds/ISoundManager.h"
#include "core/ui/QorTextField.h"
#include "data/MusicManager.h"
#include "events/GameFlowEvent.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/Pivot.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"

namespace pelloria {

namespace {

constexpr double DESIGN_WIDTH = ScreenProperties::ORIGINAL_DIMENSIONS.x;
constexpr double DESIGN_HEIGHT = ScreenProperties::ORIGINAL_DIMENSIONS.y;

constexpr double TAGLINE_HEIGHT = 34;  // one line of the face at 24, short of two at any smaller size
constexpr const char* OPENING = "Now with ";
// Texts, not numbers, since they are only joined into the tagline and one of them is a word.
constexpr std::array AMOUNTS = {"-12", "0", "0.5", "3", "7", "12", "25", "42", "64", "99", "101", "250", "1000", "zillion"};
constexpr std::array COMPARATIVES = {"fewer ", "extra ", "more "};  // drawn at 0.2, 0.3 and 0.5
constexpr std::array NOUNS = {
    "wobbly tiles",  "happy merges",   "tiny mamas",     "shiny glass",   "grumpy blockers",
    "gooey toxins",  "surprise swaps", "locked buddies", "bouncy moves",  "squishy faces",
    "sleepy eyes",   "big grins",      "colour",         "giggles",       "party hats",
    "confetti",      "sparkles",       "drama",          "suspense",      "cuddles",
};

// Maps a draw from 0 up to 1 to an entry, each with an equal share: of the 14 amounts, 0.5 gives
// index 7, "42". The minimum catches a draw of exactly 1, which would give 14, one past the end.
// The list must not be empty, or size() - 1 wraps round.
template <class List>
const char* pick(const List& list, double draw) {
  return list[std::min(list.size() - 1, static_cast<std::size_t>(draw * list.size()))];
}

}  // namespace

std::string IntroPanel::makeTagline() {
  // The three draws stand in statements of their own because C++ leaves the order of calls within
  // one sum open; this way the same random numbers give the same tagline.
  RandomSource& random = RandomSource::standard();
  const char* amount = pick(AMOUNTS, random.next());
  const double comparative = random.next();
  const char* noun = pick(NOUNS, random.next());
  // Draws of 0.5, 0.1 and 0.99 give "Now with 42% fewer cuddles!". A comparative of exactly 0.2
  // already counts as "extra ".
  return std::string(OPENING) + amount + "% " + COMPARATIVES[comparative < 0.2 ? 0 : comparative < 0.5 ? 1 : 2] + noun +
         "!";
}

void IntroPanel::loadAssets() {
  BaseGamePanel::loadAssets();
  // Without a game context nothing is built, the case in which destroy() finds no play button.
  if (!_gameContext) return;
  // The services have to be in place before buildElements(), whose steps take their pictures from
  // _textureManager.
  _eventBus = _gameContext->eventBus();
  _soundManager = _gameContext->soundManager();
  _textureManager = _gameContext->textureManager();
  buildElements();
  resizeStageHandler();
  _gameContext->musicManager()->onIntroPanelOpened();
}

void IntroPanel::buildElements() {
  _gameContext->analyticsManager()->pageView(AnalyticsTags::PAGE_INTRO_PANEL);
  buildBackground();
  buildLogo();
  buildTagline();
  buildPlayButton();
  const std::weak_ptr<const void> owner = weak_from_this();
  _onPlayTriggered = platform::makeListener([this](platform::Event&) { onPlayButtonTriggered(); }, owner);
  _playButton->addEventListener(platform::Event::TRIGGERED, _onPlayTriggered);
  _onTouch = platform::makeListener([this](platform::Event& event) { onTouch(event); }, owner);
  addEventListener(platform::TouchEvent::TOUCH, _onTouch);
}

void IntroPanel::buildBackground() {
  auto background = platform::Sprite::create();
  // Normal has to come first, as the second copy multiplies with what lies below it. The picture
  // gets deeper: a channel at 0.5 ends at 0.5 * 0.5 = 0.25, while full white stays white.
  for (const auto blend : {platform::BlendMode::Normal, platform::BlendMode::Multiply}) {
    auto image = platform::Image::create(_textureManager->getTextureInAtlas("gameBackground"));
    image->setWidth(DESIGN_WIDTH);
    image->setHeight(DESIGN_HEIGHT);
    image->setBlendMode(blend);
    background->addChild(image);
  }
  background->flatten();
  _layers[0]->addChild(background);
}

void IntroPanel::buildLogo() {
  auto logo = platform::Image::create(_textureManager->getTextureInAtlas("gameLogo"));
  const float width = logo->width();
  logo->setPivotX(width / 2);
  // Makes the logo 1.2 times as wide as the design, a tenth of the width over each side; the check
  // avoids dividing by the width of an empty picture. At a design width of 640 a logo of 512 gets
  // the scale 768 / 512 = 1.5.
  if (width > 0) logo->setScale(static_cast<float>(1.2 * DESIGN_WIDTH / width));
  logo->setX(DESIGN_WIDTH / 2);
  logo->setY(-90);
  _layers[1]->addChild(logo);
}

void IntroPanel::buildTagline() {
  // One line high with auto-scale: a long tagline shrinks to one line instead of leaving its last
  // word on a line of its own.
  _specialLabel = QorTextField::create(0.95 * DESIGN_WIDTH, TAGLINE_HEIGHT, makeTagline(), FontTypes::WITH_SHADOW_SMALL,
                                       24, 0xFFFFFFFF);
  _specialLabel->setAutoScale(true);
  _specialLabel->setHAlign("center");
  _specialLabel->setVAlign("top");
  _specialLabel->setAlpha(0.9f);
  _specialLabel->setTouchable(false);
  _specialLabel->setRotation(0.04f);
  // Half of the 5% that the label leaves free, so the box has equal margins before it is tilted.
  _specialLabel->setX(0.025 * DESIGN_WIDTH);
  _specialLabel->setY(400);
  _layers[1]->addChild(_specialLabel);
}

void IntroPanel::buildPlayButton() {
  _playButton = platform::Button::create(_textureManager->getTextureInAtlas("resumeButton_up"),
                                         _textureManager->getTextureInAtlas("resumeButton_down"));
  // With the pivot in the middle, the pulse in updateLogic() swells the button evenly to all sides
  // instead of pushing it right and down.
  platform::centrePivot(*_playButton);
  _playButton->setWidth(120);
  _playButton->setHeight(120);
  _playButton->setX(DESIGN_WIDTH / 2);
  _playButton->setY(0.8 * DESIGN_HEIGHT);
  _layers[1]->addChild(_playButton);
}

// The phase grows with the time passed, 0.06 for each SKIP_TIME, so the speed does not hang on the
// number of calls. A squared cosine repeats after pi, so one pulse takes about 52 such steps and
// the scale never falls below 1. The height runs 0.9 ahead of the width, which makes the button
// wobble rather than just grow: at phase 0 the scales are 1.14 across and about 1.05 down.
void IntroPanel::updateLogic(double stepMs) {
  _playButtonOscillateCount += 0.06 * stepMs / Application::SKIP_TIME;
  const double horizontal = std::cos(_playButtonOscillateCount);
  const double vertical = std::cos(_playButtonOscillateCount + 0.9);
  _playButton->setScaleX(static_cast<float>(1 + 0.14 * horizontal * horizontal));
  _playButton->setScaleY(static_cast<float>(1 + 0.12 * vertical * vertical));
}

void IntroPanel::onPlayButtonTriggered() {
  if (_soundManager) _soundManager->playSound("ButtonClick");
  // Sent last: the director replaces this screen inside the dispatch.
  GameFlowEvent next(GameFlowEvent::CLOSE_INTRO_PANEL);
  _eventBus->dispatchDisplayEvent(next);
}

void IntroPanel::onTouch(platform::Event& event) {
  const auto* touches = dynamic_cast<platform::TouchEvent*>(&event);
  const platform::Touch* ended = touches ? touches->getTouch(this, platform::TouchPhase::Ended) : nullptr;
  // Strictly above the limit: a touch ending at 19 rolls a new tagline, one at 20 does not. Other
  // events and touches still under way leave ended null.
  if (ended && ended->globalY() < TAGLINE_TOUCH_TOP) _specialLabel->setText(makeTagline());
}

void IntroPanel::destroy() {
  // Both listeners go before the base takes the panel down, so neither handler can run on a panel
  // half gone.
  if (_playButton) _playButton->removeEventListener(platform::Event::TRIGGERED, _onPlayTriggered);
  removeEventListener(platform::TouchEvent::TOUCH, _onTouch);
  BaseGamePanel::destroy();
}

}  // namespace pelloria
