#pragma once

#include <memory>

#include "core/panels/IPanelTransition.h"

namespace pelloria {

class Panel;
class PanelTransitionEvent;

// A transition that ends as soon as it starts: its event is delivered before start() returns.
class BasePanelTransition : public IPanelTransition {
 public:
  BasePanelTransition(std::shared_ptr<PanelTransitionEvent> event, Panel* panel);

  void start() override;

 protected:
  void onComplete();

  // The panel owns its transitions, so it outlives them.
  Panel* _panel;

 private:
  std::shared_ptr<PanelTransitionEvent> _event;
};

}  // namespace pelloria
