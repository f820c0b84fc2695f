/*
 * Name lookup, the logic tick and deep copying act on the children that are themselves controls
 * and pass over plain display objects. The context serves only to find the event bus at
 * construction; without a bus, clicks go unreported.
 */
#include "core/ui/Control.h"

#include "core/app/IApplicationContext.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/ui/UIMouseEvent.h"

namespace pelloria {

std::shared_ptr<Control> Control::create(std::string name, const std::shared_ptr<IApplicationContext>& context,
                                         std::shared_ptr<platform::DisplayObject> focusImage) {
  // std::make_shared cannot reach the protected constructor, so the object is created with new.
  return std::shared_ptr<Control>(new Control(std::move(name), context, std::move(focusImage)));
}

Control::Control(std::string name, const std::shared_ptr<IApplicationContext>& context,
                 std::shared_ptr<platform::DisplayObject> focusImage)
    : _bus(context ? context->getRealization<IQorEventBus>() : nullptr), _focusImage(std::move(focusImage)) {
  setName(std::move(name));
}

void Control::focused(bool on) {
  if (!_focusImage) return;
  if (on) addChild(_focusImage);
  else _focusImage->removeFromParent();
}

// If several children share the name, the first in child order is returned.
std::shared_ptr<Control> Control::getChildControl(std::string_view name) const {
  for (const auto& child : children())
    if (auto control = std::dynamic_pointer_cast<Control>(child); control && control->name() == name) return control;
  return nullptr;
}

void Control::updateLogic(double dt) {
  const auto snapshot = children();  // a tick may change the tree
  // A child removed by an earlier sibling's tick still gets this one, as it remains in the
  // snapshot.
  for (const auto& child : snapshot)
    if (auto* control = dynamic_cast<Control*>(child.get())) control->updateLogic(dt);
}

// The focus image is released too, so later calls to focused have no effect.
void Control::destroy() {
  removeChildren();
  _focusImage.reset();
}

void Control::onInputClicked() {
  if (_bus) _bus->dispatchEvent(std::make_shared<UIMouseEvent>(ON_INPUT_CLICKED), name());
}

// Copies placement only; name, children and focus image are left to the caller.
void Control::shallowCopy(const Control& from, Control& to) {
  to.setX(from.x());
  to.setY(from.y());
  to.setScaleX(from.scaleX());
  to.setScaleY(from.scaleY());
  to.setRotation(from.rotation());
}

void Control::deepCopy(const Control& from, Control& to, const std::shared_ptr<IApplicationContext>& context) {
  // A control whose clone returns null is left out together with everything below it.
  for (const auto& child : from.children())
    if (auto* control = dynamic_cast<Control*>(child.get()))
      if (auto copy = control->clone(context, true)) to.addChild(copy);
}

}  // namespace pelloria
