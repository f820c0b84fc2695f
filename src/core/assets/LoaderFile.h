#pragma once

#include <memory>

#include "core/assets/FileContent.h"
#include "core/assets/FileInfo.h"
#include "core/assets/ILoaderFactory.h"
#include "core/assets/Loader.h"
#include "core/assets/OutcomeListener.h"
#include "core/assets/Resource.h"

namespace pelloria {

class IFile;

// The resource manager's three built-in file kinds: a file of one explicit type, read through
// the file manager (string files uncached, image and byte files cached under the path).
class LoaderFile : public Loader {
 public:
  LoaderFile(IFileManager& fileManager, std::string resourceId, std::string path, int type);
  ~LoaderFile() override;

  void load() override;
  const FileContent& content() const { return _content; }

 private:
  void onFileEnded(bool failed);

  int _type;
  std::shared_ptr<IFile> _file;
  FileContent _content;
  OutcomeListener _outcome;
};

// A resource whose content is its file loader's.
class ResourceFile : public Resource {
 public:
  using Resource::Resource;
  const FileContent& content() const;
};

// The factory of one built-in kind, under its registry id; it ignores the extra arguments.
template <int Type>
class LoaderFactoryFile : public ILoaderFactory {
 public:
  explicit LoaderFactoryFile(IFileManager& fileManager) : _fileManager(fileManager) {}
  std::shared_ptr<ILoader> create(const std::string& resourceId, const std::string& path,
                                  const LoaderArguments&) override {
    return std::make_shared<LoaderFile>(_fileManager, resourceId, path, Type);
  }

 private:
  IFileManager& _fileManager;
};

class ResourceFactoryFile : public IResourceFactory {
 public:
  std::shared_ptr<IResource> create(std::shared_ptr<ILoader> loader) override {
    return std::make_shared<ResourceFile>(std::move(loader));
  }
};

using LoaderFactoryString = LoaderFactoryFile<FileInfo::STRING_TYPE>;
using LoaderFactoryImage = LoaderFactoryFile<FileInfo::IMAGE_TYPE>;
using LoaderFactoryBinary = LoaderFactoryFile<FileInfo::BINARY_TYPE>;

}  // namespace pelloria
