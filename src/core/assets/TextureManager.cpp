/*
 * Keeps textures and atlases by name, creates them from image or compressed data, and evicts
 * unused ones when their estimated size passes a budget. Requests wait in a queue that an interval
 * timer works off; the finished texture is registered and everyone waiting for its name is
 * answered. Registering adds to the size estimate and may schedule a delayed eviction. initialize
 * must run before textures are requested by path, as it registers the loader factories. The
 * manager must be owned by a shared_ptr, because timers, uploads and restore hooks reach it
 * through weak pointers.
 */
#include "core/assets/TextureManager.h"

#include <algorithm>

#include "core/ErrorLog.h"
#include "core/assets/AdvancedTexture.h"
#include "core/assets/IResource.h"
#include "core/assets/IResourceManager.h"
#include "core/assets/TextureLoaderFactory.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/TexturePage.h"
#include "platform/files/ImageDecoder.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria {

namespace {

// Counts the whole root page, even for a texture that shows only part of it. A texture without a
// root counts as 0.
std::int64_t sizeOf(const platform::Texture& texture, bool compressed) {
  auto* root = const_cast<platform::Texture&>(texture).root();
  if (!root) return 0;
  return static_cast<std::int64_t>(root->pixelWidth()) * root->pixelHeight() *
         (compressed ? TextureManager::SIZE_TEXTURE_ATF : TextureManager::SIZE_TEXTURE_NOT_ATF);
}

// The restore hook's description path: the name up to its first "." and ".xml". The restore
// loader never reads it; it only names the resource.
std::string descriptionPathOf(const std::string& name) { return name.substr(0, name.find('.')) + ".xml"; }

}  // namespace

// A compressed texture whose upload has started: its completion applies only while this very
// command is still pending (not after clearAllTextuere or destroy).
struct TextureManager::PendingUpload {
  // Keeps the priority and atlas description for the completion; the compressed bytes have been
  // moved out by then.
  TextureCreateData request;
  std::shared_ptr<platform::TexturePage> texture;  // held while its pixels inflate
};

TextureManager::TextureManager(std::shared_ptr<IResourceManager> resourceManager,
                               std::shared_ptr<IFileManager> fileManager,
                               std::shared_ptr<platform::IRuntime> runtime,
                               std::shared_ptr<platform::RenderContext> context)
    : _resourceManager(std::move(resourceManager)),
      _fileManager(std::move(fileManager)),
      _runtime(std::move(runtime)),
      _context(std::move(context)) {}

TextureManager::~TextureManager() { cancelTimers(); }

void TextureManager::initialize(int createIntervalMs, int maxGpuMemoryMb) {
  _intervalCreateTextureMS = std::max(MIN_CREATE_INTERVAL_MS, createIntervalMs);
  // Widened before multiplying: 2048 MB is 2,147,483,648 bytes, one more than a 32-bit int can
  // hold.
  _maxGpuMemorySize = static_cast<std::int64_t>(maxGpuMemoryMb) * 1024 * 1024;
  _sizeTexture = 0;
  registerTextureLoaderFactories(*_resourceManager, *_fileManager, *this);
}

void TextureManager::cancelTimers() {
  stopCreateTimer();
  // An id of 0 means that no timer is set.
  if (_timerCheckRemove != 0 && _runtime) _runtime->clearTimer(_timerCheckRemove);
  _timerCheckRemove = 0;
}

void TextureManager::clearAllTextuere() {
  stopCreateTimer();
  _sizeTexture = 0;
  for (auto* registry : {&_listTexture, &_listTextureAtlas}) {
    for (auto& [name, item] : *registry) release(item);
    registry->clear();
  }
  _listCreateTexture.clear();
  _listLoadCreateTexture.clear();
  _listAsyncCreateCommand.clear();
}

void TextureManager::destroy() {
  clearAllTextuere();
  cancelTimers();
}

void TextureManager::release(Item& item) {
  // An item holds either a texture or an atlas; for an atlas its underlying texture is released.
  const auto& texture = item.texture ? item.texture : (item.atlas ? item.atlas->texture() : nullptr);
  if (auto* root = texture ? texture->root() : nullptr) root->release();
}

// Measured afresh from the registries at 4 bytes a pixel, compressed or not, so it can differ from
// _sizeTexture. A 1024 x 512 page gives 2,097,152.
std::int64_t TextureManager::gpuBytesHeld() const {
  std::int64_t bytes = 0;
  for (const auto* registry : {&_listTexture, &_listTextureAtlas})
    for (const auto& [name, item] : *registry) {
      const auto& texture = item.texture ? item.texture : item.atlas->texture();
      if (const auto* root = texture->root()) bytes += static_cast<std::int64_t>(root->pixelWidth()) * root->pixelHeight() * 4;
    }
  return bytes;
}

// Plain textures are searched first. An unknown name and an unused texture both give 0.
int TextureManager::useCount(const std::string& name) const {
  for (const auto* registry : {&_listTexture, &_listTextureAtlas})
    if (const auto found = registry->find(name); found != registry->end()) return found->second.useTexture;
  return 0;
}

// Each successful call counts one use, which removeTexture(name, false) gives back. While the
// count is above zero the budget check leaves the texture alone.
std::shared_ptr<platform::Texture> TextureManager::getTexture(const std::string& name) {
  const Item* item = use(_listTexture, name, TEXTURE_NOT_FOUND);
  return item ? item->texture : nullptr;
}

std::shared_ptr<platform::TextureAtlas> TextureManager::getTextureAtlas(const std::string& name) {
  const Item* item = use(_listTextureAtlas, name, ATLAS_NOT_FOUND);
  return item ? item->atlas : nullptr;
}

TextureManager::Item* TextureManager::use(Registry& registry, const std::string& name, const char* notFound) {
  const auto found = registry.find(name);
  if (found == registry.end()) {
    ErrorLog::add(notFound + name);
    return nullptr;
  }
  ++found->second.useTexture;
  return &found->second;
}

// Replaces an entry of the same name: with an estimate of 30, an old size of 8 and a new one of
// 12, the result is 34. The new item brings its own use count, which starts at 0.
void TextureManager::registerItem(Registry& registry, const std::string& name, Item item) {
  if (const auto found = registry.find(name); found != registry.end()) {
    ErrorLog::add(ALREADY_LOADED);
    // The old entry leaves the estimate and the GPU, unless the same texture comes again.
    _sizeTexture -= found->second.size;
    const bool same = found->second.texture == item.texture && found->second.atlas == item.atlas;
    if (!same) release(found->second);
    // Erased first, because emplace does not overwrite an existing key.
    registry.erase(found);
  }
  _sizeTexture += item.size;
  registry.emplace(name, std::move(item));
  if (_sizeTexture > _maxGpuMemorySize) scheduleCheckRemove();
}

void TextureManager::addTexture(const std::string& name, std::shared_ptr<platform::Texture> texture, int priority,
                                bool compressed) {
  if (!texture) return;
  // Braced initializers are evaluated left to right, so the size is read before the texture is
  // moved.
  Item item{0, priority, compressed, sizeOf(*texture, compressed), std::move(texture), nullptr};
  registerItem(_listTexture, name, std::move(item));
}

void TextureManager::addTextureAtlas(const std::string& name, std::shared_ptr<platform::TextureAtlas> atlas,
                                     int priority, bool compressed) {
  if (!atlas || !atlas->texture()) return;
  Item item{0, priority, compressed, sizeOf(*atlas->texture(), compressed), nullptr, std::move(atlas)};
  registerItem(_listTextureAtlas, name, std::move(item));
}

void TextureManager::remove(Registry& registry, const std::string& name, bool force) {
  const auto found = registry.find(name);
  if (found == registry.end()) return;
  --found->second.useTexture;
  // Without force only the use is given back. The entry stays registered, and can be fetched
  // again, until the budget check evicts it.
  if (!force) return;
  _sizeTexture -= found->second.size;
  release(found->second);
  registry.erase(found);
}

void TextureManager::removeTexture(const std::string& name, bool force) { remove(_listTexture, name, force); }
void TextureManager::removeTextureAtlas(const std::string& name, bool force) { remove(_listTextureAtlas, name, force); }

std::shared_ptr<IResource> TextureManager::createTextureFromUrl(const std::string& path) {
  return _resourceManager->createResource(FACTORY_TEXTURE, path);
}

std::shared_ptr<IResource> TextureManager::createTextureFromBinary(const std::string& name,
                                                                   std::vector<std::uint8_t> bytes) {
  return _resourceManager->createResource(FACTORY_TEXTURE_BINARY, name, {std::move(bytes)});
}

std::shared_ptr<IResource> TextureManager::createTextureAtlasFromUrl(const std::string& imagePath,
                                                                     const std::string& descriptionPath) {
  return _resourceManager->createResource(FACTORY_TEXTURE_ATLAS, imagePath, {descriptionPath});
}

// Appends to out without clearing it, and counts no use of the atlases.
std::vector<std::shared_ptr<platform::Texture>>& TextureManager::getTextures(
    const std::string& prefix, std::vector<std::shared_ptr<platform::Texture>>& out) const {
  for (const auto& [name, item] : _listTextureAtlas)
    for (auto& texture : item.atlas->getTextures(prefix)) out.push_back(std::move(texture));
  return out;
}

std::shared_ptr<platform::Texture> TextureManager::getTextureInAtlas(const std::string& name) const {
  // The first atlas in registry order that has the region wins.
  for (const auto& [atlasName, item] : _listTextureAtlas)
    if (auto region = item.atlas->getTexture(name)) return region;
  return nullptr;
}

// The budget check.

void TextureManager::scheduleCheckRemove() {
  if (!_runtime) return;
  // Restarting the delay merges a burst: five textures registered in quick succession over the
  // budget lead to one check after the last.
  if (_timerCheckRemove != 0) _runtime->clearTimer(_timerCheckRemove);
  std::weak_ptr<TextureManager> weak = weak_from_this();
  _timerCheckRemove = _runtime->setTimeout(CHECK_REMOVE_DELAY_MS, [weak] {
    if (const auto self = weak.lock()) self->checkRemove();
  });
}

bool TextureManager::evictLevel(Registry& registry, int priority) {
  bool removed = false;
  for (auto it = registry.begin(); it != registry.end();) {
    // Forced out here are only entries of this priority with no use left; a count below zero is
    // also treated as unused.
    if (it->second.useTexture > 0 || it->second.priority != priority) {
      ++it;
      continue;
    }
    _sizeTexture -= it->second.size;
    release(it->second);
    it = registry.erase(it);
    removed = true;
  }
  return removed;
}

// Evicts unused entries level by level, lowest priority first, and looks at the total only after a
// whole level. With a budget of 100 and an estimate of 120, a first level freeing 10 leaves 110,
// so the next one goes too; if that frees 15, the total is 95 and higher levels stay. If
// everything is in use, the estimate remains over the budget until a later registration schedules
// another check.
void TextureManager::checkRemove() {
  _timerCheckRemove = 0;
  bool removed = false;
  for (int level = PRIORITY_LOW; level <= PRIORITY_HIGH; ++level) {
    removed = evictLevel(_listTexture, level) | removed;
    removed = evictLevel(_listTextureAtlas, level) | removed;
    // Exactly at the budget still counts as over.
    if (removed && _sizeTexture < _maxGpuMemorySize) return;
  }
}

// Creation.

void TextureManager::pauseCreateTextures(bool paused) {
  _pauseCreateTextures = paused;
  if (paused)
    stopCreateTimer();
  else
    startCreateTimer();
}

void TextureManager::startCreateTimer() {
  // At most one interval runs at a time.
  if (_timerCreateTexture != 0 || !_runtime) return;
  std::weak_ptr<TextureManager> weak = weak_from_this();
  _timerCreateTexture = _runtime->setInterval(_intervalCreateTextureMS, [weak] {
    if (const auto self = weak.lock()) self->onCreateTick();
  });
}

void TextureManager::stopCreateTimer() {
  if (_timerCreateTexture != 0 && _runtime) _runtime->clearTimer(_timerCreateTexture);
  _timerCreateTexture = 0;
}

// Answers at once if the name is already registered. If it is being created, the requester only
// joins the waiting list, and the data, description and priority passed here are dropped.
// Otherwise the request is queued, and done is called when the creation succeeds or fails.
void TextureManager::createTexture(const std::string& name, bool isAtlas, TextureData data, std::string config,
                                   int priority, TextureCreated done) {
  if (isAtlas ? isTextureAtlas(name) : isTexture(name)) {
    if (done) done({});
    return;
  }
  if (const auto waiting = _listLoadCreateTexture.find(name); waiting != _listLoadCreateTexture.end()) {
    waiting->second.push_back(std::move(done));
    return;
  }
  _listLoadCreateTexture[name].push_back(std::move(done));
  // Stopping and starting again gives a full interval between this request and the next tick.
  stopCreateTimer();
  // Read before data is moved into the request.
  const bool compressed = data.isCompressed();
  TextureCreateData request{name, isAtlas, std::move(data), std::move(config), priority, compressed};
  // High priority goes to the very front, so of two such requests the later one is created first.
  if (priority == PRIORITY_HIGH)
    _listCreateTexture.push_front(std::move(request));
  else
    _listCreateTexture.push_back(std::move(request));
  startCreateTimer();
}

// Performs at most one blocking creation a tick, but starts the compressed uploads queued ahead of
// it. With asynchronous uploads on, a queue of compressed, compressed, image, image has the first
// three handled in tick one and the last in tick two; tick three finds it empty and stops the
// timer.
void TextureManager::onCreateTick() {
  while (!createNext()) {
  }
}

// Returns true when the tick should end, false when it may go on with the next request.
bool TextureManager::createNext() {
  if (_pauseCreateTextures || _listCreateTexture.empty()) {
    stopCreateTimer();
    return true;
  }
  // Taken off the queue before creation, whose callbacks may queue further requests.
  TextureCreateData request = std::move(_listCreateTexture.front());
  _listCreateTexture.pop_front();
  // The name may have been registered by addTexture since the request was queued.
  if (request.isAtlas ? isTextureAtlas(request.nameTexture) : isTexture(request.nameTexture)) {
    answer(request.nameTexture, {});
    return true;
  }
  // Worked out before the request is moved away.
  const bool startsUpload = request.atf() && _loadAsynkAtfTexture;
  create(std::move(request));
  // Compressed uploads run on their own: the tick goes on with the next request.
  return !startsUpload;
}

void TextureManager::create(TextureCreateData request) {
  // A copy, because the request may be moved into the pending upload below.
  const std::string name = request.nameTexture;
  std::string error;
  if (!request.atf()) {
    auto texture = AdvancedTexture::fromBitmapData(_context, *request.data.image, false, true, 1);
    // Lets go of the decoded pixels as soon as the texture has been made.
    request.data.image.reset();
    if (!texture) return fail(name, "the GPU refused the image");
    return applayCreateTexture(std::move(texture), request);
  }
  // The request still counts as compressed after this, since atf() reads the stored flag and not
  // the data.
  auto bytes = std::move(request.data.compressed);
  if (!_loadAsynkAtfTexture) {
    auto texture = AdvancedTexture::fromAtfData(_context, _runtime, std::move(bytes), 1, false, {}, &error);
    if (!texture) return fail(name, error);
    return applayCreateTexture(std::move(texture), request);
  }
  auto pending = std::make_shared<PendingUpload>(PendingUpload{std::move(request), nullptr});
  // Entered before the upload starts, because the callback applies its result only if it finds
  // this entry.
  _listAsyncCreateCommand[name] = pending;
  std::weak_ptr<TextureManager> weak = weak_from_this();
  std::weak_ptr<PendingUpload> command = pending;
  const auto uploaded = [weak, command, name](std::shared_ptr<platform::TexturePage> texture,
                                              const std::string& why) {
    const auto self = weak.lock();
    // This strong reference matters below: applayCreateTexture erases the map entry while still
    // using pending->request by reference.
    const auto pending = command.lock();
    if (!self || !pending) return;
    const auto found = self->_listAsyncCreateCommand.find(name);
    if (found == self->_listAsyncCreateCommand.end() || found->second != pending) return;
    if (!texture) return self->fail(name, why);
    self->applayCreateTexture(std::move(texture), pending->request);
  };
  pending->texture = AdvancedTexture::fromAtfData(_context, _runtime, std::move(bytes), 1, false, uploaded, &error);
  if (!pending->texture) fail(name, error);
}

// Finishes both the direct and the asynchronous path: sets the restore hook, registers the texture
// or builds its atlas, then answers. If the name was registered in the meantime, that entry stays
// and the requesters still get success.
void TextureManager::applayCreateTexture(std::shared_ptr<platform::Texture> texture, const TextureCreateData& request) {
  const std::string& name = request.nameTexture;
  _listAsyncCreateCommand.erase(name);
  setRestoreHook(texture, request);
  if (!request.isAtlas) {
    if (!isTexture(name)) addTexture(name, texture, request.priority, request.atf());
    return answer(name, {});
  }
  if (!isTextureAtlas(name)) {
    std::string why;
    auto atlas = platform::TextureAtlas::fromXml(texture, request.config, &why);
    if (!atlas) {
      // No registry holds this texture yet, so its GPU memory has to be released here.
      texture->root()->release();
      return fail(name, DESCRIPTION_REFUSED + why);
    }
    addTextureAtlas(name, std::move(atlas), request.priority, request.atf());
  }
  answer(name, {});
}

void TextureManager::fail(const std::string& name, const std::string& why) {
  ErrorLog::add(ERROR_CREATE_TEXTURE);
  _listAsyncCreateCommand.erase(name);
  // An empty string would mean success to the requesters, so a missing reason is replaced by the
  // general message.
  answer(name, why.empty() ? std::string(ERROR_CREATE_TEXTURE) : why);
}

void TextureManager::answer(const std::string& name, const std::string& error) {
  const auto found = _listLoadCreateTexture.find(name);
  if (found == _listLoadCreateTexture.end()) return;
  // The list is moved out and its entry erased before any call, so a callback can request the same
  // name again and start a new waiting list.
  const auto waiting = std::move(found->second);
  _listLoadCreateTexture.erase(found);
  for (const auto& done : waiting)
    if (done) done(error);
}

// Restore after a lost context: every texture made here reloads from its file, so neither its
// pixels nor its compressed bytes are kept in memory.
void TextureManager::setRestoreHook(const std::shared_ptr<platform::Texture>& texture,
                                    const TextureCreateData& request) {
  auto* root = texture ? texture->root() : nullptr;
  if (!root) return;
  // The hook is stored on the texture's page, so it holds the manager weakly and copies the name
  // rather than referring to the request.
  std::weak_ptr<TextureManager> weak = weak_from_this();
  const std::string name = request.nameTexture;
  const bool isAtlas = request.isAtlas;
  root->setRestoreHook([weak, name, isAtlas](platform::TexturePage&) {
    const auto self = weak.lock();
    if (!self) return;
    if (isAtlas)
      self->restoreTextureAtlasFromUrl(name, descriptionPathOf(name));
    else
      self->restoreTextureFromUrl(name);
  });
}

void TextureManager::restoreTextureFromUrl(const std::string& name) {
  // The registered name serves as the file path. load() is called directly, so the restore starts
  // even if the resource was put in the pending queue.
  if (auto resource = _resourceManager->createResource(FACTORY_RESTORE_TEXTURE, name)) resource->load();
}

void TextureManager::restoreTextureAtlasFromUrl(const std::string& name, const std::string& descriptionPath) {
  // The description path travels as the loader's extra argument.
  if (auto resource = _resourceManager->createResource(FACTORY_RESTORE_TEXTURE_ATLAS, name, {descriptionPath}))
    resource->load();
}

}  // namespace pelloria
