#pragma once

#include <memory>
#include <string>

namespace pelloria {

namespace platform {
class Button;
class DisplayObject;
class DisplayObjectContainer;
class Event;
class Image;
}  // namespace platform

class ITextureManager;
class QorTextField;

// The small pieces every widget and popup of the economy is built from, so each places its
// pictures and texts the same way.
namespace widget {

// An atlas picture whose pivot is its centre, so it is placed and scaled about its middle; a
// picture-less image without a texture manager.
std::shared_ptr<platform::Image> centredImage(const ITextureManager* textures, const std::string& name);
// A two-picture button centred the same way; null when the atlas lacks the up picture.
std::shared_ptr<platform::Button> centredButton(const ITextureManager& textures, const std::string& up,
                                                const std::string& down);
// A text that takes no touches, aligned in its box as asked.
std::shared_ptr<QorTextField> label(float width, float height, const std::string& text, const std::string& font,
                                    double size, const char* hAlign = "center", const char* vAlign = "center");
// The share of a button's height that a caption's size takes, and the share of the button a
// shrinking caption must fit in.
inline constexpr float CAPTION_HEIGHT_SHARE = 0.4f;
inline constexpr float CAPTION_FIT_SHARE = 0.8f;
// A text centred on the button; with a fit share below 1 it shrinks until it fits that share of
// the button's size. Added before the button is scaled.
void addCaption(platform::Button& button, const std::string& text, const std::string& font, double size,
                float fitShare = 1);
// Adds the text over a dark copy of itself moved by (dx, dy), the shadow of the game's big
// numbers and messages.
void addWithShadow(platform::DisplayObjectContainer& parent, const std::shared_ptr<QorTextField>& text, float dx,
                   float dy);
// True when a touch of the event began on the object or inside it.
bool touchBeganOn(platform::Event& event, const platform::DisplayObject* object);

}  // namespace widget
}  // namespace pelloria
