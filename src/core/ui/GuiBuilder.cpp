/*
 * Turns layout XML into a tree of controls by recursion. Each control element is made by the
 * function for its kind, added to its parent, entered in the name map and placed; then, except for
 * buttons, its children are built inside it. A build function that returns null drops the element
 * with its whole subtree. The kinds scale and round their positions differently, so text fields
 * are placed where they are made and the others in build. Textures are looked up through the
 * context while building.
 */
#include "core/ui/GuiBuilder.h"

#include <cmath>

#include "core/Logger.h"
#include "core/app/IApplicationContext.h"
#include "core/assets/ITextureManager.h"
#include "core/ui/UIButton.h"
#include "core/ui/UICustomButton.h"
#include "core/ui/UIImage.h"
#include "core/ui/UIText.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "platform/xml/Number.h"
#include "platform/xml/Xml.h"

namespace pelloria {

namespace {

double number(const pugi::xml_node& element, const char* name, double fallback = 0) {
  return platform::xml::attributeNumber(element, name).value_or(fallback);
}

std::string text(const pugi::xml_node& element, const char* name, std::string fallback = "") {
  return platform::xml::attributeText(element, name).value_or(std::move(fallback));
}

// At layout scale 1 positions are cut to whole units; at any other scale they are scaled only.
float position(double value, double scale) {
  // At scale 1, 10.7 becomes 10 and -10.7 becomes -10; at scale 1.5, 7.5 becomes 11.25 and keeps
  // its fraction.
  return static_cast<float>(scale == 1 ? std::trunc(value) : value * scale);
}

// Scales first and cuts afterwards: 7.5 at scale 1.5 is 11.25, which gives 11. Cutting first would
// give 10.5.
float scaledWhole(double value, double scale) { return static_cast<float>(std::trunc(value * scale)); }

// The displayed size times the factor; a line 1 px thin also takes the layout scale.
void applySizeFactor(Control& control, double factorX, double factorY, double scale) {
  // Both sizes are read before either is set, so each factor applies to the size the control had
  // on entry.
  const float width = control.width(), height = control.height();
  // At layout scale 2, a width of 1 with factor 200 becomes 400, while a width of 50 with factor 2
  // becomes 100. A size of 0 is left alone, since no factor can change it.
  if (width > 0) control.setWidth(width * static_cast<float>(width == 1 && scale != 1 ? factorX * scale : factorX));
  if (height > 0)
    control.setHeight(height * static_cast<float>(height == 1 && scale != 1 ? factorY * scale : factorY));
}

// The text look of a "textField" or a "uiButton" element.
UITextFormat textFormat(const pugi::xml_node& element) {
  return UITextFormat(platform::number::toInt32(number(element, "width")),
                      platform::number::toInt32(number(element, "height")), text(element, "text"),
                      text(element, "font", "Verdana"), number(element, "size", 12),
                      platform::number::toUint32(number(element, "color")), text(element, "align", "left"));
}

}  // namespace

// The context is kept weakly, so the builder does not prolong its life; each use locks it again
// and copes with null.
GuiBuilder::GuiBuilder(const std::shared_ptr<IApplicationContext>& context)
    : _context(context) {}

std::shared_ptr<IGuiBuilder::Controls> GuiBuilder::buildUI(
    const pugi::xml_node& document, const std::shared_ptr<platform::DisplayObjectContainer>& parent,
    std::shared_ptr<Controls> controls, double scale) {
  // A caller can pass the same map to several calls to gather their controls. The result is
  // non-null even when the document or parent is missing and nothing is built.
  if (!controls) controls = std::make_shared<Controls>();
  if (document && parent) build(document, *parent, *controls, scale);
  return controls;
}

void GuiBuilder::build(const pugi::xml_node& element, platform::DisplayObjectContainer& parent, Controls& controls,
                       double scale) {
  const std::string kind = element.name();
  // The root makes no control of its own: the elements under every menu's menudata go straight
  // into the given parent.
  if (kind == "ui") {
    for (const auto& menu : element.children("menu"))
      for (const auto& data : menu.children("menudata"))
        for (const auto& child : platform::xml::elements(data)) build(child, parent, controls, scale);
    return;
  }
  std::shared_ptr<Control> control;
  if (kind == "uiElement") control = buildElement(element);
  else if (kind == "textField") control = buildTextField(element, scale);
  else if (kind == "uiButton") control = buildButton(element, scale);
  else Logger::log("GuiBuilder: skipped the unknown element \"" + kind + "\"");
  // Returning here also skips the children, as they would have no control to be added to.
  if (!control) return;
  parent.addChild(control);
  // With a repeated name the map keeps the control built last, while the earlier one stays in the
  // display tree. Parents are entered before their children, so a child of the same name replaces
  // its parent here.
  controls[control->name()] = control;
  if (kind == "uiButton") {
    // Buttons cut their position to whole units at every layout scale and take scaleX and scaleY
    // directly, unlike "uiElement", whose factors are applied to its measured size.
    control->setX(scaledWhole(number(element, "x"), scale));
    control->setY(scaledWhole(number(element, "y"), scale));
    control->setScaleX(static_cast<float>(number(element, "scaleX", 1)));
    control->setScaleY(static_cast<float>(number(element, "scaleY", 1)));
    control->setRotation(static_cast<float>(number(element, "rotation")));
    return;  // its states are built with it; other children are not
  }
  // Text fields are left out because buildTextField has already placed them, by rules of their
  // own.
  if (kind == "uiElement") {
    control->setX(position(number(element, "x"), scale));
    control->setY(position(number(element, "y"), scale));
    // Must come before buildChildren: the factor is applied to the measured size, which added
    // children could change.
    applySizeFactor(*control, number(element, "scaleX", 1), number(element, "scaleY", 1), scale);
    control->setRotation(static_cast<float>(number(element, "rotation")));
  }
  buildChildren(element, *control, controls, scale);
}

void GuiBuilder::buildChildren(const pugi::xml_node& element, platform::DisplayObjectContainer& parent,
                               Controls& controls, double scale) {
  for (const auto& child : platform::xml::elements(element)) build(child, parent, controls, scale);
}

bool GuiBuilder::textureOf(const pugi::xml_node& element, const char* attribute,
                           std::shared_ptr<platform::Texture>& out) {
  const std::string name = text(element, attribute);
  // Looked up at each build: the assets may start after this module.
  const auto context = _context.lock();
  const auto textures = context ? context->getRealization<ITextureManager>() : nullptr;
  // A missing context or texture manager is treated like an unknown texture: the element is logged
  // and skipped.
  out = textures ? textures->getTextureInAtlas(name) : nullptr;
  if (!out)
    Logger::log("GuiBuilder: skipped \"" + text(element, "name") + "\": no texture \"" + name + "\" in the atlases");
  return out != nullptr;
}

std::shared_ptr<Control> GuiBuilder::buildElement(const pugi::xml_node& element) {
  const auto context = _context.lock();
  // Only an absent attribute makes a plain container; one that is present but empty still goes
  // through the texture lookup and can fail there.
  if (!element.attribute("texture")) return Control::create(text(element, "name"), context);
  std::shared_ptr<platform::Texture> texture;
  if (!textureOf(element, "texture", texture)) return nullptr;
  return UIImage::create(text(element, "name"), context, platform::Image::create(texture));
}

std::shared_ptr<Control> GuiBuilder::buildTextField(const pugi::xml_node& element, double scale) {
  const double x = number(element, "x"), y = number(element, "y");
  const double width = number(element, "width"), height = number(element, "height");
  auto control = UIText::create(text(element, "name"), textFormat(element), _context.lock());
  const double rotation = number(element, "rotation");
  // Without rotation the control is placed at the middle of the text box: x 10 and width 100 give
  // 60 at scale 1, or 120 at scale 2.
  if (rotation == 0) {
    control->setX(scaledWhole(x + width / 2, scale));
    control->setY(scaledWhole(y + height / 2, scale));
  } else {
    // With rotation, x and y stay the box's corner. For width 100 the pivot is -50, so the point
    // 50 left of the control's origin sits on x and the text turns about that corner.
    control->setPivotX(static_cast<float>(-width / 2));
    control->setPivotY(static_cast<float>(-height / 2));
    control->setX(scaledWhole(x, scale));
    control->setY(scaledWhole(y, scale));
    control->setRotation(static_cast<float>(rotation));
  }
  // Set on the inner text field rather than on the control, so controls nested in this element do
  // not inherit the stretch.
  control->textfield()->setScaleX(static_cast<float>(number(element, "scaleX", 1)));
  control->textfield()->setScaleY(static_cast<float>(number(element, "scaleY", 1)));
  return control;
}

std::shared_ptr<Control> GuiBuilder::buildButton(const pugi::xml_node& element, double scale) {
  const auto context = _context.lock();
  const std::string name = text(element, "name");
  const auto upSprite = platform::xml::attributeText(element, "upSprite");
  // An upSprite that is present but empty marks a button drawn from nested state elements. If the
  // attribute is absent, the texture path below is taken instead.
  if (upSprite && upSprite->empty()) {
    Controls statesOnly;  // controls inside the states are not the layout's
    const auto stateOf = [&](const char* child) -> std::shared_ptr<platform::DisplayObjectContainer> {
      const auto node = element.child(child);
      if (!node) return nullptr;
      auto state = platform::Sprite::create();
      buildChildren(node, *state, statesOnly, scale);
      return state;
    };
    auto up = stateOf("upState");
    // A button needs an up state, so a missing one becomes an empty sprite; a missing down state
    // is passed on as null.
    if (!up) up = platform::Sprite::create();
    return UICustomButton::create(name, context, up, text(element, "text"), stateOf("downState"));
  }
  std::shared_ptr<platform::Texture> up, down;
  if (!textureOf(element, "upSprite", up)) return nullptr;
  const auto downSprite = platform::xml::attributeText(element, "downSprite");
  // A down picture is looked up only if it is named and differs from the up one; otherwise down
  // stays null. If the lookup fails, the whole button is dropped, even though its up texture was
  // found.
  if (downSprite && *downSprite != upSprite.value_or("") && !textureOf(element, "downSprite", down)) return nullptr;
  return UIButton::create(name, context, up, down, textFormat(element));
}

}  // namespace pelloria
