#pragma once

#include <string>

namespace pelloria {

// The Google Analytics account a facade would report to beside its own messages.
class GAInfo {
 public:
  GAInfo(std::string domain, std::string account) : _domain(std::move(domain)), _account(std::move(account)) {}

  const std::string& domain() const { return _domain; }
  const std::string& account() const { return _account; }

 private:
  std::string _domain;
  std::string _account;
};

}  // namespace pelloria
