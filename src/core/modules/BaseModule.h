#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/modules/IModule.h"

namespace pelloria {

// The base of every module: no service, an initialisation that does nothing. A concrete module
// lists its interface names in its constructor, builds its services in initialize() and then
// reports through handleModuleInitialization(), at once or from a later callback.
class BaseModule : public IModule {
 public:
  void initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) override {}
  std::shared_ptr<IModuleInfo> getModuleInfo() const override { return _info; }
  const std::vector<std::string>& getInterfaces() const override { return _interfaces; }
  Realization getRealization(std::string_view name) const override { return {}; }
  void destroy() override {}

 protected:
  void handleModuleInitialization();
  void handleModuleInitializationWithErrors();

  std::vector<std::string> _interfaces;
  std::shared_ptr<IModuleInfo> _info;

 private:
  void report(const char* type);
};

}  // namespace pelloria
