#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ParameterDictionary.h"
#include "core/modules/Realization.h"
#include "platform/events/EventDispatcher.h"

namespace pelloria {

class IApplicationContext;
class IModuleInfo;

// A unit of the application that, once initialised, provides services by interface. It reports
// the end of its initialisation with a ModuleEvent on itself, inside initialize() or later.
// A module that needs the context after initialize() keeps it weakly: the context owns it.
class IModule : public platform::EventDispatcher {
 public:
  virtual void initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) = 0;
  virtual std::shared_ptr<IModuleInfo> getModuleInfo() const = 0;
  // The qualified names of the interfaces the module provides.
  virtual const std::vector<std::string>& getInterfaces() const = 0;
  virtual Realization getRealization(std::string_view name) const = 0;
  virtual void destroy() = 0;
};

}  // namespace pelloria
