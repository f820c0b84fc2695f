#pragma once

#include <memory>
#include <string>

#include "core/analytic/IAnalyticManager.h"

namespace pelloria {

// The facade over the tracking client. Until the client is built it keeps the connection
// record and a user id for the run.
class AnalyticManager : public IAnalyticManager {
 public:
  void initialize(std::shared_ptr<const CAInfo> connection) override;
  const std::string& userId() const override { return _userId; }

 private:
  std::shared_ptr<const CAInfo> _connection;
  std::string _userId;
};

}  // namespace pelloria
