#pragma once

#include <string>
#include <typeinfo>

namespace pelloria::platform {

// Readable class names from the type system: "pelloria::FSMEvent" (qualified) or "FSMEvent".
// Pools are keyed by the qualified name, so a registration and an object's own class agree.
class TypeName {
 public:
  static std::string qualified(const std::type_info& type);
  static std::string unqualified(const std::type_info& type);

  template <class T>
  static std::string qualified() {
    return qualified(typeid(T));
  }
};

}  // namespace pelloria::platform
