/*
 * A timer that adds up the milliseconds it is given while unpaused. The driver calls update, which
 * does nothing when paused and otherwise changes the elapsed time and dispatches events.
 * Subclasses add looping or countdown behaviour through the two hooks and the loop counters, since
 * the elapsed time itself is private and reached through the public methods.
 */
#pragma once

#include "core/timer/ITickTimer.h"

namespace pelloria {

// The plain count-up timer. It starts paused unless made with paused = false.
class TickTimer : public ITickTimer {
 public:
  explicit TickTimer(bool paused = true) : _paused(paused) {}

  void update(double dt) override;
  // The three setters work while paused too and send no event. Nothing clamps the result, so
  // elapsed time can drop below zero.
  void subtractTime(double ms) override { _elapsed -= ms; }
  void addTime(double ms) override { _elapsed += ms; }
  void setTime(double ms) override { _elapsed = ms; }
  void pause() override { _paused = true; }
  // Same as pause: the elapsed time is kept, so a restart from zero also needs setTime(0).
  void stop() override { _paused = true; }
  void resume() override { _paused = false; }
  void start() override { _paused = false; }
  const std::string& timerName() const override { return _name; }
  void setTimerName(std::string name) override { _name = std::move(name); }
  double elapsed() const override { return _elapsed; }
  double timeLeft() const override { return 0; }
  double displayTime() const override { return _elapsed; }
  int direction() const override { return 1; }
  bool paused() const override { return _paused; }
  void setPaused(bool paused) override { _paused = paused; }
  bool running() const override { return !_paused; }
  int numLoops() const override { return _numLoops; }
  int loop() const override { return _loop; }
  bool autoRemove() const override { return _autoRemove; }
  void setAutoRemove(bool autoRemove) override { _autoRemove = autoRemove; }
  double speed() const override { return _speed; }
  void setSpeed(double speed) override { _speed = speed; }

 protected:
  // Hooks for timers that repeat or count down.
  virtual void preUpdate(double dt) {}
  virtual void postUpdate(double dt) {}

  // Nothing in this class changes the counters; a subclass that repeats has to keep them for
  // TimerManager's completion check.
  int _loop = 0;
  int _numLoops = 0;

 private:
  void report(const char* type);

  std::string _name;
  double _speed = 1;
  bool _paused;
  double _elapsed = 0;
  bool _autoRemove = false;
};

}  // namespace pelloria
