#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace pelloria {

class InputState;
class ScreenOrientation;
class WindowState;
struct GamePlayContext;

// The analytics client's run state and the values every message carries; one per run.
class IEnvironment {
 public:
  virtual ~IEnvironment() = default;

  virtual const WindowState& windowState() const = 0;
  virtual const std::optional<InputState>& inputState() const = 0;
  virtual const ScreenOrientation& screenOrientation() const = 0;
  virtual std::string os() const = 0;
  virtual std::string screenResolution() const = 0;  // "WxH" in pixels
  virtual std::string language() const = 0;
  virtual const std::string& userId() const = 0;
  virtual std::string player() const = 0;
  virtual bool isOffline() const = 0;
  virtual void setIsOffline(bool offline) = 0;
  virtual const std::string& appVersion() const = 0;
  virtual const std::string& SDK() const = 0;
  virtual const std::string& deviceId() const = 0;
  // The current gameplay: "" before any, none after the last one ended.
  virtual const std::optional<std::string>& gamePlayId() const = 0;
  virtual void setGamePlayContext(std::shared_ptr<GamePlayContext> context) = 0;
  // The context under the id, or under the current gameplay's id when none is given.
  virtual std::shared_ptr<GamePlayContext> getGamePlayContext(const std::optional<std::string>& gamePlayId) const = 0;
  virtual void clearGamePlayContext(const std::string& gamePlayId) = 0;
  virtual std::int64_t eventNumber() const = 0;
  virtual void setEventNumber(std::int64_t number) = 0;
  virtual const std::string& appId() const = 0;
  virtual std::int64_t stepNumber() const = 0;
  virtual void setStepNumber(std::int64_t number) = 0;
  virtual const std::string& hostId() const = 0;
  virtual const std::string& appInstanceId() const = 0;
  virtual const std::string& sessionId() const = 0;
  virtual void setSessionId(std::string id) = 0;
  virtual bool silentMode() const = 0;
  virtual void setSilentMode(bool silent) = 0;
};

}  // namespace pelloria
