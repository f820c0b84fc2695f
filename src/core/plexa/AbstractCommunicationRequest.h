#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/plexa/ICommunicationRequest.h"
#include "platform/json/Json.h"

namespace pelloria::platform {
class IRuntime;
}

namespace pelloria {

class IConfiguration;

// What the hosting-page requests share: the message posted to the page, the reading of an
// answer, and the one completion. Requests live in shared_ptrs.
class AbstractCommunicationRequest : public ICommunicationRequest {
 public:
  static constexpr const char* PAGE_FUNCTION = "qorPage.postMessage";
  static constexpr const char* OWN_CALLBACK = "RuntimeGameCallBack";

  AbstractCommunicationRequest(std::string requestId, std::string requestCallbackId);
  ~AbstractCommunicationRequest() override;

  // Does nothing but complete.
  void externalCallBack(const std::optional<std::string>& answer = std::nullopt) override;
  // "event=" requestId, "&" and the parameters, "&callback=JsGameCallBack" while the expiry
  // timer runs; posted only when a hosting page is there, else the request stays open.
  void execute() override;
  void destroy() override;
  const OnCompleted& onCompleted() const override { return _onCompleted; }
  void setOnCompleted(OnCompleted onCompleted) override { _onCompleted = std::move(onCompleted); }
  std::shared_ptr<ICommunicationManager> communicationManager() const override { return _manager.lock(); }
  void setCommunicationManager(const std::shared_ptr<ICommunicationManager>& manager) override { _manager = manager; }
  const std::string& requestId() const override { return _requestId; }
  const std::string& requestCallbackId() const override { return _requestCallbackId; }
  const std::optional<std::string>& responceErrorMessage() const override { return _responceErrorMessage; }
  std::int32_t responceError() const override { return _responceError; }
  const std::optional<std::string>& responceResult() const override { return _responceResult; }

  bool isNeedsRestoreGlobalCallback() const { return _needsRestoreGlobalCallback; }
  virtual std::string toString() const;

 protected:
  void activateOwnCallback();
  void deactivateOwnCallback();
  virtual void ownCallback(const std::optional<std::string>& answer = std::nullopt) {}
  // Limits the wait for the answer to the configuration's callbackExpirationTime.
  void controlOnRequestExecutionTime(platform::IRuntime& runtime);
  virtual void onRequestTimeExpired() {}
  void completeRequest();

  // Keeps the answer, reads the escaped JSON after its first "=" into the error fields and hands
  // the object to takeAnswer, then completes.
  void completeWithAnswer(const std::optional<std::string>& answer);
  virtual void takeAnswer(const platform::json::Value& answer) {}

  // The configuration of the manager that sent the request; null without one.
  std::shared_ptr<IConfiguration> configuration() const;
  // The digest the page checks data by: lower-case MD5 of the escaped data, "_" and the secret.
  std::string dataDigest(const std::string& escapedData) const;

  std::optional<std::vector<std::string>> _params;

 private:
  void stopTimer();

  std::string _requestId;
  std::string _requestCallbackId;
  std::optional<std::string> _responceErrorMessage;
  std::int32_t _responceError = 0;
  std::optional<std::string> _responceResult;
  OnCompleted _onCompleted;
  platform::IRuntime* _runtime = nullptr;
  std::uint64_t _timer = 0;
  bool _ownCallbackActive = false;
  bool _needsRestoreGlobalCallback = false;
  bool _completed = false;
  std::weak_ptr<ICommunicationManager> _manager;
};

}  // namespace pelloria
