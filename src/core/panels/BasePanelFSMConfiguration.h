#pragma once

#include "core/fsm/BaseFSMConfiguration.h"

namespace pelloria {

// Hided, loading, showing, shown, hiding and back, starting hided. Nothing steps a panel's
// machine: the states document the panel's life.
class BasePanelFSMConfiguration : public BaseFSMConfiguration {
 public:
  BasePanelFSMConfiguration();

 protected:
  void initialize();
};

}  // namespace pelloria
