#pragma once

#include "core/fsm/IState.h"

namespace pelloria {

// A state with no behaviour of its own; states that act on enter or exit derive from it.
class State : public IState {
 public:
  explicit State(std::string name, std::any data = {}) : _name(std::move(name)), _data(std::move(data)) {}

  const std::string& name() const override { return _name; }
  void enter() override {}
  void exit() override {}
  const std::any& data() const override { return _data; }
  void setData(std::any data) override { _data = std::move(data); }
  std::shared_ptr<IFSM> fsm() const override { return _fsm.lock(); }
  // Observed only: the machine owns its states.
  void setFsm(const std::shared_ptr<IFSM>& fsm) override { _fsm = fsm; }
  void dispose() override {
    _fsm.reset();
    _data.reset();
  }

 private:
  std::string _name;
  std::any _data;
  std::weak_ptr<IFSM> _fsm;
};

}  // namespace pelloria
