#pragma once

#include <memory>
#include <string_view>

#include "core/ErrorLog.h"
#include "core/modules/BaseModule.h"

namespace pelloria {

// A module that serves one interface: it lists the interface, keeps the service it makes in
// initialize() and answers for that one name. Some modules report any other name as a fault.
template <class Interface>
class SingleServiceModule : public BaseModule {
 public:
  static constexpr const char* INTERFACE_NOT_REGISTRED = "interface not registred";

  Realization getRealization(std::string_view name) const override {
    if (name == Interface::NAME) return Realization::of<Interface>(_service);
    if (_reportsUnknownInterface) ErrorLog::add(INTERFACE_NOT_REGISTRED);
    return {};
  }

 protected:
  SingleServiceModule(std::shared_ptr<IModuleInfo> info, bool reportsUnknownInterface = false)
      : _reportsUnknownInterface(reportsUnknownInterface) {
    _info = std::move(info);
    _interfaces.push_back(Interface::NAME);
  }

  // Tears the service down and lets it go, for modules whose service ends with them.
  void destroyService() {
    if (_service) _service->destroy();
    _service.reset();
  }

  std::shared_ptr<Interface> _service;

 private:
  bool _reportsUnknownInterface;
};

}  // namespace pelloria
