#pragma once

#include <functional>
#include <memory>

#include "platform/display/Sprite.h"
#include "platform/events/Listener.h"

namespace pelloria::platform {
class Button;
class Image;
class TweenEngine;
struct TweenVars;
}  // namespace pelloria::platform

namespace pelloria {

class ISoundManager;
class ITextureManager;

// The chart of what merges into what: a small button in the bottom-left corner that grows into
// the full chart over a dark scrim. "mergeChartOpened" is dispatched on the chart right after it
// opens. The HUD shows it on its levels, closes it on the next touch and asks whether it is open.
class MergeChart : public platform::Sprite {
 public:
  static constexpr int closedPosX = 36;
  static constexpr int closedPosY = 732;
  static constexpr int openPosX = 240;
  static constexpr int openPosY = 371;
  static constexpr double CLOSED_SCALE = 0.48;
  static constexpr double SCRIM_ALPHA = 0.8;

  static std::shared_ptr<MergeChart> create(const std::shared_ptr<ITextureManager>& textures,
                                            std::shared_ptr<ISoundManager> sounds, platform::TweenEngine& tweens);

  // Asked when the button is triggered: the HUD refuses while a tile is being dragged.
  void setCanOpen(std::function<bool()> canOpen) { _canOpen = std::move(canOpen); }
  // Takes over from the opening animation if it still runs, and ends closed.
  void close();
  bool isOpen() const { return _isOpen; }
  void destroy();

  double closedWidth() const { return _closedWidth; }
  double closedHeight() const { return _closedHeight; }
  const std::shared_ptr<platform::Button>& chartButton() const { return _chartButton; }
  const std::shared_ptr<platform::Sprite>& chartBig() const { return _chartBig; }
  const std::shared_ptr<platform::Sprite>& chartLayer() const { return _chartLayer; }
  const std::shared_ptr<platform::Image>& scrim() const { return _scrim; }

 private:
  MergeChart(std::shared_ptr<ISoundManager> sounds, platform::TweenEngine& tweens);
  void build(const std::shared_ptr<ITextureManager>& textures);
  void buildChartBig(const ITextureManager& textures);
  void open();
  void tween(const std::shared_ptr<platform::DisplayObject>& target, double duration, platform::TweenVars vars);
  void playClick() const;

  std::shared_ptr<ISoundManager> _sounds;
  platform::TweenEngine& _tweens;
  double _closedWidth = 0;
  double _closedHeight = 0;
  std::shared_ptr<platform::Sprite> _chartBig;
  std::shared_ptr<platform::Button> _chartButton;
  std::shared_ptr<platform::Sprite> _chartLayer;
  std::shared_ptr<platform::Image> _scrim;
  std::function<bool()> _canOpen;
  bool _isOpen = false;
  platform::Listener _onTriggered;
};

}  // namespace pelloria
