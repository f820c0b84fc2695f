#pragma once

#include <string>

namespace pelloria {

// Who the player is at an identity provider.
class UserIdentity {
 public:
  UserIdentity(std::string id, std::string provider) : _id(std::move(id)), _provider(std::move(provider)) {}

  const std::string& id() const { return _id; }
  const std::string& provider() const { return _provider; }

 private:
  std::string _id;
  std::string _provider;
};

}  // namespace pelloria
