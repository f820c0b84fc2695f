/*
 * Turns the game's input, board and clock hooks into a guided tutorial: a hook checks that a
 * tutorial level is on, brings the shared counters, timers and current move up to date, then calls
 * the level's script, which answers through the show and hide methods here. initialize must come
 * first, because it builds the parts the rest dereferences; onStartNewGame then resets the state
 * and makes the script. A sweet move runs from beginSweetMove through an optional header to the
 * path and border, and ends when its tile is released in place. Visibility doubles as state: a
 * shown scrim, header label or answer button is what holds the board. A script call or an event
 * handler may destroy the overlay, so code that goes on afterwards tests _isDestroyed again.
 */
#include "engine/ui/FUEUI.h"

#include <cmath>
#include <numbers>

#include "constants/FontTypes.h"
#include "constants/ScreenProperties.h"
#include "core/assets/ITextureManager.h"
#include "core/ui/QorTextField.h"
#include "data/DataManager.h"
#include "engine/Board.h"
#include "engine/FUESweetMove.h"
#include "engine/IGamePanel.h"
#include "engine/model/GridGeometry.h"
#include "engine/objects/Tile.h"
#include "engine/ui/CalloutArrow.h"
#include "engine/ui/FUEMiniMamaUI.h"
#include "engine/ui/FUEScript.h"
#include "engine/ui/GridSpaceBacks.h"
#include "events/GameEvent.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/Pivot.h"
#include "platform/display/Texture.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenEngine.h"
#include "ui/Narrator.h"

namespace pelloria {
namespace {

constexpr double DESIGN_WIDTH = ScreenProperties::ORIGINAL_DIMENSIONS.x;
constexpr double DESIGN_HEIGHT = ScreenProperties::ORIGINAL_DIMENSIONS.y;
constexpr double SPEECH_MARGIN = 6;  // between a bubble and a tile to drag
constexpr double LABEL_WIDTH = DESIGN_WIDTH - 30;
constexpr double LABEL_HEIGHT = 300;
// With its centre at x 240 and y 381, the square reaches from -1260 to 1740 across and from -1119
// to 1881 down.
constexpr double GAME_SCRIM_SIZE = 3000;
constexpr double GAME_SCRIM_Y = 381;
constexpr double HEADER_Y = 150;
constexpr double HEADER_BACK_X = 252;
constexpr double HEADER_TEXT_WIDTH = 256;  // the ribbon's band at its scale of 0.92, seen from the text's centre
constexpr double HEADER_TEXT_HEIGHT = 40;
constexpr double NAME_HEIGHT = 64;  // one line of the name's face
constexpr double NAME_Y = 220;
constexpr double NAME_START_X = -200;
constexpr double HEADER_START_SCALE = 0.6;
// In radians, so the header starts about 52 degrees off and turns to 0.
constexpr double HEADER_START_ROTATION = -0.9;
constexpr double HEADER_SLIDE_OUT = 300;
constexpr double BORDER_MARGIN = 20;  // times gameScale, around the future tile
constexpr double PATH_THICKNESS = 5;
constexpr double PATH_OUTLINE = 4;
constexpr double DOT_BELOW = 16;  // times gameScale
constexpr double DOT_ABOVE = 12;
constexpr double FOLLOWER_SCALE = 1.4;
// Added once per update call, not per second. The pulse follows |sin|, which repeats after pi, so
// one pulse takes about 35 updates.
constexpr double PULSE_STEP = 0.09;

float f(double value) { return static_cast<float>(value); }
// Zero counts as positive, so a path bar that doesn't extend along an axis still gets a thickness
// on it.
double sign(double value) { return value < 0 ? -1 : 1; }

// The pivot is in the middle, so x and y place the text's centre. The field takes no touches, as
// it would otherwise catch those meant for what lies beneath it.
std::shared_ptr<QorTextField> label(double width, double height, const char* font, double size) {
  auto field = QorTextField::create(width, height, "", font, size, 0xFFFFFF);
  field->setHAlign("center");
  field->setVAlign("center");
  platform::centrePivot(*field, f(width), f(height));
  field->setTouchable(false);
  return field;
}

// Scales an image to a size given in its own axes; a negative size mirrors it.
void sizeImage(platform::Image& image, double width, double height) {
  // Without a texture there is no size to divide by, and the image keeps its scale. Setting the
  // scale, not the width, makes the sizes hold in the image's own axes even after it is rotated.
  const auto& texture = image.texture();
  if (!texture) return;
  image.setScaleX(f(width / texture->width()));
  image.setScaleY(f(height / texture->height()));
}

}  // namespace

// Hidden until onStartNewGame meets a tutorial level; while hidden, isGameplayAllowed lets play go
// on.
FUEUI::FUEUI() { setVisible(false); }

// Defined here, where FUEScript is a complete type, because the header only declares it and the
// unique_ptr must be able to delete it.
FUEUI::~FUEUI() = default;

std::shared_ptr<platform::Tween> FUEUI::tween(const std::shared_ptr<platform::ITweenable>& target, double duration,
                                              platform::TweenVars vars) {
  // A caller that chose its own mode keeps it, as tweenBoardVeil does with None.
  if (!vars.overwrite) vars.overwrite = platform::Overwrite::Auto;  // parallel tweens of one part
  return _services.tween(target, duration, std::move(vars), weak_from_this());
}

void FUEUI::initialize(const std::shared_ptr<IGamePanel>& gamePanel, const std::shared_ptr<Board>& board) {
  _gamePanel = gamePanel;
  _board = board;
  // Without a board no part is made and _dataManager stays null, so isTutorialLevel is false and
  // the hooks return before they reach a part.
  if (!board) return;
  _services = board->services().objects;
  _dataManager = board->services().dataManager;

  // The order of the addChild calls is the drawing order: veil and instructions lie under the dark
  // scrim, while header, buttons, narrator and pointer lie over it.
  _boardScrim = _services.imageOrEmpty("whiteSquare32");
  _boardScrim->setSmoothing(false);
  _boardScrim->setAlpha(0);
  _boardScrim->setVisible(false);
  addChild(_boardScrim);

  _instructionsLabel = label(LABEL_WIDTH, LABEL_HEIGHT, FontTypes::WITH_SHADOW, 28);
  addChild(_instructionsLabel);

  _gameScrim = _services.imageOrEmpty("whiteSquare32");
  _gameScrim->setColor(0x000000);
  platform::centrePivot(*_gameScrim);
  _gameScrim->setX(f(CENTER_SCREEN_X));
  _gameScrim->setY(f(GAME_SCRIM_Y));
  _gameScrim->setWidth(f(GAME_SCRIM_SIZE));
  _gameScrim->setHeight(f(GAME_SCRIM_SIZE));
  addChild(_gameScrim);

  _sweetMoveHeaderBack = _services.imageOrEmpty("sweetMoveHeaderBack");
  platform::centrePivot(*_sweetMoveHeaderBack);
  _sweetMoveHeaderBack->setVisible(false);
  addChild(_sweetMoveHeaderBack);
  // The number shrinks to the ribbon's band and the name to one line, whatever their length.
  _sweetMoveHeaderLabel = label(HEADER_TEXT_WIDTH, HEADER_TEXT_HEIGHT, FontTypes::WITH_SHADOW, 32);
  _sweetMoveHeaderLabel->setAutoScale(true);
  _sweetMoveHeaderLabel->setVisible(false);
  addChild(_sweetMoveHeaderLabel);
  _sweetMoveNameLabel = label(LABEL_WIDTH, NAME_HEIGHT, FontTypes::GOLD, 52);
  _sweetMoveNameLabel->setAutoScale(true);
  _sweetMoveNameLabel->setSkewX(0.24f);
  _sweetMoveNameLabel->setVisible(false);
  addChild(_sweetMoveNameLabel);

  // Made before the buttons, since answerButton registers it on each. It is kept as a member so
  // that destroy can remove the same listener.
  _onAnswer = platform::makeListener([this](platform::Event&) { onAnswerButtonTriggered(); }, weak_from_this());
  _yesButton = answerButton("greenButton_up", "greenButton_over", 500, "yes");
  _noButton = answerButton("purpleButton_up", "purpleButton_over", 620, "indeed");

  const auto textures = std::const_pointer_cast<ITextureManager>(_services.textureManager);
  _narrator = Narrator::create(textures, _services.tweens);
  _narrator->initialize();
  addChild(_narrator);
  _calloutArrow = engine::CalloutArrow::create(textures, _services.tweens);
  _calloutArrow->makeNotVisible();
  addChild(_calloutArrow);
}

// Builds one hidden button with its caption as a child, so the caption grows along when
// showAnswerButtons scales the button. The result may be null, and the users of _yesButton and
// _noButton test for that.
std::shared_ptr<platform::Button> FUEUI::answerButton(const char* up, const char* down, double y, const char* caption) {
  const auto texture = [this](const char* name) {
    return _services.textureManager ? _services.textureManager->getTextureInAtlas(name) : nullptr;
  };
  auto button = platform::Button::create(texture(up), texture(down));
  if (!button) return nullptr;  // no picture to press
  platform::centrePivot(*button);
  button->setX(f(CENTER_SCREEN_X));
  button->setY(f(y));
  auto text = QorTextField::create(button->width(), button->height(), caption, FontTypes::WITH_SHADOW, 36);
  text->setHAlign("center");
  text->setVAlign("center");
  text->setAlpha(0.94f);
  text->setTouchable(false);
  button->addChild(text);
  button->setVisible(false);
  button->addEventListener(platform::Event::TRIGGERED, _onAnswer);
  addChild(button);
  return button;
}

// The gate of the hooks below. A missing data manager, as after an initialize without a board or
// after destroy, counts as no tutorial.
bool FUEUI::isTutorialLevel() const { return !_isDestroyed && _dataManager && _dataManager->isFUELevel(); }

void FUEUI::onStartNewGame() {
  if (!isTutorialLevel()) {
    setVisible(false);
    return;
  }
  setVisible(true);
  _currentFUESection = 0;
  _currentFUEStep = 0;
  _timeSinceMadeAMove = 0;
  _currentSweetMove = nullptr;
  _didShowMiniMamaAdvice = false;
  _numTimesUndoUsed = 0;
  // The veil's corner lies one padding outside the grid. showBoardVeil adds two paddings to its
  // size, which leaves the same margin on the far sides.
  _boardScrim->setX(f(_services.grid().gridX() - GridSpaceBacks::EXTRA_PADDING));
  _boardScrim->setY(f(_services.grid().gridY() - GridSpaceBacks::EXTRA_PADDING));
  // The old level's parts go before the new script exists, because onStart may show its first
  // speech at once and would otherwise have it hidden again.
  hideEverything();
  // The factory's result may be null, so each use of _script tests it.
  _script = FUEScript::create(_dataManager->fueLevelID());
  if (_script) _script->onStart(*this);
}

// Most parts vanish at once, but the scrim, the veil and the path's follower fade out. Emptying
// the instructions also stops their pulse in update.
void FUEUI::hideEverything() {
  hideNarrator();  // starts the opaque scrim's fade, which an opener's speech turns into a lightening
  _calloutArrow->makeNotVisible();
  hideBoardVeil();
  if (_futureTileBorder) _futureTileBorder->setVisible(false);
  for (const auto& part : std::initializer_list<std::shared_ptr<platform::DisplayObject>>{
           _sweetMoveHeaderBack, _sweetMoveHeaderLabel, _sweetMoveNameLabel, _yesButton, _noButton})
    if (part) part->setVisible(false);
  removeForcedTileDragPath();
  _instructionsLabel->setText("");
}

void FUEUI::update(double elapsedSeconds) {
  if (!isTutorialLevel()) return;
  // Both clocks advance before the script runs, so its time conditions see this tick included.
  _timeSinceLastNewDialogue += elapsedSeconds;
  _timeSinceMadeAMove += elapsedSeconds;
  if (_script) _script->update(*this, elapsedSeconds);
  // The script may just have destroyed the overlay, or emptied the label.
  if (_isDestroyed || _instructionsLabel->text().empty()) return;
  // The alpha swings between 0.5, where the sine is 0, and 0.9, where it is 1 or -1.
  _instructionsLabel->setAlpha(f(0.5 + std::abs(std::sin(_alphaPulseCounter) * 0.4)));
  _alphaPulseCounter += PULSE_STEP;
}

void FUEUI::onInputDown(double, double) {
  if (!isTutorialLevel()) return;
  const auto keepAlive = sharedFromThis();  // a tap-through may end the level and drop us
  // Only the first touch on a finished header starts the slide-out. A second one would aim another
  // 300 to the right of wherever the parts are by then.
  if (isSweetMoveHeaderShowingFinished() && !_isSweetMoveHeaderHiding) hideSweetMoveHeader();
  // A tap counts only when the scrim is up, no answer is awaited and the dialogue is older than
  // 0.8 seconds: a touch 0.5 seconds after showSpeech does nothing, one after 0.9 seconds goes on.
  // This keeps a hasty double tap from skipping a text unread.
  if (_gameScrim->visible() && !(_yesButton && _yesButton->visible()) &&
      _timeSinceLastNewDialogue > MIN_TIME_TAP_THROUGH_DIALOGUE) {
    tapThrough();
    if (_isDestroyed) return;
  }
  // The script hears the touch even when it also dismissed the header or tapped through. The
  // header label is still visible during its slide-out, so isSweetMoveHeaderShowingFinished stays
  // true for the script here.
  if (_script) _script->onTouchDown(*this);
}

void FUEUI::tapThrough() {
  _services.playSound("ButtonClick");
  // Raised before the script is called, so a rule for the first tap of a section that began at
  // step 0 must look for step 1.
  ++_currentFUEStep;
  if (_script) _script->onTapThrough(*this);
  if (_isDestroyed) return;
  // The event is sent after the script, so it carries the section and step as the script left
  // them. If a tap raises step 2 to 3 and the script then moves to section 1, step 0, listeners
  // get 1 and 0.
  dispatchEventWith(GameEvent::FUE_NEXT_BUTTON_CLICKED, false,
                    GameEvent::FUEStep{.currentFUESection = _currentFUESection, .currentFUEStep = _currentFUEStep});
}

bool FUEUI::isGameplayAllowed() const {
  // Comes first because a hidden overlay may have no parts to ask. The parts tested below stay
  // visible until their fade or slide has ended, so the board is held for that time too.
  if (!visible()) return true;
  return !(_yesButton && _yesButton->visible()) && !_sweetMoveHeaderLabel->visible() && !_gameScrim->visible();
}

void FUEUI::onMergingSequenceFinish() {
  if (!isTutorialLevel()) return;
  // The idle clock restarts before the script is called, so a hint that depends on it starts from
  // the finished move.
  _timeSinceMadeAMove = 0;
  if (_script) _script->onMergingSequenceFinish(*this);
}

// Narrator

void FUEUI::showSpeech(double x, double y, const std::string& text, double delay, bool withScrim) {
  _timeSinceLastNewDialogue = 0;
  _narrator->showSpeechAt(x, y, text, delay);
  // Measures the bubble that showSpeechAt has just placed, so it must follow that call.
  keepSpeechClear();
  if (withScrim) showGameScrim();
  else hideGameScrim();
}

// The bubble inside the stage and off the tile the player is asked to drag: above that tile when
// there is room, else below it.
void FUEUI::keepSpeechClear() {
  // Works out one shift (dx, dy) from the bubble's present place, first to bring it inside the
  // stage, then to clear the tile, and applies it once at the end. A hidden bubble is left alone.
  if (!_narrator->speechBubbleBody()->visible()) return;
  const auto bubble = _narrator->speechBubbleBounds();
  const double top = 0, bottom = DESIGN_HEIGHT, left = 0, right = DESIGN_WIDTH;
  const auto inStage = [&](double dy) { return bubble.y + dy >= top && bubble.bottom() + dy <= bottom; };
  const double dx = bubble.x < left ? left - bubble.x : bubble.right() > right ? right - bubble.right() : 0;
  double dy = bubble.y < top ? top - bubble.y : bubble.bottom() > bottom ? bottom - bubble.bottom() : 0;
  const auto boardNow = board();
  const auto tile = boardNow ? boardNow->fueTileForcedToDrag() : nullptr;
  // The tile matters only while a sweet move is on; otherwise the shift into the stage is all.
  if (tile && _currentSweetMove) {
    const double d = _services.grid().tileDiameter();
    const double tileTop = _services.grid().gridY() + tile->row() * d;
    const double tileBottom = tileTop + tile->gridHeight() * d;
    const double tileLeft = _services.grid().gridX() + tile->col() * d;
    const double tileRight = tileLeft + tile->gridWidth() * d;
    // Tests the bubble as it would lie after the shift into the stage. Up and down it must keep
    // the margin, while sideways touching edges are allowed.
    const bool covers = bubble.y + dy < tileBottom + SPEECH_MARGIN && bubble.bottom() + dy > tileTop - SPEECH_MARGIN &&
                        bubble.x + dx < tileRight && bubble.right() + dx > tileLeft;
    // Both are counted from the unshifted bubble, so they replace dy and aren't added to it. With
    // a bubble from 380 to 450 and a tile from 400 to 460, above is -56, which puts the bubble at
    // 324 to 394, and below is 86, which puts it at 466 to 536.
    const double above = tileTop - SPEECH_MARGIN - bubble.bottom();
    const double below = tileBottom + SPEECH_MARGIN - bubble.y;
    // When neither place fits in the stage, above wins, so the tile stays clear even if the bubble
    // leaves the stage.
    if (covers) dy = inStage(above) || !inStage(below) ? above : below;
  }
  if (dx != 0 || dy != 0) _narrator->moveSpeechBy(dx, dy);
}

void FUEUI::showPose(double x, double y, const std::string& pose, double scale) {
  // A new pose counts as new dialogue, so it too must stand for a moment before a tap goes on.
  _timeSinceLastNewDialogue = 0;
  _narrator->showBodyAt(x, y, pose, scale);
}

void FUEUI::hideNarrator() {
  _narrator->hide();
  hideGameScrim();
  // The scrim stays visible for its 0.3 second fade and would still accept a tap; with the clock
  // at 0 the 0.8 second limit outlasts it.
  _timeSinceLastNewDialogue = 0;
}

void FUEUI::hidePose() { _narrator->hideBody(); }

void FUEUI::hideSpeechText() { _narrator->hideSpeechText(); }

// Scrims

void FUEUI::showGameScrim(double alpha) {
  // Visible at once, so the board is held from the start of the fade.
  _gameScrim->setVisible(true);
  // Drops a running fade-out, whose end would hide the scrim again. The alpha isn't reset, so the
  // scrim darkens or lightens from where it stands.
  tweens().killTweensOf(_gameScrim.get());
  tween(_gameScrim, GAME_SCRIM_SHOW_TIME, {.properties = {{"alpha", alpha}}});
}

void FUEUI::hideGameScrim() {
  tweens().killTweensOf(_gameScrim.get());
  tween(_gameScrim, GAME_SCRIM_HIDE_TIME,
        {.properties = {{"alpha", 0}}, .onComplete = [this] { _gameScrim->setVisible(false); }});
  const auto panel = gamePanel();
  const auto layer = panel ? panel->tilesOverFUEUILayer() : nullptr;
  const auto boardNow = board();
  if (!layer || !boardNow) return;
  // Gives the tiles lifted over the overlay back to the board. Adding a child elsewhere takes it
  // out of this layer, so the loop runs from the end, where a removal doesn't shift the indices
  // still to come.
  for (int i = layer->numChildren() - 1; i >= 0; --i) boardNow->tileLayer()->addChild(layer->getChildAt(i));
}

void FUEUI::showBoardVeil(double delay) {
  const double d = _services.grid().tileDiameter();
  const double padding = 2 * GridSpaceBacks::EXTRA_PADDING;
  _boardScrim->setWidth(f(d * _services.grid().cols() + padding));
  _boardScrim->setHeight(f(d * _services.grid().rows() + padding));
  // Only the fade waits for the delay; the veil is visible from now on at the alpha it has.
  _boardScrim->setVisible(true);
  tweenBoardVeil(delay, BOARD_VEIL_ALPHA, false);
}

void FUEUI::hideBoardVeil() { tweenBoardVeil(0, 0, true); }

// The newest veil tween to start cancels every earlier one, waiting or running.
void FUEUI::tweenBoardVeil(double delay, double alpha, bool hidesAtEnd) {
  // The tween must recognise itself in onStart, but its callback is written before it exists, so
  // this holder is filled in afterwards. It is weak, as a shared pointer inside the tween's own
  // callback would keep the tween alive.
  auto self = std::make_shared<std::weak_ptr<platform::Tween>>();
  auto made = tween(_boardScrim, BOARD_VEIL_TIME,
                    {.properties = {{"alpha", alpha}},
                     .delay = delay,
                     .overwrite = platform::Overwrite::None,
                     .onStart =
                         [this, self] {
                           // Only those made before it: a later one, still waiting, wins when it starts.
                           const auto me = self->lock();
                           // The list is in order of creation, so everything before this tween is
                           // older. If a show waits on its delay and a hide is made after it, the
                           // hide starts first, finds the show ahead of it and kills it, so the
                           // veil doesn't come back.
                           auto it = _boardScrimTweens.begin();
                           for (; it != _boardScrimTweens.end() && it->lock() != me; ++it)
                             if (const auto earlier = it->lock()) earlier->kill();
                           // The tween's own entry stays, so that a later one can find and kill
                           // it.
                           _boardScrimTweens.erase(_boardScrimTweens.begin(), it);
                         },
                     .onComplete = [this, hidesAtEnd] { if (hidesAtEnd) _boardScrim->setVisible(false); }});
  *self = made;
  _boardScrimTweens.push_back(made);
}

// Sweet moves

void FUEUI::beginSweetMove(const std::shared_ptr<const FUESweetMove>& move) {
  // Stored first, because the board call below passes no move and the speech and guides read it
  // from here.
  _currentSweetMove = move;
  if (const auto boardNow = board()) boardNow->FUELogic_forceSweetMoveTileToDrag();
  // Speech shown before this call was placed when no tile was forced yet, so it is checked again
  // now that one may be.
  keepSpeechClear();
  if (move && move->doShowOpeningHeader()) showSweetMoveHeader();
  else showMoveGuides();
}

// The path when the move shows it while its tile is not held, and the future tile's border.
void FUEUI::showMoveGuides() {
  // Reached directly from beginSweetMove, or later when the header is dismissed. A null move adds
  // no guides.
  if (!_currentSweetMove) return;
  if (_currentSweetMove->doShowPathWhenNotDraggingTile()) redrawForcedTileDragPath();
  placeFutureTileBorder();
}

bool FUEUI::isSweetMoveHeaderShowingFinished() const {
  // Both are needed: the flag stays set after the header has gone, and the label is visible before
  // its name has arrived.
  return _sweetMoveHeaderLabel->visible() && _isSweetMoveHeaderFinishedAnimatingIn;
}

// Needs a current move, which beginSweetMove has checked.
void FUEUI::showSweetMoveHeader() {
  _isSweetMoveHeaderFinishedAnimatingIn = false;
  _isSweetMoveHeaderHiding = false;
  _sweetMoveHeaderLabel->setText("SWEET MOVE no. " + std::to_string(_currentSweetMove->index()));
  _sweetMoveNameLabel->setText("\"" + _currentSweetMove->name() + "\"");
  _sweetMoveHeaderBack->setX(f(HEADER_BACK_X));
  _sweetMoveHeaderLabel->setX(f(CENTER_SCREEN_X));
  _sweetMoveNameLabel->setX(f(NAME_START_X));
  _sweetMoveHeaderBack->setY(f(HEADER_Y));
  _sweetMoveHeaderLabel->setY(f(HEADER_Y));
  _sweetMoveNameLabel->setY(f(NAME_Y));
  for (const auto& part : {std::static_pointer_cast<platform::DisplayObject>(_sweetMoveHeaderBack),
                           std::static_pointer_cast<platform::DisplayObject>(_sweetMoveHeaderLabel)}) {
    tweens().killTweensOf(part.get());
    part->setScale(f(HEADER_START_SCALE));
    part->setRotation(f(HEADER_START_ROTATION));
  }
  // The name's tween also carries the end of a slide-out, which would hide all three parts; a
  // header shown right after another must not be caught by it.
  tweens().killTweensOf(_sweetMoveNameLabel.get());
  for (const auto& part : std::initializer_list<std::shared_ptr<platform::DisplayObject>>{
           _sweetMoveHeaderBack, _sweetMoveHeaderLabel, _sweetMoveNameLabel}) {
    // Transparent but visible, so the label holds the board from the first moment, even while the
    // name waits for its delay.
    part->setAlpha(0);
    part->setVisible(true);
  }
  const platform::TweenVars turnIn = {.properties = {{"alpha", 1}, {"rotation", 0}}};
  tween(_sweetMoveHeaderBack, 0.4, turnIn);
  tween(_sweetMoveHeaderLabel, 0.4, turnIn);
  tween(_sweetMoveHeaderBack, 1, {.properties = {{"scaleX", 0.92}, {"scaleY", 0.92}}, .ease = platform::Easing::bounceOut});
  tween(_sweetMoveHeaderLabel, 1, {.properties = {{"scaleX", 1}, {"scaleY", 1}}, .ease = platform::Easing::bounceOut});
  // The name starts after 1 second and takes 0.5, so a touch can dismiss the header only about 1.5
  // seconds after it was shown.
  tween(_sweetMoveNameLabel, 0.5,
        {.properties = {{"alpha", 1}, {"x", CENTER_SCREEN_X}},
         .delay = 1,
         .ease = platform::Easing::quintOut,
         .onComplete = [this] { _isSweetMoveHeaderFinishedAnimatingIn = true; }});
}

// The finished flag stays: during the slide-out the header still holds the board.
void FUEUI::hideSweetMoveHeader() {
  _isSweetMoveHeaderHiding = true;
  const auto slideOut = [this](const std::shared_ptr<platform::DisplayObject>& part, double duration, double delay,
                               std::function<void()> onComplete = {}) {
    tween(part, duration,
          {.properties = {{"alpha", 0}, {"x", part->x() + HEADER_SLIDE_OUT}},
           .delay = delay,
           .ease = platform::Easing::quadIn,
           .onComplete = std::move(onComplete)});
  };
  // The three parts leave one after another, ending at 0.3, 0.5 and 0.6 seconds. The name ends
  // last, so its callback is the one to hide them all; a change to these times must keep that so.
  slideOut(_sweetMoveHeaderBack, 0.3, 0);
  slideOut(_sweetMoveHeaderLabel, 0.4, 0.1);
  slideOut(_sweetMoveNameLabel, 0.4, 0.2, [this] {
    _sweetMoveHeaderBack->setVisible(false);
    _sweetMoveHeaderLabel->setVisible(false);
    _sweetMoveNameLabel->setVisible(false);
    _isSweetMoveHeaderHiding = false;
  });
  // The guides appear as the slide-out begins, not after it.
  showMoveGuides();
}

void FUEUI::placeFutureTileBorder() {
  // The border is built anew each time, since its picture and rotation depend on the move. Its
  // tweens are killed first, because the fade's callback holds a bare pointer to it.
  if (_futureTileBorder) {
    tweens().killTweensOf(_futureTileBorder.get());
    _futureTileBorder->removeFromParent(true);
    _futureTileBorder = nullptr;
  }
  if (!_currentSweetMove) return;
  const auto& location = _currentSweetMove->futureTileLoc();
  const auto& size = _currentSweetMove->futureTileGridSize();
  // A move without a place or a size for its future tile leaves no border standing.
  if (!location || !size) return;
  const auto [w, h] = *size;
  const bool isUpright = w == 1 && h == 2;
  // Tiles of two cells share one picture, which is turned for the upright one; other sizes are
  // stretched from the second picture.
  _futureTileBorder =
      _services.imageOrEmpty(isUpright || (w == 2 && h == 1) ? "tileCalloutBorder_2h" : "tileCalloutBorder_3");
  platform::centrePivotOnTexture(*_futureTileBorder);
  const double d = _services.grid().tileDiameter();
  const double margin = BORDER_MARGIN * _services.grid().gameScale();
  // Turned a quarter, the picture's own width spans the tile's height.
  if (isUpright) {
    // For a tile 1 wide and 2 high, with a diameter of 60 and a gameScale of 1, the picture is
    // made 140 by 80 and then turned, so on screen it stands 80 wide and 140 high.
    _futureTileBorder->setRotation(f(std::numbers::pi / 2));
    sizeImage(*_futureTileBorder, h * d + margin, w * d + margin);
  } else {
    sizeImage(*_futureTileBorder, w * d + margin, h * d + margin);
  }
  _futureTileBorder->setAlpha(0.8f);
  // The pivot is the picture's centre, so half the tile is added: column 3 and width 2 give 4
  // diameters from the grid's edge. Dividing by 2.0 keeps the half cell of an odd width.
  _futureTileBorder->setX(f(_services.grid().gridX() + (location->col + w / 2.0) * d));
  _futureTileBorder->setY(f(_services.grid().gridY() + (location->row + h / 2.0) * d));
  addChild(_futureTileBorder);
}

void FUEUI::tintFutureTileBorder(std::uint32_t color) {
  if (_futureTileBorder) _futureTileBorder->setColor(color);
}

void FUEUI::fadeOutFutureTileBorder() {
  // Without a border, or with one already faded, there is nothing to animate.
  if (!_futureTileBorder || _futureTileBorder->alpha() <= 0) return;
  tween(_futureTileBorder, FUTURE_TILE_BORDER_FADE_TIME,
        {.properties = {{"alpha", 0}}, .onComplete = [border = _futureTileBorder.get()] { border->setVisible(false); }});
}

// The drawn path

void FUEUI::removeChildPart(std::shared_ptr<platform::Sprite>& part) {
  if (!part) return;
  part->removeFromParent(true);
  part = nullptr;
}

// Both need a live board with a forced tile, which restartDragPathFollower tests before it calls
// them.
int FUEUI::forcedTileCols() const { return board()->fueTileForcedToDrag()->gridWidth(); }
int FUEUI::forcedTileRows() const { return board()->fueTileForcedToDrag()->gridHeight(); }

void FUEUI::redrawForcedTileDragPath() {
  removeChildPart(_forcedTileDragPath);
  // Cleared before the tests below, so an early return leaves no nodes of a path that is no longer
  // shown.
  _drawnPathPoints.clear();
  const auto boardNow = board();
  if (!_currentSweetMove || !_currentSweetMove->path() || !boardNow || !boardNow->fueTileForcedToDrag()) return;
  const double d = _services.grid().tileDiameter();
  const double scale = _services.grid().gameScale();
  _forcedTileDragPath = platform::Sprite::create();
  // Outlines and fills go into separate layers. If they were mixed, the outline of one bar would
  // cut across the fill of the bar before it at each corner.
  const auto outlines = platform::Sprite::create();
  const auto fills = platform::Sprite::create();
  _forcedTileDragPath->addChild(outlines);
  _forcedTileDragPath->addChild(fills);
  const auto& tile = *boardNow->fueTileForcedToDrag();
  // The path's origin is moved by half the tile, so a cell's column and row times the diameter
  // give the tile's centre in that cell.
  const double originX = _services.grid().gridX() + tile.gridWidth() * d / 2;
  const double originY = _services.grid().gridY() + tile.gridHeight() * d / 2;
  const auto [startCol, startRow] = _currentSweetMove->tileLoc();
  // The walk begins at the move's starting cell, not where the tile is now, because the steps are
  // relative to one another.
  double x = startCol * d, y = startRow * d;
  const auto& path = *_currentSweetMove->path();
  for (std::size_t i = 0; i < path.size(); ++i) {
    const double dx = path[i].col, dy = path[i].row;
    // Steps already made aren't drawn but still advance x and y. With steps right, right, down
    // from column 2, row 3 and one step made, the nodes lie at (3,3), (4,3) and (4,4) in cells.
    if (static_cast<int>(i) >= boardNow->movesMadeThisTileDrag()) {
      if (_drawnPathPoints.empty()) _drawnPathPoints.push_back({f(originX + x), f(originY + y)});
      // A step right with a diameter of 60 gives a bar 65 by 5, which reaches 2.5 past each node
      // so that bars meet at corners. A step left gives -65: the sign adds the thickness to the
      // length where a plain sum would shorten it. The outline's further 4 leaves a rim of 2 all
      // round.
      const double width = dx * d + PATH_THICKNESS * sign(dx), height = dy * d + PATH_THICKNESS * sign(dy);
      const auto bar = [&](std::uint32_t color, double alpha, double w, double h) {
        auto piece = _services.imageOrEmpty("whiteSquare32");
        platform::centrePivotOnTexture(*piece);
        piece->setColor(color);
        piece->setAlpha(f(alpha));
        sizeImage(*piece, w, h);
        piece->setX(f(x + dx * d / 2));
        piece->setY(f(y + dy * d / 2));
        return piece;
      };
      outlines->addChild(bar(0xFFFFFF, 0.8, width + PATH_OUTLINE * sign(dx), height + PATH_OUTLINE * sign(dy)));
      fills->addChild(bar(PATH_FILL, 1, width, height));
    }
    x += dx * d;
    y += dy * d;
    if (!_drawnPathPoints.empty()) _drawnPathPoints.push_back({f(originX + x), f(originY + y)});
  }
  // The paler, larger dot is drawn first and shows as a rim around the red one. They mark where
  // the tile is now, not where the move began.
  for (const auto& [color, alpha, size] : {std::tuple{0xFFFFFFu, 0.7, DOT_BELOW}, std::tuple{PATH_FILL, 1.0, DOT_ABOVE}}) {
    auto dot = _services.imageOrEmpty("whiteCircle64");
    platform::centrePivotOnTexture(*dot);
    dot->setColor(color);
    dot->setAlpha(f(alpha));
    sizeImage(*dot, size * scale, size * scale);
    dot->setX(f(tile.col() * d));
    dot->setY(f(tile.row() * d));
    _forcedTileDragPath->addChild(dot);
  }
  _forcedTileDragPath->setX(f(originX));
  _forcedTileDragPath->setY(f(originY));
  addChild(_forcedTileDragPath);
  // Started over so that it doesn't go on along steps that have been made meanwhile, and after the
  // path is added so that it is drawn above it.
  restartDragPathFollower();
}

void FUEUI::removeForcedTileDragPath() {
  removeChildPart(_forcedTileDragPath);
  _drawnPathPoints.clear();
  if (!_dragPathFollower) return;
  // Also ends the chain of hops, whose next callback would otherwise send the follower on. The
  // sprite fades but is kept for the next path.
  tweens().killTweensOf(_dragPathFollower.get());
  tween(_dragPathFollower, FOLLOWER_FADE_TIME, {.properties = {{"alpha", 0}}});
}

// The follower travels the steps still to make, fades on the last and starts over.
void FUEUI::restartDragPathFollower() {
  // Killed before the tests, so that a follower with no path left to travel stops where it is.
  if (_dragPathFollower) tweens().killTweensOf(_dragPathFollower.get());
  const auto boardNow = board();
  if (!_currentSweetMove || !_currentSweetMove->path() || !boardNow || !boardNow->fueTileForcedToDrag()) return;
  if (!_dragPathFollower) {
    _dragPathFollower = platform::Sprite::create();
    auto icon = _services.imageOrEmpty("pathFollowerIcon");
    platform::centrePivotOnTexture(*icon);
    icon->setScale(f(FOLLOWER_SCALE));
    _dragPathFollower->addChild(icon);
  }
  addChild(_dragPathFollower);
  // It may have been faded out by its last hop or by removeForcedTileDragPath.
  _dragPathFollower->setAlpha(1);
  _dragPathFollowerProgress = 0;
  const double d = _services.grid().tileDiameter();
  const auto [col, row] = _currentSweetMove->tileLoc();
  double x = _services.grid().gridX() + col * d + forcedTileCols() * d / 2;
  double y = _services.grid().gridY() + row * d + forcedTileRows() * d / 2;
  const auto& path = *_currentSweetMove->path();
  // Puts the follower at the first step still to make. The second bound matters when the tile has
  // made more moves than the path has steps.
  for (; _dragPathFollowerProgress < boardNow->movesMadeThisTileDrag() &&
         _dragPathFollowerProgress < static_cast<int>(path.size());
       ++_dragPathFollowerProgress) {
    x += path[_dragPathFollowerProgress].col * d;
    y += path[_dragPathFollowerProgress].row * d;
  }
  _dragPathFollower->setX(f(x));
  _dragPathFollower->setY(f(y));
  if (_dragPathFollowerProgress < static_cast<int>(path.size())) hopDragPathFollower();
}

void FUEUI::hopDragPathFollower() {
  const auto boardNow = board();
  if (!_currentSweetMove || !_currentSweetMove->path() || !boardNow) return;
  const auto& path = *_currentSweetMove->path();
  const int steps = static_cast<int>(path.size());
  // At the end of the path it starts over as long as steps remain to be made; otherwise the chain
  // ends here.
  if (_dragPathFollowerProgress >= steps) {
    if (boardNow->movesMadeThisTileDrag() < steps) restartDragPathFollower();
    return;
  }
  const auto [dx, dy] = path[_dragPathFollowerProgress];
  const double d = _services.grid().tileDiameter();
  // The angle of the step plus a quarter turn: a step up gives 0 and a step right gives pi / 2, so
  // the unturned icon stands for a step up.
  _dragPathFollower->setRotation(f(std::numbers::pi / 2 + std::atan2(dy, dx)));
  // Each hop starts the next from its callback, and the last one fades to 0 on the way, so the
  // jump back to the start isn't seen.
  tween(_dragPathFollower, FOLLOWER_HOP_TIME,
        {.properties = {{"x", _dragPathFollower->x() + dx * d},
                        {"y", _dragPathFollower->y() + dy * d},
                        {"alpha", _dragPathFollowerProgress == steps - 1 ? 0.0 : 1.0}},
         .onComplete = [this] {
           ++_dragPathFollowerProgress;
           hopDragPathFollower();
         }});
}

// Answer buttons

void FUEUI::showAnswerButtons(double delay) {
  double wait = delay;
  // The buttons pop in one after the other: with a delay of 1, the no button starts at 1 second
  // and the yes button at 1.2.
  for (const auto& button : {_noButton, _yesButton}) {
    if (!button) continue;
    tweens().killTweensOf(button.get());
    // Visible at once though scaled to 0, so the board is held and tap-throughs are off during the
    // delay too.
    button->setVisible(true);
    button->setAlpha(0);
    button->setScale(0);
    tween(button, 0.6,
          {.properties = {{"alpha", 1}, {"scaleX", 1.3}, {"scaleY", 1.3}}, .delay = wait, .ease = platform::Easing::backOut});
    wait += 0.2;
  }
}

void FUEUI::onAnswerButtonTriggered() {
  if (_isDestroyed) return;
  _services.playSound("ButtonClick");
  // Either button leads here, and the script isn't told which. They are hidden before it runs, so
  // that it can show them again for another question.
  for (const auto& button : {_noButton, _yesButton})
    if (button) button->setVisible(false);
  if (_script) _script->onAnswer(*this);
}

void FUEUI::addMiniMamaUI() {
  // A counter from an earlier call is taken out first, so no two lie on top of each other.
  if (_miniMamaUI) _miniMamaUI->removeFromParent(true);
  _miniMamaUI = FUEMiniMamaUI::create(_services);
  _miniMamaUI->initialize();
  addChild(_miniMamaUI);
}

// Board hooks

void FUEUI::onSetTileDragging() {
  if (!isTutorialLevel()) return;
  const auto boardNow = board();
  // Only the forced tile changes the path; dragging another tile leaves it as it is.
  if (_currentSweetMove && boardNow && boardNow->fueTileForcedToDrag() &&
      boardNow->tileDragging() == boardNow->fueTileForcedToDrag()) {
    if (_currentSweetMove->doShowPathWhenDraggingTile()) redrawForcedTileDragPath();
    else removeForcedTileDragPath();
  }
  // The pointer goes away for a drag of any tile.
  _calloutArrow->hide();
}

void FUEUI::onForcedTileMoved(bool willLandInPlace) {
  if (!isTutorialLevel()) return;
  // Once the tile would land right the path has done its work. Moving it off again only turns the
  // border back to white here; the path isn't redrawn.
  if (willLandInPlace) removeForcedTileDragPath();
  tintFutureTileBorder(willLandInPlace ? BORDER_ACCEPTED : BORDER_WAITING);
}

void FUEUI::onReleaseForcedTileDraggingInCorrectPlace() {
  if (!isTutorialLevel()) return;
  // With no current move, a following onInputUp returns early and doesn't draw the path again.
  _currentSweetMove = nullptr;
  removeForcedTileDragPath();
  fadeOutFutureTileBorder();
}

void FUEUI::onReleaseTileDragging() {
  if (!isTutorialLevel()) return;
  tintFutureTileBorder(BORDER_WAITING);
  if (_script) _script->onReleaseTileDragging(*this);
}

void FUEUI::onInputUp() {
  if (!isTutorialLevel() || !_currentSweetMove) return;
  const auto boardNow = board();
  // After a release short of the goal, the path comes back for a move that shows it while its tile
  // isn't held; otherwise it goes.
  if (_currentSweetMove->doShowPathWhenNotDraggingTile() && boardNow && boardNow->fueTileForcedToDrag())
    redrawForcedTileDragPath();
  else
    removeForcedTileDragPath();
}

void FUEUI::onUndoLastMove() {
  if (!isTutorialLevel()) return;
  // Counted before the script runs, so the first undo reads as 1 there.
  ++_numTimesUndoUsed;
  _timeSinceMadeAMove = 0;
  if (_script) _script->onUndoLastMove(*this);
}

void FUEUI::onMamaMatch() {
  if (isTutorialLevel() && _script) _script->onMamaMatch(*this);
}

void FUEUI::onGoalCriteriaUpdated() {
  if (isTutorialLevel() && _miniMamaUI) _miniMamaUI->updateLabel();
}

void FUEUI::destroy() {
  // A second call does nothing, and the flag is set first so that hooks called during the teardown
  // return at once.
  if (_isDestroyed) return;
  _isDestroyed = true;
  for (const auto& button : {_yesButton, _noButton})
    if (button) button->removeEventListener(platform::Event::TRIGGERED, _onAnswer);
  // The tween service is missing when initialize had no board. The tweens' callbacks use this
  // overlay, so they are killed before it goes.
  if (_services.tweens) {
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::DisplayObject>>{
             _boardScrim, _dragPathFollower, _futureTileBorder, _gameScrim, _sweetMoveHeaderBack,
             _sweetMoveHeaderLabel, _sweetMoveNameLabel, _yesButton, _noButton})
      if (part) tweens().killTweensOf(part.get());
  }
  // The script isn't released here, because destroy may have been reached from inside one of its
  // own calls.
  _gamePanel.reset();
  _dataManager.reset();
  _board.reset();
  _currentSweetMove = nullptr;
  if (_calloutArrow) _calloutArrow->destroy();
  if (_narrator) _narrator->destroy();
  const auto self = sharedFromThis();  // the parent may hold the last other reference
  removeFromParent(true);
}

}  // namespace pelloria
