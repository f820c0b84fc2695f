#pragma once

#include <memory>
#include <string>

#include "core/assets/BaseFile.h"

namespace pelloria::platform {
class NativeContainer;
class NativePicture;
}  // namespace pelloria::platform

namespace pelloria {

// An image file (type 1); its content is the decoded straight-alpha picture. A picture the
// decoder refuses is an error, never a stand-in. Given a container of the runtime's display
// list, the picture is also shown in it once loaded: scaled to cover a box of width x height
// pixels (-1: no box) and cropped to it, and centred on the container's origin with "center".
class FileImage : public BaseFile {
 public:
  static constexpr const char* ERROR_LOAD_FILE = "error load file, path ";
  static constexpr const char* CENTER = "center";
  static constexpr const char* LEFT_TOP = "leftTop";

  FileImage(FileInfo file, std::shared_ptr<const FileSource> source,
            std::shared_ptr<platform::NativeContainer> parent = nullptr, int width = -1, int height = -1,
            std::string align = LEFT_TOP, bool smoothing = false);

  // The picture shown in the container; null without one or before loading.
  const std::shared_ptr<platform::NativePicture>& picture() const { return _picture; }

 protected:
  void giveUp(const std::string& error) override;
  void onLoaded() override;

 private:
  void fit();

  std::weak_ptr<platform::NativeContainer> _parent;
  int _width;
  int _height;
  std::string _align;
  bool _smoothing;
  std::shared_ptr<platform::NativePicture> _picture;
};

}  // namespace pelloria
