/*
 * Swaps one image between a lit and an unlit texture, whose names are fixed once by initialize.
 * updateImage uses the image and the textures without a check, so it may run only between
 * initialize and dispose.
 */
#include "ui/LevelsPagePip.h"

#include "core/assets/ITextureManager.h"
#include "core/ui/WidgetParts.h"
#include "platform/display/Image.h"
#include "platform/display/Pivot.h"

namespace pelloria {

void LevelsPagePip::initialize(std::shared_ptr<ITextureManager> textures, int index, bool isHat) {
  _textures = std::move(textures);
  _index = index;
  _onImageName = isHat ? "levelsPagePipHat_on" : "levelsPagePip_on";
  _offImageName = isHat ? "levelsPagePipHat_off" : "levelsPagePip_off";
  _image = widget::centredImage(_textures.get(), _offImageName);
  addChild(_image);
}

void LevelsPagePip::updateImage(bool isCurrent) {
  _isLit = isCurrent;
  _image->setTexture(_textures->getTextureInAtlas(isCurrent ? _onImageName : _offImageName));
  // The size is taken over from the new texture before the pivot is centred; the other way round,
  // the pivot would sit at the middle of the old size.
  _image->readjustSize();
  platform::centrePivot(*_image);
}

void LevelsPagePip::dispose() {
  _textures.reset();
  _image.reset();
  Sprite::dispose();
}

}  // namespace pelloria
