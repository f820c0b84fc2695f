#pragma once

#include <string>

#include "core/app/preloader/IApplicationPreloaderAction.h"

namespace pelloria {

// The base of the preloader actions: an id, a progress weight, no head start and an execute()
// that is done at once.
class BaseApplicationPreloaderAction : public IApplicationPreloaderAction {
 public:
  BaseApplicationPreloaderAction(std::string id, double progressWeight)
      : _id(std::move(id)), _progressWeight(progressWeight) {}

  void prepare(const std::shared_ptr<IApplicationContext>&) override {}
  void execute(const std::shared_ptr<IApplicationContext>& context) override { handleExecutionCompleted(); }
  double getProgressWeight() const override { return _progressWeight; }
  const std::string& getId() const override { return _id; }

 protected:
  void handleExecutionCompleted();
  void handleExecutionFailed();

  std::string _id;
  double _progressWeight;

 private:
  void report(const char* type);
};

}  // namespace pelloria
