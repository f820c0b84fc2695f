/*
 * Builds a toxin from two stacked images in one body sprite and moves that sprite a little on each
 * update. initialize has to run first, since it derives the orbit from the tile's size and creates
 * the body that update tests for. destroy drops the body again, so a later update returns at once.
 */
#include "engine/objects/Toxin.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/model/GridGeometry.h"
#include "engine/objects/Tile.h"
#include "platform/display/Image.h"
#include "platform/display/Pivot.h"
#include "platform/display/Texture.h"

namespace pelloria {

void Toxin::initialize(const Tile& tile) {
  const double diameter = tile.geometry().tileDiameter();
  const double side = tile.geometry().toxinDiameter();
  _centerX = tile.gridWidth() * diameter / 2;
  _centerY = tile.gridHeight() * diameter / 2;
  // Swing per grid cell: with a diameter of 60 and a side of 40 it is (60 - 16 - 20) * 0.33 =
  // 7.92, so a tile two cells wide swings 15.84 either way.
  const double reach = (diameter - 16 - side / 2) * 0.33;
  _rangeWidth = tile.gridWidth() * reach;
  _rangeHeight = tile.gridHeight() * reach;
  const auto& services = tile.services();
  _movementSpeed = (0.8 + services.random01() * 0.4) * 0.007;
  _movementCounter = services.random01() * 10;

  _body = platform::Sprite::create();
  addChild(_body);
  _bodyImage = makeImage(tile, "toxinBody", side);
  if (_bodyImage) _bodyImage->setRotation(static_cast<float>(services.random01() * 2 * std::numbers::pi));
  _faceImage = makeImage(tile, "toxinFace", side);
}

std::shared_ptr<platform::Image> Toxin::makeImage(const Tile& tile, const std::string& name, double side) {
  auto image = tile.services().image(name);
  if (!image) return nullptr;
  platform::centrePivotOnTexture(*image);
  image->setScaleX(static_cast<float>(side / image->texture()->width()));
  image->setScaleY(static_cast<float>(side / image->texture()->height()));
  image->setX(static_cast<float>(side / 2));
  image->setY(static_cast<float>(side / 2));
  _body->addChild(image);
  return image;
}

void Toxin::update() {
  if (!_body) return;
  _movementCounter += _movementSpeed;
  _body->setX(static_cast<float>(_centerX + std::sin(_movementCounter) * _rangeWidth));
  // The extra 1 in the phase slants the ellipse; without it the path would be upright.
  _body->setY(static_cast<float>(_centerY + std::cos(_movementCounter + 1) * _rangeHeight));
  _body->setRotation(static_cast<float>(_body->rotation() + 2 * _movementSpeed));
  // The face is a child of the body, so the opposite angle cancels the spin.
  if (_faceImage) _faceImage->setRotation(-_body->rotation());
}

void Toxin::destroy() {
  removeFromParent(true);
  _body = nullptr;
  _bodyImage = _faceImage = nullptr;
}

}  // namespace pelloria
