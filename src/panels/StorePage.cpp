/*
 * Maps a page's role to its configured store address and has the runtime open it, after recording
 * the page view.
 */
#include "panels/StorePage.h"

#include "constants/GameProperties.h"
#include "core/ModuleParameters.h"
#include "core/analytic/IAnalyticManager.h"
#include "core/app/IApplicationContext.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria {

const std::string& StorePage::address(Page page) {
  return page == Page::MakersGames ? GameProperties::QuorviaStoreLink() : GameProperties::PelloriaStoreLink();
}

void StorePage::open(Page page, const std::string& pageView, IAnalyticManager* analytics,
                     const std::shared_ptr<IApplicationContext>& context) {
  if (analytics) analytics->pageView(pageView);
  // With no context or no stage nothing opens, though the page view has been recorded by then.
  if (const auto runtime = context ? ModuleParameters::stage(context->getInitParameters()) : nullptr)
    runtime->openURL(address(page));
}

}  // namespace pelloria
