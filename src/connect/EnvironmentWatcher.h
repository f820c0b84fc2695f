#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "connect/IComponent.h"
#include "connect/TimeSpan.h"

namespace pelloria {

class IEnvironment;
class ITimer;

// Reports the device environment as "EnvironmentChanged": every tracked property at start,
// afterwards only those that changed since the last report.
class EnvironmentWatcher : public IComponent {
 public:
  static constexpr const char* EVENT_NAME = "EnvironmentChanged";

  EnvironmentWatcher(std::shared_ptr<const IEnvironment> environment, std::unique_ptr<ITimer> timer, TimeSpan period,
                     std::vector<std::string> extraProperties = {});
  ~EnvironmentWatcher() override;

  void initialize(TrackingManager& manager) override;

  // "windowState" reports as "WindowState".
  static std::string payloadKey(const std::string& property);

 private:
  std::string currentValue(const std::string& property) const;
  void check();

  std::shared_ptr<const IEnvironment> _environment;
  std::unique_ptr<ITimer> _timer;
  TimeSpan _period;
  TrackingManager* _manager = nullptr;
  std::vector<std::pair<std::string, std::string>> _reported;  // property, text last reported
};

}  // namespace pelloria
