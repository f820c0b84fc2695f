/*
 * Declares the loader for one animation library and the factory that makes such loaders on
 * request. The factory keeps references to the shared services and passes them on with the extra
 * arguments, from which the loader takes its three paths. The loader then holds its files, atlas
 * and progress flags until both halves are in.
 */
#pragma once

#include <memory>
#include <string>

#include "core/assets/ILoaderFactory.h"
#include "core/assets/Loader.h"
#include "core/assets/OutcomeListener.h"

namespace pelloria::platform {
class TextureAtlas;
}

namespace pelloria {

class FileList;
class ISkeletalAnimationManager;
class ITextureManager;

// One library: its skeleton and atlas description files (uncached) and its atlas, loaded side
// by side; registered with the manager once both have arrived. Files +0.4, atlas +0.3.
class LoaderSkeletalAnimation : public Loader {
 public:
  // Together the two shares add 0.7 to the progress; the build that follows adds no share of its
  // own.
  static constexpr double PROGRESS_FILES = 0.4;
  static constexpr double PROGRESS_ATLAS = 0.3;

  // The extra arguments: the atlas image, the atlas description and the skeleton paths.
  LoaderSkeletalAnimation(IFileManager& fileManager, std::string resourceId, std::string name,
                          ITextureManager& textureManager, ISkeletalAnimationManager& manager,
                          const LoaderArguments& extra);

  void load() override;

 private:
  void onFilesEnded(bool failed);
  void onAtlasEnded(bool failed);
  void build();
  void fail(const std::string& why);

  ITextureManager& _textureManager;
  ISkeletalAnimationManager& _manager;
  std::string _imagePath;
  std::string _descriptionPath;
  std::string _skeletonPath;
  std::shared_ptr<FileList> _files;
  // Kept as a member so that the resource stays alive while its load is pending.
  std::shared_ptr<IResource> _atlasResource;
  std::shared_ptr<platform::TextureAtlas> _atlas;
  // Needed beside _atlas because _files is set as soon as loading starts and so cannot show that
  // the files have arrived.
  bool _filesArrived = false;
  bool _failed = false;
  // Both listeners are declared last, so they are destroyed before the files and the atlas
  // resource they listen to.
  OutcomeListener _filesOutcome;
  OutcomeListener _atlasOutcome;
};

class LoaderFactorySkeletalAnimation : public ILoaderFactory {
 public:
  static constexpr const char* ID = "LoaderFactorySkeletalAnimation";

  LoaderFactorySkeletalAnimation(IFileManager& fileManager, ITextureManager& textureManager,
                                 ISkeletalAnimationManager& manager)
      : _fileManager(fileManager), _textureManager(textureManager), _manager(manager) {}
  std::shared_ptr<ILoader> create(const std::string& resourceId, const std::string& path,
                                  const LoaderArguments& extra) override {
    return std::make_shared<LoaderSkeletalAnimation>(_fileManager, resourceId, path, _textureManager, _manager, extra);
  }

 private:
  // Held by reference, not owned: the services and the manager must outlive this factory and the
  // loaders it creates.
  IFileManager& _fileManager;
  ITextureManager& _textureManager;
  ISkeletalAnimationManager& _manager;
};

}  // namespace pelloria
