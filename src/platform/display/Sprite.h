#pragma once

#include <memory>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"

namespace pelloria::platform {

class QuadBatch;

// The plain container. flatten() freezes the subtree: at its next draw it is compiled into
// static quad batches that draw instead of the children until unflatten(). A "flatten" event
// reaches the subtree first, so objects that redraw lazily can bring themselves up to date.
class Sprite : public DisplayObjectContainer {
 public:
  static constexpr const char* FLATTEN = "flatten";

  static std::shared_ptr<Sprite> create() { return std::shared_ptr<Sprite>(new Sprite()); }
  ~Sprite() override;

  void flatten();
  void unflatten();
  bool isFlattened() const { return _flattened; }

  void render(Painter& painter) override;
  void dispose() override;

 protected:
  Sprite();

 private:
  std::vector<std::shared_ptr<QuadBatch>> _flattenedContents;
  bool _flattened = false;
  bool _compilePending = false;
};

}  // namespace pelloria::platform
