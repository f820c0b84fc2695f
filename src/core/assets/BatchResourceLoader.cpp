/*
 * Waits for a group of resources by counting their events. add() sorts them into files and the
 * rest, load() subscribes to those not yet loaded and starts them, and the two event handlers end
 * the wait. One pair of listeners serves all members, so a handler learns which one spoke from the
 * event's current target. Both handlers unsubscribe before they report.
 */
#include "core/assets/BatchResourceLoader.h"

#include <stdexcept>

#include "core/ErrorLog.h"
#include "core/assets/IFile.h"
#include "core/assets/IResourceManager.h"

namespace pelloria {

BatchResourceLoader::BatchResourceLoader(std::shared_ptr<IResourceManager> resourceManager)
    : _rm(std::move(resourceManager)),
      _completeListener(platform::makeListener([this](platform::Event& event) { onMemberComplete(event); })),
      _errorListener(platform::makeListener([this](platform::Event& event) { onMemberError(event); })) {}

// The listeners call into this object and members may outlive it, so they are removed here.
BatchResourceLoader::~BatchResourceLoader() { stopListening(); }

void BatchResourceLoader::add(std::shared_ptr<IResource> resource) {
  if (!resource) return;
  const std::string& path = resource->path();
  if (_batchFiles.contains(path) || _batchTextures.contains(path)) {
    ErrorLog::add(ALREADY_ADDED);
    return;
  }
  ++_countLoad;
  Members& members = std::dynamic_pointer_cast<IFile>(resource) ? _batchFiles : _batchTextures;
  members.emplace(path, std::move(resource));
}

// An empty batch counts as loaded, so load() on it completes at once.
bool BatchResourceLoader::isLoaded() const {
  if (_destroyed) return false;
  for (const auto* members : {&_batchFiles, &_batchTextures})
    for (const auto& [path, member] : *members)
      if (!member->isLoaded()) return false;
  return true;
}

double BatchResourceLoader::progress() const {
  if (_isLoaded) return 1;
  if (_countLoad == 0) return 0;
  return static_cast<double>(_countLoaded) / _countLoad;
}

void BatchResourceLoader::load() {
  if (isLoaded()) {
    dispatchEventWith(platform::Event::COMPLETE);
    return;
  }
  _isLoaded = false;
  _countLoaded = 0;
  // Every member is subscribed before anything starts: a member may end within its load.
  listenTo(_batchFiles);
  listenTo(_batchTextures);
  // A copy is walked because a member ending within its load can set off a listener that adds to
  // or destroys this batch.
  const auto files = _batchFiles;
  for (const auto& [path, file] : files)
    if (!file->isLoaded()) file->load();
  if (_rm) _rm->initiateQueueLoading();
}

// Members already loaded are not subscribed to, so they are counted up front: with three members,
// one of them loaded, the count starts at 1 and two completes bring it to 3.
void BatchResourceLoader::listenTo(Members& members) {
  for (const auto& [path, member] : members) {
    if (member->isLoaded()) {
      ++_countLoaded;
      continue;
    }
    member->addEventListener(platform::Event::COMPLETE, _completeListener);
    member->addEventListener(platform::Event::ERROR, _errorListener);
  }
}

std::string BatchResourceLoader::pathOf(const platform::EventDispatcher* member) const {
  for (const auto* members : {&_batchFiles, &_batchTextures})
    for (const auto& [path, candidate] : *members)
      if (candidate.get() == member) return path;
  return {};
}

void BatchResourceLoader::onMemberComplete(platform::Event& event) {
  ++_countLoaded;
  const std::string path = pathOf(event.currentTarget());
  if (_debug[path]++ > 0) throw std::logic_error(LOADING_BUG + path);
  if (_countLoaded != _countLoad) return;
  // Unsubscribing first lets a listener refill and load the batch again without losing the new
  // subscriptions; it also keeps a later reload of a member from being counted.
  stopListening();
  _isLoaded = true;
  dispatchEventWith(platform::Event::COMPLETE);
}

// The remaining members are not unloaded here; their later events simply go unheard.
void BatchResourceLoader::onMemberError(platform::Event& event) {
  _failedPath = pathOf(event.currentTarget());
  stopListening();
  dispatchEventWith(platform::Event::ERROR);
}

void BatchResourceLoader::stopListening() {
  for (const auto* members : {&_batchFiles, &_batchTextures})
    for (const auto& [path, member] : *members) {
      member->removeEventListener(platform::Event::COMPLETE, _completeListener);
      member->removeEventListener(platform::Event::ERROR, _errorListener);
    }
}

std::shared_ptr<IResource> BatchResourceLoader::getResourceLoadeded(const std::string& path) const {
  for (const auto* members : {&_batchFiles, &_batchTextures})
    if (const auto found = members->find(path); found != members->end()) return found->second;
  return nullptr;
}

void BatchResourceLoader::destroy() {
  stopListening();
  for (auto* members : {&_batchFiles, &_batchTextures}) {
    for (const auto& [path, member] : *members) member->unload();
    members->clear();
  }
  // With both maps empty isLoaded() would answer true, hence the flag.
  _destroyed = true;
}

}  // namespace pelloria
