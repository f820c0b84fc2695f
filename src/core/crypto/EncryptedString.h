#pragma once

#include <string>

#include "core/common/RandomSource.h"

namespace pelloria {

// A text kept in memory scrambled, so a key does not sit in plain form in a memory dump: a
// number r from 1 to 10000 drawn at each write, the text reversed, and r again.
class EncryptedString {
 public:
  explicit EncryptedString(const std::string& value = {}, RandomSource& random = RandomSource::standard());

  std::string value() const;
  void setValue(const std::string& value);

  const std::string& stored() const { return _stored; }

 private:
  RandomSource& _random;
  std::string _salt;
  std::string _stored;
};

}  // namespace pelloria
