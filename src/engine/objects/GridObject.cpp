/*
 * Gives the board's objects their shared means: pictures, sounds, random numbers and tweens
 * through Services, and a body placed by cell. Pictures, sound, grid and random source may be
 * absent; the helpers then return a fallback or do nothing. A subclass sets its cell, calls
 * moveToCell() and fills a body.
 */
#include "engine/objects/GridObject.h"

#include <mutex>
#include <set>

#include "core/Logger.h"
#include "core/assets/ITextureManager.h"
#include "core/common/RandomSource.h"
#include "core/sounds/ISoundManager.h"
#include "engine/model/GridGeometry.h"
#include "platform/display/Image.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {
namespace {

// The set is shared by all objects and guarded by a lock, so a name is logged once even when
// several threads ask for it.
void reportMissingOnce(const std::string& name) {
  static std::mutex guard;
  static std::set<std::string> reported;
  const std::lock_guard lock(guard);
  if (reported.insert(name).second) Logger::log("No image in the atlases", name);
}

}  // namespace

std::shared_ptr<platform::Image> GridObject::Services::image(const std::string& name) const {
  return image(textureManager ? textureManager->getTextureInAtlas(name) : nullptr, name);
}

std::shared_ptr<platform::Image> GridObject::Services::image(std::shared_ptr<platform::Texture> texture,
                                                             const std::string& name) const {
  if (!texture) {
    reportMissingOnce(name);
    return nullptr;
  }
  return platform::Image::create(std::move(texture));
}

std::shared_ptr<platform::Image> GridObject::Services::imageOrEmpty(const std::string& name) const {
  if (auto picture = image(name)) return picture;
  return platform::Image::create(nullptr);
}

void GridObject::Services::playSound(const std::string& id, double volume) const {
  if (soundManager) soundManager->playSound(id, 0, volume);
}

const GridGeometry& GridObject::Services::grid() const {
  // Static, so the reference handed out stays valid after the call.
  static const GridGeometry startValues;
  return geometry ? *geometry : startValues;
}

double GridObject::Services::random01() const { return (random ? *random : RandomSource::standard()).next(); }

std::shared_ptr<platform::Tween> GridObject::Services::tween(const std::shared_ptr<platform::ITweenable>& target,
                                                             double duration, platform::TweenVars vars,
                                                             std::weak_ptr<const void> owner) const {
  vars.owner = std::move(owner);
  return tweens->to(target, duration, std::move(vars));
}

GridObject::GridObject(Services services) : _services(std::move(services)) {
  // Filled in here so that tweens() can dereference the pointer without a check.
  if (!_services.tweens) _services.tweens = &platform::TweenEngine::shared();
}

// With a tile diameter of 40, column 3 begins at x 120.
double GridObject::cellX(int col) const { return col * geometry().tileDiameter(); }
double GridObject::cellY(int row) const { return row * geometry().tileDiameter(); }

void GridObject::moveToCell() {
  setX(static_cast<float>(cellX(_col)));
  setY(static_cast<float>(cellY(_row)));
}

void GridObject::replaceBody() {
  removeBody();
  _body = platform::Sprite::create();
}

void GridObject::removeBody() {
  if (!_body) return;
  // The tweens are looked up by the body's address, so they are stopped while _body still holds
  // it. Without this they would go on driving a sprite that is no longer shown.
  tweens().killTweensOf(_body.get());
  _body->removeFromParent(true);
  _body = nullptr;
}

void GridObject::destroy() {
  removeBody();
  removeFromParent(true);
}

}  // namespace pelloria
