#include "core/crypto/EncryptedString.h"

#include <algorithm>

namespace pelloria {

EncryptedString::EncryptedString(const std::string& value, RandomSource& random) : _random(random) {
  setValue(value);
}

void EncryptedString::setValue(const std::string& value) {
  _salt = std::to_string(static_cast<int>(_random.next() * 10000 + 1));
  _stored = _salt + std::string(value.rbegin(), value.rend()) + _salt;
}

std::string EncryptedString::value() const {
  // Cut by the salt's length, never by searching for its digits: the value may contain them.
  const std::string reversed = _stored.substr(_salt.size(), _stored.size() - 2 * _salt.size());
  return std::string(reversed.rbegin(), reversed.rend());
}

}  // namespace pelloria
