#pragma once

#include <stdexcept>
#include <string>

namespace pelloria::modules {

// The module registry's faults. They stop the start-up: nothing in the road catches them. Kept in
// their own namespace: the state machines have a WrongStateError of their own.
class ModuleError : public std::runtime_error {
 public:
  explicit ModuleError(const std::string& message = "", int id = 0) : std::runtime_error(message), _id(id) {}
  int id() const { return _id; }

 private:
  int _id;
};

}  // namespace pelloria::modules
