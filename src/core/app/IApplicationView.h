#pragma once

#include <memory>

#include "platform/events/EventDispatcher.h"

namespace pelloria::platform {
class DisplayObjectContainer;
class IRuntime;
class NativeContainer;
class RenderContext;
}  // namespace pelloria::platform

namespace pelloria {

// The application's window on the runtime: the native stage, the GPU display tree made on it
// and the usable size (the stage size, never below the view's minimum). Reports "complete"
// once the display tree's root exists.
class IApplicationView : public platform::EventDispatcher {
 public:
  virtual const std::shared_ptr<platform::IRuntime>& nativeStage() const = 0;
  virtual void initialize(const std::shared_ptr<platform::IRuntime>& stage) = 0;
  virtual void dispose() = 0;
  virtual void initializeDisplay() = 0;
  virtual std::shared_ptr<platform::DisplayObjectContainer> displayView() const = 0;
  virtual bool displayCreated() const = 0;
  virtual int stageHeight() const = 0;
  virtual int stageWidth() const = 0;
  // The runtime's own display list, drawn above the display tree; null until the tree exists.
  virtual platform::NativeContainer* nativeDisplayList() const = 0;
  // The GPU device of the display tree, where textures are made; null until the tree exists.
  virtual std::shared_ptr<platform::RenderContext> renderContext() const = 0;
};

}  // namespace pelloria
