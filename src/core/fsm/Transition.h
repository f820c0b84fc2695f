/*
 * A fixed pair of states, both kept alive by the transition.
 */
#pragma once

#include "core/fsm/ITransition.h"

namespace pelloria {

class Transition : public ITransition {
 public:
  // Null ends are accepted here; BaseFSMConfiguration::validate refuses them later.
  Transition(std::shared_ptr<IState> from, std::shared_ptr<IState> to) : _from(std::move(from)), _to(std::move(to)) {}

  std::shared_ptr<IState> from() const override { return _from; }
  std::shared_ptr<IState> to() const override { return _to; }

 private:
  std::shared_ptr<IState> _from;
  std::shared_ptr<IState> _to;
};

}  // namespace pelloria
