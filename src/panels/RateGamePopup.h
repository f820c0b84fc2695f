#pragma once

#include <memory>

#include "core/panels/BasePopup.h"
#include "platform/events/Listener.h"

namespace pelloria {

class IAnalyticManager;

// Asks for a rating of the game in the platform's store, over the end-of-level popup of
// certain won levels. It shows itself only after a pause, so the end of the level is seen
// first, and plays no sound of its own.
class RateGamePopup : public BasePopup {
 public:
  static constexpr const char* RATE = "Rate!";
  static constexpr const char* LATER = "Later";
  static constexpr double APPEAR_DELAY = 2;  // seconds
  static constexpr double SCRIM_ALPHA = 0.88;

  // Records its page view at once, before it is built.
  explicit RateGamePopup(const std::shared_ptr<IApplicationContext>& context);

  void appear() override;
  void disappear() override;
  void dispose() override;

  const std::shared_ptr<platform::Image>& picture() const { return _picture; }
  const std::shared_ptr<platform::Button>& rateButton() const { return _rateButton; }

 protected:
  void buildElements() override;

 private:
  void onRate();

  std::shared_ptr<IAnalyticManager> _analytics;
  std::shared_ptr<platform::Image> _picture;
  std::shared_ptr<platform::Button> _rateButton;
  platform::Listener _onRate;
};

}  // namespace pelloria
