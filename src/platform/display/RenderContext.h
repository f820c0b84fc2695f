#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pelloria::platform {

class IRenderBackend;
class TexturePage;

// One instance of the GPU display tree's device: the backend, every live GPU texture made on
// it (so a lost device can be refilled), the content scale factor and a free per-instance data
// store. Textures hold it weakly: a texture that outlives its context turns inert.
class RenderContext : public std::enable_shared_from_this<RenderContext> {
 public:
  explicit RenderContext(std::unique_ptr<IRenderBackend> backend);
  ~RenderContext();
  RenderContext(const RenderContext&) = delete;
  RenderContext& operator=(const RenderContext&) = delete;

  IRenderBackend& backend() { return *_backend; }

  float contentScaleFactor() const { return _contentScaleFactor; }
  void setContentScaleFactor(float scale) { _contentScaleFactor = scale > 0 ? scale : 1; }

  // Free data kept per display-tree instance (the font registry lives here).
  std::map<std::string, std::any>& data() { return _data; }

  // Called by TexturePage on creation and destruction.
  void registerTexture(const std::shared_ptr<TexturePage>& texture);
  void unregisterTexture(const TexturePage* texture);

  // When the backend reports a lost device: re-creates every live texture (empty) and calls
  // each one's restore hook. Returns true when a restore ran.
  bool restoreIfLost();

  // A texture of this context got new pixels or went away since the last drawCompleted(), so
  // whatever shows it must be drawn again.
  void noteTextureChange() { _texturesChanged = true; }
  bool texturesChanged() const { return _texturesChanged; }
  void drawCompleted() { _texturesChanged = false; }

 private:
  std::unique_ptr<IRenderBackend> _backend;
  std::vector<std::weak_ptr<TexturePage>> _textures;
  std::map<std::string, std::any> _data;
  float _contentScaleFactor = 1;
  bool _texturesChanged = true;
};

}  // namespace pelloria::platform
