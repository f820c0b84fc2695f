#pragma once

#include <any>
#include <memory>
#include <string>

namespace pelloria {

class IFSM;

// One state of a machine, with its enter and exit hooks.
class IState {
 public:
  virtual ~IState() = default;
  virtual const std::string& name() const = 0;
  virtual void enter() = 0;
  virtual void exit() = 0;
  virtual const std::any& data() const = 0;
  virtual void setData(std::any data) = 0;
  virtual std::shared_ptr<IFSM> fsm() const = 0;
  virtual void setFsm(const std::shared_ptr<IFSM>& fsm) = 0;
  virtual void dispose() = 0;
};

}  // namespace pelloria
