/*
 * Repeats one step until a condition holds or a real-time limit passes; both public functions
 * share the loop and differ only in the step.
 */
#include "support/NetPump.h"

#include "platform/net/UrlSession.h"
#include "platform/runtime/HeadlessRuntime.h"

namespace pelloria::test {

namespace {

bool loop(platform::UrlSession& session, const std::function<void()>& step, const std::function<bool()>& done,
          std::chrono::milliseconds guard) {
  const auto until = std::chrono::steady_clock::now() + guard;
  while (true) {
    step();
    // Checked after the step and before the clock, so at least one step runs even with a zero
    // guard, and a condition met late still counts.
    if (done()) return true;
    if (std::chrono::steady_clock::now() > until) return false;
    session.wait(5);
  }
}

}  // namespace

bool pumpUntil(platform::HeadlessRuntime& runtime, const std::function<bool()>& done,
               std::chrono::milliseconds guard) {
  return loop(runtime.urlSession(), [&] { runtime.runFrames(1); }, done, guard);
}

bool pumpUntil(platform::UrlSession& session, const std::function<bool()>& done, std::chrono::milliseconds guard) {
  return loop(session, [&] { session.pump(); }, done, guard);
}

}  // namespace pelloria::test
