#pragma once

#include <memory>
#include <string>

namespace pelloria::platform {
class DecodedSound;
}

namespace pelloria {

// Sounds built into the program, by name; the list's preload -1 entries come from one.
class ISoundLibrary {
 public:
  virtual ~ISoundLibrary() = default;
  // Null when the library holds no sound of that name.
  virtual std::shared_ptr<platform::DecodedSound> createSound(const std::string& name) = 0;
};

}  // namespace pelloria
