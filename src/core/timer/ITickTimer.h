/*
 * The contract of a timer that a driver advances by passing milliseconds to update, and that
 * listeners follow through the events it dispatches.
 */
#pragma once

#include <string>

#include "platform/events/EventDispatcher.h"

namespace pelloria {

// A count-up timer in milliseconds that reports "tte.update" on every advance and "tte.tick"
// when its whole-second count changes.
class ITickTimer : public platform::EventDispatcher {
 public:
  // dt arrives already scaled: TimerManager multiplies the frame time by speed() before the call,
  // so applying speed here would count it twice.
  virtual void update(double dt) = 0;
  virtual void subtractTime(double ms) = 0;
  virtual void addTime(double ms) = 0;
  virtual void setTime(double ms) = 0;
  virtual void pause() = 0;
  virtual void stop() = 0;
  virtual void resume() = 0;
  virtual void start() = 0;
  virtual const std::string& timerName() const = 0;
  virtual void setTimerName(std::string name) = 0;
  virtual double elapsed() const = 0;
  virtual double timeLeft() const = 0;
  virtual double displayTime() const = 0;
  virtual int direction() const = 0;
  virtual bool paused() const = 0;
  virtual void setPaused(bool paused) = 0;
  virtual bool running() const = 0;
  // With -1 TimerManager keeps a completed timer even when autoRemove is set; otherwise it removes
  // one whose loop() has reached this count.
  virtual int numLoops() const = 0;
  virtual int loop() const = 0;
  virtual bool autoRemove() const = 0;
  virtual void setAutoRemove(bool autoRemove) = 0;
  virtual double speed() const = 0;
  virtual void setSpeed(double speed) = 0;
};

}  // namespace pelloria
