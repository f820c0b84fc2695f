#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"

namespace pelloria::platform {
class Image;
class ITweenable;
class Texture;
class Tween;
class TweenEngine;
struct TweenVars;
}  // namespace pelloria::platform

namespace pelloria {

class DataManager;
class GridGeometry;
class ISoundManager;
class ITextureManager;
class RandomSource;

// The base of everything drawn on the board's cells (tiles and glass): its top-left cell and
// one body container that the subclass fills and animates. Setting the cell does not move it:
// whoever changes the cell also places or slides it.
class GridObject : public platform::Sprite {
 public:
  // What the board's objects draw and play with. The random source serves the look only
  // (blinks, toxins), never a rule of the board.
  struct Services {
    platform::TweenEngine* tweens = nullptr;
    RandomSource* random = nullptr;
    std::shared_ptr<const DataManager> dataManager;  // tile bodies and eyes
    std::shared_ptr<const ITextureManager> textureManager;  // every other picture, by region name
    std::shared_ptr<ISoundManager> soundManager;
    // The grid of the board they lie on; the board sets it, and changes it only at its build and
    // when a tutorial widens it.
    std::shared_ptr<const GridGeometry> geometry;
    // The board's tween factor (Board::tweenFactor), which the objects' grow-ins and slides follow.
    std::shared_ptr<const double> pace;

    // The board's grid, or a grid of the start values when there is none (a tile drawn alone).
    const GridGeometry& grid() const;
    // 1 when there is no board.
    double tweenFactor() const { return pace ? *pace : 1; }

    // None for a missing texture (reported once per name): nothing is drawn from null.
    std::shared_ptr<platform::Image> image(const std::string& name) const;
    std::shared_ptr<platform::Image> image(std::shared_ptr<platform::Texture> texture, const std::string& name) const;
    // The same, but an empty image for a missing texture: it draws nothing and keeps the layout.
    std::shared_ptr<platform::Image> imageOrEmpty(const std::string& name) const;
    // At the sound list's volume when volume is -1.
    void playSound(const std::string& id, double volume = -1) const;
    double random01() const;
    // A tween that ends with its owner, the object that started it.
    std::shared_ptr<platform::Tween> tween(const std::shared_ptr<platform::ITweenable>& target, double duration,
                                           platform::TweenVars vars, std::weak_ptr<const void> owner) const;
  };

  int col() const { return _col; }
  void setCol(int value) { _col = value; }
  int row() const { return _row; }
  void setRow(int value) { _row = value; }
  const std::shared_ptr<platform::Sprite>& body() const { return _body; }

  // Stops the body's tweens, frees it, then detaches and frees the object. Subclasses extend
  // it and call it last.
  virtual void destroy();

  const Services& services() const { return _services; }
  platform::TweenEngine& tweens() const { return *_services.tweens; }
  const GridGeometry& geometry() const { return _services.grid(); }

 protected:
  explicit GridObject(Services services);

  // The top-left corner of a cell in the board layer.
  double cellX(int col) const;
  double cellY(int row) const;
  void moveToCell();
  // Frees the body, if any, and makes a new empty one.
  void replaceBody();
  void removeBody();

  std::shared_ptr<platform::Sprite> _body;
  int _col = 0;
  int _row = 0;

 private:
  Services _services;
};

}  // namespace pelloria
