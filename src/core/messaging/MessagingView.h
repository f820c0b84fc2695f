#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/events/Listener.h"

namespace pelloria {

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
class Image;
class TweenEngine;
}  // namespace platform

class ApplicationContext;
class CalloutArrow;
class IQorEventBus;
class ISoundManager;
class ITextureManager;
class Narrator;

// Scripted narrator steps over a screen: a scrim, objects lifted above it, a bouncing arrow,
// one extra image. A step advances on a touch's end or on an awaited bus event, never twice
// within a second.
class MessagingView : public platform::Sprite {
 public:
  static constexpr double STEP_LOCK_SECONDS = 1;

  void setStageWidth(int value) { _stageWidth = value; }
  void setStageHeight(int value) { _stageHeight = value; }

  // fontName is accepted for callers' sake; the narrator speaks in its own font.
  void initialize(const std::shared_ptr<platform::DisplayObjectContainer>& touchLayer,
                  const std::shared_ptr<platform::DisplayObjectContainer>& parent,
                  const std::string& fontName, const std::string& clickSound = "simpleClick");
  // Lifts the objects above the scrim, where they stay in place on screen.
  void addDisplayObjects(const std::vector<std::shared_ptr<platform::DisplayObject>>& objects, bool keepTouchable);
  virtual void destroy();

 protected:
  MessagingView(const std::shared_ptr<ApplicationContext>& context, platform::TweenEngine* tweens);

  bool isInSequenceNotListeningForEvent() const { return _currentSequenceName && _eventsToListenTo.empty(); }
  void returnDisplayObjectsAboveScrimToParents();
  void showScrim(double alpha = 0.8);
  void hideScrim(bool hide = true);
  void showCalloutArrowAt(double x, double y, double rotation);
  void hideCalloutArrow();
  void showSpecialImageAt(const std::string& textureName, double x, double y);
  void removeSpecialImage();
  void showNarratorBodyAt(double x, double y, const std::string& pose, double scale = 1);
  void hideNarratorBody();
  void hideNarrator();
  void hideSpeechText();
  void showSpeechAt(double x, double y, const std::string& text, const std::string& eventType = "");
  void hideEverything();
  void addBranchingPath(const std::string& eventType, platform::ListenerFn callback);
  void onStepToNextMessageEventToListenToTriggered(platform::Event& event);
  virtual void stepToNextMessage();

  std::optional<std::string> _currentSequenceName;
  std::vector<std::string> _queuedSequenceNames;

 private:
  struct Lifted {
    std::shared_ptr<platform::DisplayObject> object;
    std::weak_ptr<platform::DisplayObject> parent;
    int index;
    bool touchable;
  };

  void onTouch(platform::Event& event);
  void clearEventsToListenTo();
  void teardown();

  platform::TweenEngine& _tweens;
  std::shared_ptr<IQorEventBus> _bus;
  std::shared_ptr<ISoundManager> _sounds;
  std::shared_ptr<ITextureManager> _textures;
  int _stageWidth = 0;
  int _stageHeight = 0;
  std::weak_ptr<platform::DisplayObjectContainer> _touchLayer;
  platform::Listener _touchListener;
  std::string _clickSfxName;
  std::shared_ptr<platform::Image> _scrim;
  std::shared_ptr<platform::Sprite> _aboveScrim;
  std::shared_ptr<CalloutArrow> _arrow;
  std::shared_ptr<Narrator> _narrator;
  std::shared_ptr<platform::Image> _specialImage;
  std::vector<Lifted> _lifted;
  bool _canStepToNextMessage = true;
  std::map<std::string, platform::Listener> _eventsToListenTo;
};

}  // namespace pelloria
