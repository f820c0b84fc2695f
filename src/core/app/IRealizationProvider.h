/*
 * Declares a store of services keyed by interface name, with typed templates over the by-name
 * calls so that callers need not spell out the key.
 */
#pragma once

#include <memory>
#include <string_view>

#include "core/modules/Realization.h"

namespace pelloria {

class IApplicationContext;

// Services that the configurator supplies itself, found when no module provides the interface.
class IRealizationProvider {
 public:
  virtual ~IRealizationProvider() = default;

  virtual void init(const std::shared_ptr<IApplicationContext>& context) = 0;
  virtual Realization getRealizationByName(std::string_view name) const = 0;
  virtual void addRealizationByName(std::string_view name, Realization realization) = 0;
  virtual void clear() = 0;

  // Key and result type both come from Interface, so the two cannot drift apart at the call.
  template <class Interface>
  std::shared_ptr<Interface> getRealization() const {
    return getRealizationByName(Interface::NAME).template as<Interface>();
  }
  template <class Interface>
  void addRealization(std::shared_ptr<Interface> object) {
    // Interface is named explicitly so that the object is wrapped under the same type that
    // getRealization asks for.
    addRealizationByName(Interface::NAME, Realization::of<Interface>(std::move(object)));
  }
};

}  // namespace pelloria
