#include "engine/PartyParticle.h"

#include "platform/display/Image.h"
#include "platform/display/Texture.h"

namespace pelloria {

void PartyParticle::initialize(const std::shared_ptr<platform::Texture>& sparkle) {
  setVisible(false);
  if (!sparkle) return;
  auto body = platform::Image::create(sparkle);
  body->setPivotX(sparkle->width() / 2);
  body->setPivotY(sparkle->height() / 2);
  addChild(body);
}

}  // namespace pelloria
