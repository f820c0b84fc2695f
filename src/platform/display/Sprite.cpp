#include "platform/display/Sprite.h"

#include "platform/display/Painter.h"
#include "platform/display/QuadBatch.h"

namespace pelloria::platform {

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

void Sprite::flatten() {
  broadcastEventWith(FLATTEN);
  // Compiled by the painter that draws it next, which owns the device the batches need.
  _flattenedContents.clear();
  _flattened = true;
  _compilePending = true;
  notePictureChange();
}

void Sprite::unflatten() {
  if (_flattened) notePictureChange();
  _flattened = false;
  _compilePending = false;
  _flattenedContents.clear();
}

void Sprite::render(Painter& painter) {
  if (!_flattened) {
    DisplayObjectContainer::render(painter);
    return;
  }
  if (_compilePending) {
    _flattened = false;  // compile the live children once
    _flattenedContents = painter.compile(*this);
    _flattened = true;
    _compilePending = false;
  }
  for (const auto& batch : _flattenedContents) {
    painter.pushState({}, 1, batch->blendMode());
    batch->render(painter);
    painter.popState();
  }
}

void Sprite::dispose() {
  unflatten();
  DisplayObjectContainer::dispose();
}

}  // namespace pelloria::platform
