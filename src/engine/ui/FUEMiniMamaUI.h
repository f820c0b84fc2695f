#pragma once

#include <memory>

#include "engine/objects/GridObject.h"
#include "platform/display/Sprite.h"

namespace pelloria {

class QorTextField;

// The counter of Mini Mamas still to make on the first tutorial level: a number followed by
// " left" on the merge chart's back. It slides in, pops its number when the count changes and
// fades away when told to. Its origin is the back's centre.
class FUEMiniMamaUI : public platform::Sprite {
 public:
  static constexpr double SCALE = 0.9;
  static constexpr double POP_TIME = 2.4;
  static constexpr double HIDE_TIME = 0.3;

  static std::shared_ptr<FUEMiniMamaUI> create(GridObject::Services services);

  // Builds the back and the texts, shows the first count and slides in.
  void initialize();
  // Shows the count again when it changed since last shown.
  void updateLabel();
  // Fades out, then leaves its parent and is disposed.
  void hide();
  void dispose() override;

  // What the count shows: the Mama matches the level still asks for, never below 0.
  int value() const;
  const std::shared_ptr<QorTextField>& goalValueText() const { return _goalValueText; }
  const std::shared_ptr<QorTextField>& leftText() const { return _leftText; }

 private:
  explicit FUEMiniMamaUI(GridObject::Services services) : _services(std::move(services)) {}

  GridObject::Services _services;
  std::shared_ptr<QorTextField> _leftText;
  std::shared_ptr<QorTextField> _goalValueText;
  int _lastKnownEarnedValue = -1;
};

}  // namespace pelloria
