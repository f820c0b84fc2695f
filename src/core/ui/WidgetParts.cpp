/*
 * Free functions that assemble small display pieces, such as centred images, captions and shadowed
 * text, plus a test for the start of a touch. addCaption() and addWithShadow() make their new
 * fields through label(), which keeps those fields from taking touches.
 */
#include "core/ui/WidgetParts.h"

#include "core/assets/ITextureManager.h"
#include "core/ui/QorTextField.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/Pivot.h"
#include "platform/display/TouchEvent.h"

namespace pelloria::widget {

std::shared_ptr<platform::Image> centredImage(const ITextureManager* textures, const std::string& name) {
  auto image = platform::Image::create(textures ? textures->getTextureInAtlas(name) : nullptr);
  platform::centrePivot(*image);
  return image;
}

std::shared_ptr<platform::Button> centredButton(const ITextureManager& textures, const std::string& up,
                                                const std::string& down) {
  auto button = platform::Button::create(textures.getTextureInAtlas(up), textures.getTextureInAtlas(down));
  // Callers must expect null here.
  if (!button) return nullptr;
  platform::centrePivot(*button);
  return button;
}

// An alignment name the field does not know throws std::invalid_argument.
std::shared_ptr<QorTextField> label(float width, float height, const std::string& text, const std::string& font,
                                    double size, const char* hAlign, const char* vAlign) {
  auto field = QorTextField::create(width, height, text, font, size);
  field->setHAlign(hAlign);
  field->setVAlign(vAlign);
  field->setTouchable(false);
  return field;
}

void addCaption(platform::Button& button, const std::string& text, const std::string& font, double size,
                float fitShare) {
  // Measured before the caption is added, since a child can change the button's bounds.
  const float width = button.width(), height = button.height();
  auto caption = label(fitShare * width, fitShare * height, text, font, size);
  // A share of 0.8 on a 200 by 50 button gives a 160 by 40 box at (20, 5) whose text may shrink to
  // fit; a share of 1 covers the button without shrinking.
  caption->setAutoScale(fitShare < 1);
  caption->setX((1 - fitShare) * width / 2);
  caption->setY((1 - fitShare) * height / 2);
  button.addChild(caption);
}

void addWithShadow(platform::DisplayObjectContainer& parent, const std::shared_ptr<QorTextField>& text, float dx,
                   float dy) {
  // The shadow is a snapshot: later changes to the text's wording or position do not reach it.
  auto shadow = label(text->width(), text->height(), text->text(), text->fontName(), text->fontSize(),
                      text->hAlign().c_str(), text->vAlign().c_str());
  shadow->setColor(0x222222);
  shadow->setAlpha(0.8f);
  shadow->setX(text->x() + dx);
  shadow->setY(text->y() + dy);
  // Added first so that it lies behind the text.
  parent.addChild(shadow);
  parent.addChild(text);
}

bool touchBeganOn(platform::Event& event, const platform::DisplayObject* object) {
  // Another kind of event gives a null cast and so false.
  const auto* touches = dynamic_cast<platform::TouchEvent*>(&event);
  return touches && touches->getTouch(object, platform::TouchPhase::Began);
}

}  // namespace pelloria::widget
