/*
 * Stands in for the hosting page at two levels, so tests can run without one. FakePage replaces
 * the bridge itself: it records outgoing calls and lets a test play the page by calling the
 * registered functions. FakeCommunicationManager sits one level higher: it runs requests at once,
 * keeps them and passes a test's answers to them, with FakeConfiguration supplying the settings.
 * Neither answers by itself, so a request waits until the test calls answer, unless it completes
 * on its own.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/plexa/CommunicationEvent.h"
#include "core/plexa/ICommunicationManager.h"
#include "core/plexa/ICommunicationRequest.h"
#include "core/plexa/IConfiguration.h"
#include "platform/events/WeakOwner.h"
#include "platform/sdk/PageBridge.h"

namespace pelloria::test {

// A scripted hosting page: records every call and lets a test answer through the callbacks.
class FakePage : public platform::PageBridge {
 public:
  struct Call {
    std::string function;
    std::vector<platform::json::Value> arguments;
  };

  void call(const std::string& function, const std::vector<platform::json::Value>& arguments) override {
    calls.push_back({function, arguments});
  }
  // A second registration under the same name replaces the first, along with its owner. The owner
  // is held in a form that can report it gone, which is what answer checks.
  void addCallback(const std::string& name, Callback callback, std::weak_ptr<const void> owner) override {
    callbacks[name] = {std::move(callback), platform::WeakOwner(std::move(owner))};
  }
  // The page calls a registered function; false when none is registered or its owner is gone.
  bool answer(const std::string& name, const platform::json::Value& value) {
    const auto found = callbacks.find(name);
    if (found == callbacks.end() || found->second.owner.gone()) return false;
    // The function is copied before the call, since it may register the same name again and so
    // replace the map entry it was started from.
    const auto callback = found->second.fn;
    callback(value);
    return true;
  }

  struct Registered {
    Callback fn;
    platform::WeakOwner owner;
  };
  std::vector<Call> calls;
  std::map<std::string, Registered> callbacks;
};

// Installs a fake page for the length of a test.
struct InstalledPage {
  // The page member is already created when this body runs, although it is declared below. The
  // installed bridge is shared by the whole program, so the destructor takes it out again and the
  // next test starts without a page.
  InstalledPage() { platform::PageBridge::install(page); }
  ~InstalledPage() { platform::PageBridge::install(nullptr); }
  std::shared_ptr<FakePage> page = std::make_shared<FakePage>();
};

// Only the expiration time, the secret and the three flags at the end can vary; a test may write
// those fields directly. The other getters return fixed empty or false values, and their setters
// drop what they are given.
class FakeConfiguration : public IConfiguration {
 public:
  void initializeFrom(const ParameterDictionary&) override {}
  std::uint32_t callbackExpirationTime() const override { return expiration; }
  void setCallbackExpirationTime(std::uint32_t ms) override { expiration = ms; }
  std::string playId() const override { return {}; }
  void setPlayId(std::string) override {}
  // Becomes a JSON null, so there are no game events to read.
  platform::json::Value gameEvents() const override { return nullptr; }
  void setGameEvents(platform::json::Value) override {}
  std::string gameSecret() const override { return secret; }
  void setGameSecret(std::string value) override { secret = std::move(value); }
  bool isShowGameEnd() const override { return false; }
  void setIsShowGameEnd(bool) override {}
  bool plexaWithRegistration() const override { return registration; }
  bool userIsRegistered() const override { return registered; }
  bool isStore() const override { return false; }
  bool isData() const override { return data; }
  std::string language() const override { return {}; }
  void setLanguage(std::string) override {}
  std::string deviceType() const override { return {}; }
  void setDeviceType(std::string) override {}
  std::string plexaName() const override { return {}; }
  void setPlexaName(std::string) override {}
  std::string userId() const override { return {}; }
  void setUserId(std::string) override {}
  std::string userName() const override { return {}; }
  void setUserName(std::string) override {}
  std::string gameName() const override { return {}; }
  void setGameName(std::string) override {}
  bool plexaWithGameProtocol() const override { return false; }
  void setPlexaWithGameProtocol(bool) override {}
  std::string toString() const override { return "FakeConfiguration"; }

  std::uint32_t expiration = 0;
  std::string secret = "dummy-game-secret";  // made up for the tests
  bool registration = true;
  bool registered = true;
  bool data = true;
};

// The hosting-page manager as the framework relies on it: it sets the request's manager, keeps
// every request, reports each completion (also one inside execute) and hands answers over.
class FakeCommunicationManager : public ICommunicationManager {
 public:
  void initialize() override {}
  // The order matters because execute may complete the request before it returns. By then the
  // request must know its manager, be on the kept list and have its completion handler, or the
  // event would be lost. The manager has to be owned by a shared_ptr, as it hands out a shared
  // reference to itself.
  void sendRequest(const std::shared_ptr<ICommunicationRequest>& request) override {
    request->setCommunicationManager(std::static_pointer_cast<ICommunicationManager>(shared_from_this()));
    kept.push_back(request);
    // The handler holds the manager's bare address, so the manager has to outlive any request that
    // can still complete.
    request->setOnCompleted([this](ICommunicationRequest& done) {
      CommunicationEvent event(CommunicationEvent::ON_REQUEST_COMPLETED, done.requestId());
      dispatchEvent(event);
    });
    request->execute();
  }
  bool inited() const override { return true; }
  std::shared_ptr<IConfiguration> configuration() const override { return config; }
  std::int32_t userBalance() const override { return 0; }
  void setUserBalance(std::int32_t) override {}
  std::vector<std::shared_ptr<ICommunicationRequest>> requests() const override { return kept; }
  // Searches from the newest back, as ids can repeat: when the same id was sent twice, the later
  // request is found. An unknown id gives null. The answer method below uses the result directly,
  // so a test sends the request before it answers.
  std::shared_ptr<ICommunicationRequest> getRequestById(std::string_view id) const override {
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
      if ((*it)->requestId() == id) return *it;
    return nullptr;
  }
  void destroy() override {}
  // Text passes through unchanged, so tests write their answers in plain form.
  std::string decryptResult(const std::string& text) override { return text; }

  // The page answers the newest request of that id.
  void answer(std::string_view id, const std::optional<std::string>& text) { getRequestById(id)->externalCallBack(text); }

  std::shared_ptr<FakeConfiguration> config = std::make_shared<FakeConfiguration>();
  // Requests are not removed when they complete, so a test can still inspect them afterwards.
  std::vector<std::shared_ptr<ICommunicationRequest>> kept;
};

}  // namespace pelloria::test
