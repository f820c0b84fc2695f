#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events/EventDispatcher.h"

namespace pelloria {

class IConfiguration;
class ICommunicationRequest;

// The manager of the hosting web page's messaging. No module of this build provides one.
// sendRequest sets the request's manager to itself, keeps the request for getRequestById (also
// once it completed), executes it and hands the page's answer to its externalCallBack; when the
// request completes, possibly inside execute, it dispatches CommunicationEvent
// ON_REQUEST_COMPLETED with the requestId.
class ICommunicationManager : public platform::EventDispatcher {
 public:
  static constexpr const char* NAME = "com.quorvia.core.plexa::ICommunicationManager";

  virtual void initialize() = 0;
  virtual void sendRequest(const std::shared_ptr<ICommunicationRequest>& request) = 0;
  virtual bool inited() const = 0;
  // Present whenever the manager is.
  virtual std::shared_ptr<IConfiguration> configuration() const = 0;
  virtual std::int32_t userBalance() const = 0;
  virtual void setUserBalance(std::int32_t balance) = 0;
  virtual std::vector<std::shared_ptr<ICommunicationRequest>> requests() const = 0;
  virtual std::shared_ptr<ICommunicationRequest> getRequestById(std::string_view id) const = 0;
  virtual void destroy() = 0;
  virtual std::string decryptResult(const std::string& text) = 0;
};

}  // namespace pelloria
