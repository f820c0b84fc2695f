/*
 * Takes one particle through repeated lives: onSpawn loads a complete launch state, update
 * advances it until it marks itself dead, and onUnspawn parks it hidden for the next spawn. Death
 * is only a flag here; the owner has to poll isDead() and call onUnspawn.
 */
#include "engine/effects/Particle.h"

#include "platform/display/Image.h"
#include "platform/display/Pivot.h"
#include "platform/display/Texture.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {
namespace {

constexpr float PARKED_X = -100;

void centre(platform::Image& image) {
  platform::centrePivotOnTexture(image);
}

}  // namespace

std::shared_ptr<Particle> Particle::create(platform::TweenEngine& tweens) {
  return std::shared_ptr<Particle>(new Particle(tweens));
}

void Particle::initialize(int type, std::shared_ptr<platform::Image> square) {
  _type = type;
  if (_type == GENERIC && square) {
    _image = std::move(square);
    centre(*_image);
    _body = platform::Sprite::create();
    _body->addChild(_image);
    addChild(_body);
  }
  // Parking a new particle the same way as a used one means that both start their next life from
  // the same state.
  onUnspawn();
}

void Particle::onSpawn(Spawn spawn) {
  if (!_body) _body = platform::Sprite::create();  // a generic one without its square
  if (_type == GENERIC) {
    if (_image) _image->setColor(spawn.tint);
  } else {
    removeBody();
    _image = std::move(spawn.image);
    _body = platform::Sprite::create();
    if (_image) {
      centre(*_image);
      _body->addChild(_image);
    }
    addChild(_body);
  }
  setX(static_cast<float>(spawn.x));
  setY(static_cast<float>(spawn.y));
  _xVelocity = spawn.xVelocity;
  _yVelocity = spawn.yVelocity;
  _gravity = spawn.gravity;
  _widthVelocity = spawn.widthVelocity;
  _heightVelocity = spawn.heightVelocity;
  _rotationVelocity = spawn.rotationVelocity;
  // The true alpha is kept apart from the displayed one because it may exceed 1: from 1.4 at -0.02
  // per tick, the particle stays opaque for 20 ticks before it starts to fade.
  _alphaValue = spawn.alpha;
  _alphaVelocity = spawn.alphaVelocity;
  setAlpha(static_cast<float>(_alphaValue));
  // A generic body returns from its last life resized, so the scale is reset before its own width
  // and height are measured below.
  _body->setScaleX(1);
  _body->setScaleY(1);
  _width = spawn.width > 0 ? spawn.width : _body->width();
  _height = spawn.height > 0 ? spawn.height : _body->height();
  resizeBody();
  setRotation(0);
  _isDead = false;
  setVisible(false);
  // A hidden particle stands still, so the delay also holds its motion back.
  if (spawn.delay <= 0) setVisible(true);
  else _tweens.delayedCall(spawn.delay, [this] { setVisible(true); }, weak_from_this(), this);
}

void Particle::update() {
  if (_isDead || !visible()) return;
  setX(static_cast<float>(x() + _xVelocity));
  // The position moves by the old velocity, and gravity changes only the next tick's step.
  setY(static_cast<float>(y() + _yVelocity));
  _yVelocity += _gravity;
  _width += _widthVelocity;
  _height += _heightVelocity;
  resizeBody();
  setRotation(static_cast<float>(rotation() + _rotationVelocity));
  _alphaValue = std::max(0.0, _alphaValue + _alphaVelocity);
  setAlpha(static_cast<float>(_alphaValue));
  // Whichever runs out first, alpha, width or height, ends the life.
  if (_alphaValue <= 0 || _width <= 0 || _height <= 0) _isDead = true;
}

// The body keeps its last positive size; a size at 0 or below ends the particle instead.
void Particle::resizeBody() {
  if (_width > 0) _body->setWidth(static_cast<float>(_width));
  if (_height > 0) _body->setHeight(static_cast<float>(_height));
}

void Particle::onUnspawn() {
  // A pending delayed show would otherwise reveal the parked particle, or cut short the delay of
  // its next life.
  _tweens.killDelayedCallsTo(this);
  if (_type == SPECIFIC) removeBody();
  setX(PARKED_X);
  setY(0);
  _xVelocity = _yVelocity = _gravity = _rotationVelocity = _alphaVelocity = 0;
  _isDead = true;
  setVisible(false);
}

void Particle::removeBody() {
  if (_body) _body->removeFromParent(true);
  _body = nullptr;
  _image = nullptr;
}

void Particle::destroy() {
  // Leaving the parent may drop the last other reference, so this one keeps the object alive until
  // the method returns.
  const auto keepAlive = sharedFromThis();
  onUnspawn();
  removeBody();
  removeFromParent(true);
}

}  // namespace pelloria
