/*
 * Turns a type_info into a readable class name by demangling it, or returns the raw name when that
 * fails.
 */
#include "platform/events/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace pelloria::platform {

std::string TypeName::qualified(const std::type_info& type) {
  int status = 0;
  // The demangler allocates with malloc, so free has to release the result.
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string TypeName::unqualified(const std::type_info& type) {
  std::string name = qualified(type);
  const auto cut = name.rfind("::");
  return cut == std::string::npos ? name : name.substr(cut + 2);
}

}  // namespace pelloria::platform
