#pragma once

#include <memory>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/events/Listener.h"

namespace pelloria {

class ITextureManager;
class LevelsPagePip;

// The row of page pips under the level grid. A touch that begins on a pip asks for its page
// with PIP_ACTIVATE_EVENT_TYPE {index} on the row.
class LevelsPagePips : public platform::Sprite {
 public:
  static constexpr const char* PIP_ACTIVATE_EVENT_TYPE = "PIP_ACTIVATE_EVENT_TYPE";
  static constexpr float PIPS_SPACING_X = 38;

  // Data of PIP_ACTIVATE_EVENT_TYPE.
  struct Activation {
    int index = 0;
  };

  static std::shared_ptr<LevelsPagePips> create() { return std::shared_ptr<LevelsPagePips>(new LevelsPagePips()); }

  // Centred on the row's origin; the current page is only kept, every pip starts unlit.
  void initialize(const std::shared_ptr<ITextureManager>& textures, int pageCount, int currentPage, bool lastIsHat);
  void setCurrentPage(int page);
  void dispose() override;

  const std::vector<std::shared_ptr<LevelsPagePip>>& pips() const { return _pips; }
  int currentPage() const { return _currentPage; }

 protected:
  LevelsPagePips() = default;

 private:
  void onTouch(platform::Event& event);

  int _currentPage = 0;
  std::vector<std::shared_ptr<LevelsPagePip>> _pips;
  platform::Listener _onTouch;
};

}  // namespace pelloria
