/*
 * Loads one skeletal-animation library as two parallel jobs, the description files and the texture
 * atlas, and joins them in build(). Each job reports through its own outcome listener, and the one
 * that ends second starts the build. Errors meet in fail(), which sets _failed so that later
 * callbacks do nothing.
 */
#include "core/animation/LoaderSkeletalAnimation.h"

#include "core/animation/ISkeletalAnimationManager.h"
#include "core/assets/FileInfo.h"
#include "core/assets/FileList.h"
#include "core/assets/IFile.h"
#include "core/assets/IFileManager.h"
#include "core/assets/IResource.h"
#include "core/assets/ITextureManager.h"
#include "platform/json/Json.h"

namespace pelloria {

namespace {

// Gives an empty string for a missing entry or one that is not a std::string; two extra arguments,
// for example, leave _skeletonPath empty. The pointer form of any_cast returns null on a wrong
// type instead of throwing.
std::string textAt(const LoaderArguments& extra, std::size_t index) {
  if (index >= extra.size()) return {};
  if (const auto* text = std::any_cast<std::string>(&extra[index])) return *text;
  return {};
}

}  // namespace

LoaderSkeletalAnimation::LoaderSkeletalAnimation(IFileManager& fileManager, std::string resourceId, std::string name,
                                                 ITextureManager& textureManager, ISkeletalAnimationManager& manager,
                                                 const LoaderArguments& extra)
    : Loader(fileManager, std::move(resourceId), std::move(name)),
      _textureManager(textureManager),
      _manager(manager),
      _imagePath(textAt(extra, 0)),
      _descriptionPath(textAt(extra, 1)),
      _skeletonPath(textAt(extra, 2)),
      _filesOutcome([this](bool failed) { onFilesEnded(failed); }),
      _atlasOutcome([this](bool failed) { onAtlasEnded(failed); }) {}

void LoaderSkeletalAnimation::load() {
  _files = _fileManager.createFilesFromFileInfoList({FileInfo(_skeletonPath), FileInfo(_descriptionPath)}, false);
  _filesOutcome.listenTo(_files);
  _files->load();
  // The files may end inside load(); if they failed there, fail() has already reported it and the
  // atlas must not be requested.
  if (_failed) return;
  _atlasResource = _textureManager.createTextureAtlasFromUrl(_imagePath, _descriptionPath);
  if (!_atlasResource) return fail("no atlas for " + _imagePath);
  _atlasOutcome.listenTo(_atlasResource);
  _atlasResource->load();
}

void LoaderSkeletalAnimation::onFilesEnded(bool failed) {
  if (_failed) return;
  if (failed) return fail("cannot read " + _skeletonPath + " or " + _descriptionPath);
  _filesArrived = true;
  _progress += PROGRESS_FILES;
  // A set _atlas means the atlas came first. If it is still null, onAtlasEnded() finds
  // _filesArrived true and builds instead.
  if (_atlas) build();
}

void LoaderSkeletalAnimation::onAtlasEnded(bool failed) {
  if (_failed) return;
  if (failed) return fail("cannot load the atlas " + _imagePath);
  _atlas = _textureManager.getTextureAtlas(_imagePath);
  _progress += PROGRESS_ATLAS;
  if (_filesArrived) build();
}

void LoaderSkeletalAnimation::build() {
  // The atlas itself is read by the texture manager; the skeleton alone matters here.
  const auto skeleton = platform::json::parse(_files->getLoadedFile(_skeletonPath)->content().text());
  // Placed after the parse, which needs the text, and before the checks, so the files are unloaded
  // whether or not the skeleton is usable.
  _files->unload();
  if (!skeleton.ok()) return fail(_skeletonPath + ": " + skeleton.error);
  if (!_manager.createAnimation(_path, _atlas, _imagePath, *skeleton.value)) return fail(_skeletonPath + ": no skeleton");
  loadComplete();
}

void LoaderSkeletalAnimation::fail(const std::string& why) {
  // Set before the listeners stop and the files unload, so an outcome arriving meanwhile returns
  // early and loadError() is not reached twice.
  _failed = true;
  _filesOutcome.stop();
  _atlasOutcome.stop();
  if (_files) _files->unload();
  loadError(why);
}

}  // namespace pelloria
