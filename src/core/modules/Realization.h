#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>

namespace pelloria {

// A service object filed under the qualified name of the interface it realizes. It remembers
// that interface, so a lookup typed with another interface gets null instead of a bad cast.
class Realization {
 public:
  Realization() = default;

  template <class Interface>
  static Realization of(std::type_identity_t<std::shared_ptr<Interface>> object) {
    Realization realization;
    if (object) {
      realization._object = std::move(object);
      realization._interface = &typeid(Interface);
    }
    return realization;
  }

  template <class Interface>
  std::shared_ptr<Interface> as() const {
    if (!_object || *_interface != typeid(Interface)) return nullptr;
    return std::static_pointer_cast<Interface>(_object);
  }

  explicit operator bool() const { return _object != nullptr; }
  const void* get() const { return _object.get(); }

 private:
  std::shared_ptr<void> _object;
  const std::type_info* _interface = nullptr;
};

}  // namespace pelloria
