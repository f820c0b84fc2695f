#pragma once

#include <memory>
#include <string>

#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"

namespace pelloria {

namespace platform {
class Image;
class TweenEngine;
}  // namespace platform

class ITextureManager;
class QorTextField;

// The guide character: one pose image and a speech bubble with a text, each shown, moved and
// hidden on its own with short pop-in animations. Coordinates are the owner's design pixels;
// the narrator itself stays at the owner's origin. It starts hidden.
class Narrator : public platform::Sprite {
 public:
  static constexpr const char* BASHFUL = "narrator_bashful";
  static constexpr const char* CELEBRATION = "narrator_celebration";
  static constexpr const char* ENTHUSIASTIC = "narrator_enthusiastic";
  static constexpr const char* FACT = "narrator_fact";
  static constexpr const char* FIREMAN = "narrator_fireman";
  static constexpr const char* HAPPY = "narrator_happy";
  static constexpr const char* LOOKING_DOWN = "narrator_lookingDown";
  static constexpr const char* PLEASED = "narrator_pleased";
  static constexpr const char* POINTING_DOWN = "narrator_pointingDown";
  static constexpr const char* PONDEROUS = "narrator_ponderous";
  static constexpr const char* NEUTRAL = "narrator_neutral";
  static constexpr const char* SAD = "narrator_sad";
  static constexpr const char* WACKY = "narrator_wacky";
  static constexpr const char* HUNGRY = "narrator_hungry";

  static constexpr double SPEECH_BUBBLE_MAX_WIDTH = 360;

  static std::shared_ptr<Narrator> create(std::shared_ptr<ITextureManager> textures,
                                          platform::TweenEngine* tweens = nullptr);

  void initialize();
  // 0 is a real coordinate here.
  void showBodyAt(double x = 0, double y = 0, const std::string& pose = "", double scale = 1);
  // A 0 keeps that coordinate; delay (seconds) postpones the pop-in.
  void showSpeechAt(double x, double y, const std::string& text, double delay = 0);
  // Where the bubble stands once it has popped in, in the owner's pixels.
  platform::Rectangle speechBubbleBounds() const;
  // Moves the bubble and its text by (dx, dy) pixels, popping in or not.
  void moveSpeechBy(double dx, double dy);
  void hide();
  void hideBody();
  void hideSpeechText();
  void destroy();

  const std::shared_ptr<platform::Image>& body() const { return _body; }
  const std::shared_ptr<platform::Image>& speechBubbleBody() const { return _speechBubbleBody; }
  const std::shared_ptr<platform::Image>& speechBubbleTail() const { return _speechBubbleTail; }
  const std::shared_ptr<QorTextField>& speechText() const { return _speechText; }

 protected:
  Narrator(std::shared_ptr<ITextureManager> textures, platform::TweenEngine& tweens);

 private:
  void updateSpeechBubbleTail();
  void fitSpeechWidth();

  std::shared_ptr<ITextureManager> _textures;
  platform::TweenEngine& _tweens;
  std::shared_ptr<platform::Sprite> _bodyLayer;
  std::shared_ptr<platform::Image> _body;
  std::shared_ptr<platform::Image> _speechBubbleBody;
  std::shared_ptr<platform::Image> _speechBubbleTail;
  std::shared_ptr<QorTextField> _speechText;
  double _anchorX = 0;
  double _bubbleWidth = 0;  // the size the bubble pops in to
  double _bubbleHeight = 0;
};

}  // namespace pelloria
