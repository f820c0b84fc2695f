#pragma once

#include <memory>

namespace pelloria {

class IIAPManager;
class IMode;

// Makes the purchase manager's modes by mode id.
class IModeFactory {
 public:
  virtual ~IModeFactory() = default;
  virtual void setIAPManager(const std::shared_ptr<IIAPManager>& manager) = 0;
  virtual int getDefaultMode() = 0;
  // Null for an id it makes no mode for.
  virtual std::shared_ptr<IMode> createMode(int modeId) = 0;
};

}  // namespace pelloria
