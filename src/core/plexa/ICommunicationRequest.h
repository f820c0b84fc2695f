#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/events/EventDispatcher.h"

namespace pelloria {

class ICommunicationManager;

// One message to the hosting page and its answer. A request completes exactly once.
class ICommunicationRequest : public platform::EventDispatcher {
 public:
  using OnCompleted = std::function<void(ICommunicationRequest& request)>;

  // The page's answer; the request completes.
  virtual void externalCallBack(const std::optional<std::string>& answer = std::nullopt) = 0;
  virtual void execute() = 0;
  // Releases the request's timer, completion function and manager; its results stay readable.
  virtual void destroy() = 0;
  virtual const OnCompleted& onCompleted() const = 0;
  virtual void setOnCompleted(OnCompleted onCompleted) = 0;
  virtual std::shared_ptr<ICommunicationManager> communicationManager() const = 0;
  virtual void setCommunicationManager(const std::shared_ptr<ICommunicationManager>& manager) = 0;
  virtual const std::string& requestId() const = 0;
  virtual const std::string& requestCallbackId() const = 0;
  virtual const std::optional<std::string>& responceErrorMessage() const = 0;
  virtual std::int32_t responceError() const = 0;
  // The answer exactly as received.
  virtual const std::optional<std::string>& responceResult() const = 0;
};

}  // namespace pelloria
