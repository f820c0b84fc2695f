#pragma once

#include <memory>

#include "core/assets/OutcomeListener.h"
#include "core/assets/TextureLoader.h"

namespace pelloria {

class IFile;

// A single texture from its file, cached in the file manager under the path.
class LoaderTextureFile : public TextureLoader {
 public:
  LoaderTextureFile(IFileManager& fileManager, std::string resourceId, std::string path,
                    TextureManager& textureManager, const LoaderArguments& extra = {});
  ~LoaderTextureFile() override;

  void load() override;

 protected:
  void readFile();
  virtual void onFileArrived(IFile& file);

 private:
  void onFileEnded(bool failed);

  std::shared_ptr<IFile> _file;
  OutcomeListener _outcome;
};

// After a lost context: reads the file again and fills the registered texture.
class RestoreLoaderTextureFile : public LoaderTextureFile {
 public:
  using LoaderTextureFile::LoaderTextureFile;
  void load() override { readFile(); }

 protected:
  void onFileArrived(IFile& file) override;
};

}  // namespace pelloria
