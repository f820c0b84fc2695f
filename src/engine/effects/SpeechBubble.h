#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/objects/GridObject.h"
#include "platform/display/Sprite.h"

namespace pelloria {

class DataManager;
class QorTextField;
class Tile;

// What a bigger tile says to a small one that tried to push it. It rides on its tile, counts
// itself in the running-level state, pops out of the tile's corner and leaves on its own after
// LIFETIME; it ends once, whether it leaves, is told to go or its tile goes.
class SpeechBubble : public platform::Sprite {
 public:
  static constexpr double LIFETIME = 3;
  static constexpr double POP_IN = 0.6;
  static constexpr double POP_OUT = 0.46;

  static std::shared_ptr<SpeechBubble> create(GridObject::Services services, std::shared_ptr<DataManager> dataManager);

  // `reason` is the MoveFailTypes text of the refused step.
  void initialize(const std::shared_ptr<Tile>& tile, std::string reason);
  void disappear();
  // Stops its tweens and its scheduled end and clears its tile's slot.
  void destroy();
  void dispose() override;

  const std::string& reason() const { return _reason; }
  const std::shared_ptr<platform::Sprite>& body() const { return _body; }
  const std::shared_ptr<QorTextField>& textField() const { return _textField; }
  const std::shared_ptr<platform::DisplayObject>& arrow() const { return _arrow; }

  // The lines a bubble chooses from for a reason.
  static std::span<const char* const> lines(const std::string& reason);

 protected:
  SpeechBubble(GridObject::Services services, std::shared_ptr<DataManager> dataManager);

 private:
  std::string chooseLine() const;
  void build(const Tile& tile);
  void stopAll();

  GridObject::Services _services;
  std::shared_ptr<DataManager> _dataManager;
  std::weak_ptr<Tile> _tile;
  std::string _reason;
  std::shared_ptr<platform::Sprite> _body;
  std::shared_ptr<QorTextField> _textField;
  std::shared_ptr<platform::DisplayObject> _arrow;
};

}  // namespace pelloria
