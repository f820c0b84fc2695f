#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Sprite.h"

namespace pelloria {

class IApplicationContext;
class IQorEventBus;

// The base of the GUI kit's named controls: a container that finds its child controls by name,
// passes a logic tick down its tree, can show a focus image and can copy itself.
class Control : public platform::Sprite {
 public:
  static constexpr const char* ON_INPUT_CLICKED = "ON_INPUT_CLICKED";

  static std::shared_ptr<Control> create(std::string name, const std::shared_ptr<IApplicationContext>& context,
                                         std::shared_ptr<platform::DisplayObject> focusImage = nullptr);

  // Shows the focus image above the children, or takes it away.
  void focused(bool on);
  // A direct child control of that name; grandchildren are not searched.
  std::shared_ptr<Control> getChildControl(std::string_view name) const;
  // Passes the tick to every direct child control, in child order; each passes it on.
  virtual void updateLogic(double dt);
  // Takes the children out without disposing them; their owner disposes them.
  virtual void destroy();
  // A copy made with the context; null for a control that cannot be copied.
  virtual std::shared_ptr<Control> clone(const std::shared_ptr<IApplicationContext>& context, bool deep) {
    return nullptr;
  }

 protected:
  Control(std::string name, const std::shared_ptr<IApplicationContext>& context,
          std::shared_ptr<platform::DisplayObject> focusImage);

  void onInputClicked();
  static void shallowCopy(const Control& from, Control& to);
  // Deep clones of from's direct child controls, in order, added to `to`; uncopyable ones are left out.
  static void deepCopy(const Control& from, Control& to, const std::shared_ptr<IApplicationContext>& context);

  std::shared_ptr<IQorEventBus> _bus;

 private:
  std::shared_ptr<platform::DisplayObject> _focusImage;
};

}  // namespace pelloria
