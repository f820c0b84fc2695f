#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"

namespace pelloria {

namespace platform {
class Image;
}

class ITextureManager;

// One page's pip under the level grid, lit while its page is shown; the last page's is a hat
// once the bonus block stands there.
class LevelsPagePip : public platform::Sprite {
 public:
  static std::shared_ptr<LevelsPagePip> create() { return std::shared_ptr<LevelsPagePip>(new LevelsPagePip()); }

  // Starts unlit.
  void initialize(std::shared_ptr<ITextureManager> textures, int index, bool isHat);
  void updateImage(bool isCurrent);
  void dispose() override;

  int index() const { return _index; }
  bool isLit() const { return _isLit; }

 protected:
  LevelsPagePip() = default;

 private:
  std::shared_ptr<ITextureManager> _textures;
  int _index = 0;
  std::string _onImageName;
  std::string _offImageName;
  std::shared_ptr<platform::Image> _image;
  bool _isLit = false;
};

}  // namespace pelloria
