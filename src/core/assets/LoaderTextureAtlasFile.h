#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/assets/OutcomeListener.h"
#include "core/assets/TextureLoader.h"

namespace pelloria {

class FileInfo;
class FileList;

// An atlas from its picture and its description, both read uncached; registered under the
// picture's path. A failure of either file fails the atlas.
class LoaderTextureAtlasFile : public TextureLoader {
 public:
  // The description path is the first extra argument (a std::string).
  LoaderTextureAtlasFile(IFileManager& fileManager, std::string resourceId, std::string path,
                         TextureManager& textureManager, const LoaderArguments& extra);

  void load() override;

 protected:
  void readFiles(std::vector<FileInfo> files);
  virtual void onFilesArrived(FileList& files);
  // A refused description is named by its own file.
  std::string describe(const std::string& error) const override;

  std::string _pathXml;

 private:
  void onListEnded(bool failed);

  std::shared_ptr<FileList> _list;
  OutcomeListener _outcome;
};

// After a lost context: reads the picture alone (the atlas keeps its regions) and fills it.
class RestoreLoaderTextureAtlasFile : public LoaderTextureAtlasFile {
 public:
  using LoaderTextureAtlasFile::LoaderTextureAtlasFile;
  void load() override;

 protected:
  void onFilesArrived(FileList& files) override;
};

}  // namespace pelloria
