#pragma once

#include <memory>

#include "core/app/preloader/IApplicationPreloadManager.h"
#include "core/app/preloader/IApplicationPreloaderAction.h"

namespace pelloria {

class IApplicationContext;

// The start-up preloader. For now it runs the preloader actions one at a time, in list order
// (a failed action counts as done), and then reports "complete" once; loading the asset lists
// comes with the asset pipeline.
class ApplicationPreloadManager : public IApplicationPreloadManager {
 public:
  ApplicationPreloadManager(std::shared_ptr<IApplicationContext> context, PreloaderActions actions);

  void initialize() override;
  std::shared_ptr<ApplicationPreloaderView> getView() const override { return _preloaderView; }
  void destroy() override;

 private:
  void runNextAction();
  void onActionEnded(platform::Event& event);
  void listenTo(IApplicationPreloaderAction& action, bool on);

  std::shared_ptr<IApplicationContext> _context;
  std::shared_ptr<ApplicationPreloaderView> _preloaderView;
  PreloaderActions _actions;
  int _currentActionIdx = -1;
  platform::Listener _actionListener;
};

}  // namespace pelloria
