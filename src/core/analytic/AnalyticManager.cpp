#include "core/analytic/AnalyticManager.h"

#include "core/analytic/CAInfo.h"
#include "platform/crypto/UniqueIdGenerator.h"

namespace pelloria {

void AnalyticManager::initialize(std::shared_ptr<const CAInfo> connection) {
  _connection = std::move(connection);
  _userId = platform::UniqueIdGenerator().next();
}

}  // namespace pelloria
