#pragma once

namespace pelloria {

// A module's state, shared by reference between the module's information and the registry,
// which writes it.
class ModuleState {
 public:
  static constexpr int STATE_CREATED = 0;
  static constexpr int STATE_REGISTRED = 1;
  static constexpr int STATE_INITIALIZING = 2;
  static constexpr int STATE_INITIALIZED = 3;
  static constexpr int STATE_INITIALIZED_WITH_ERRORS = 4;
  static constexpr int STATE_UNREGISTRED = 5;

  int state() const { return _state; }
  // A value outside the known states is ignored.
  void setState(int state) {
    if (state >= STATE_CREATED && state <= STATE_UNREGISTRED) _state = state;
  }

 private:
  int _state = STATE_CREATED;
};

}  // namespace pelloria
