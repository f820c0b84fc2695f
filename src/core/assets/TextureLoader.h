#pragma once

#include <memory>
#include <string>

#include "core/assets/FileContent.h"
#include "core/assets/ILoaderFactory.h"
#include "core/assets/Loader.h"
#include "core/assets/TextureCreateData.h"

namespace pelloria::platform {
class TexturePage;
}

namespace pelloria {

class TextureManager;

// What the texture loaders share: the texture manager, the hand-over of a file's content as
// texture data, and the manager's answer as this loader's end.
class TextureLoader : public Loader {
 public:
  static constexpr double PROGRESS_FILES_ARRIVED = 0.4;

 protected:
  TextureLoader(IFileManager& fileManager, std::string resourceId, std::string path, TextureManager& textureManager);

  // The manager's answer ends this loader, if it is still alive then. Whoever reports the
  // failure names the loader's file, so the error does not.
  TextureCreated endWhenCreated();
  // The manager's error as this loader reports it.
  virtual std::string describe(const std::string& error) const { return error; }
  // Pixels of an image file, the bytes of any other: handed over, not copied.
  static TextureData dataOf(FileContent content);
  // Fills a texture again from a file's content after a lost context.
  static bool upload(platform::TexturePage& base, const FileContent& content);

  TextureManager& _textureManager;
};

}  // namespace pelloria
