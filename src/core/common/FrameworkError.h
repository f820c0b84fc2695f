#pragma once

#include <stdexcept>
#include <string>

namespace pelloria {

// The framework's thrown faults: a message and a numeric id, both optional.
class FrameworkError : public std::runtime_error {
 public:
  explicit FrameworkError(const std::string& message = "", int id = 0)
      : std::runtime_error(message), _id(id) {}

  int id() const { return _id; }

 private:
  int _id;
};

}  // namespace pelloria
