#pragma once

#include <memory>
#include <string>

namespace pelloria {

class IAnalyticManager;
class IApplicationContext;

// The two pages of the platform's store that popups lead to, by their role. No other address
// leaves the game from a popup, and each goes out only in the form its setting allows.
class StorePage {
 public:
  enum class Page { MakersGames, ThisGame };

  static const std::string& address(Page page);
  // Records the page view, then opens the page in the system browser as a new window.
  static void open(Page page, const std::string& pageView, IAnalyticManager* analytics,
                   const std::shared_ptr<IApplicationContext>& context);
};

}  // namespace pelloria
