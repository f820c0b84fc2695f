/*
 * Declares a Control that owns a platform button and can limit its touches to a collider's shape.
 * Instances come from create(), since the constructor alone leaves the button unbuilt, and
 * subclasses react to clicks by overriding onButtonClicked().
 */
#pragma once

#include <optional>

#include "core/ui/Control.h"
#include "core/ui/UITextFormat.h"
#include "platform/events/Listener.h"

namespace pelloria {

namespace platform {
class Button;
class Texture;
}  // namespace platform

class BaseCollider;

// A control over the display tree's button, with an optional hit area: with one, only touches
// inside it can press and trigger the button.
class UIButton : public Control {
 public:
  static std::shared_ptr<UIButton> create(std::string name, const std::shared_ptr<IApplicationContext>& context,
                                          std::shared_ptr<platform::Texture> upTexture,
                                          std::shared_ptr<platform::Texture> downTexture = nullptr,
                                          const std::optional<UITextFormat>& format = std::nullopt,
                                          std::shared_ptr<platform::DisplayObject> focusImage = nullptr);

  std::string text() const;
  void setText(const std::string& value);
  // Also false when there is no button.
  bool enabled() const;
  // With a collider, the next gated touch overwrites this value.
  void setEnabled(bool value);
  float alphaWhenDisabled() const;
  void setAlphaWhenDisabled(float value);
  const std::shared_ptr<platform::Texture>& upState() const;
  void setUpState(std::shared_ptr<platform::Texture> texture);
  const std::shared_ptr<platform::Button>& button() const { return _button; }

  void addCircleCollider(double radius);
  // Replaces an earlier collider, and sets the inner button's disabled alpha to 1.
  void addCustomCollider(std::shared_ptr<BaseCollider> collider);

  void destroy() override;
  std::shared_ptr<Control> clone(const std::shared_ptr<IApplicationContext>& context, bool deep) override;

 protected:
  UIButton(std::string name, const std::shared_ptr<IApplicationContext>& context,
           std::shared_ptr<platform::DisplayObject> focusImage);

  // The inner button's "triggered"; a hook for subclasses.
  virtual void onButtonClicked(platform::Event& event) {}

 private:
  void build(std::shared_ptr<platform::Texture> up, std::shared_ptr<platform::Texture> down,
             const std::optional<UITextFormat>& format);
  void gateByCollider(const platform::Event& event);

  // Null when there was no up texture, so test it before use.
  std::shared_ptr<platform::Button> _button;
  // Null until a collider is added; its x and y are in the control's local space.
  std::shared_ptr<BaseCollider> _collider;
  // Kept so that destroy() can remove the very listener that build() added.
  platform::Listener _onTriggered;
};

}  // namespace pelloria
