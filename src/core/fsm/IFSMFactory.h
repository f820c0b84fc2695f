#pragma once

#include <memory>
#include <string>

namespace pelloria {

class IFSM;
class IFSMConfiguration;

// Builds validated state machines that announce their changes on the event bus.
class IFSMFactory {
 public:
  static constexpr const char* NAME = "com.quorvia.core.fsm::IFSMFactory";

  virtual ~IFSMFactory() = default;
  // Throws the configuration's validation error; no machine is made then.
  virtual std::shared_ptr<IFSM> createFSM(const std::string& name, const IFSMConfiguration& configuration,
                                          const std::string& topic = {}) = 0;
};

}  // namespace pelloria
