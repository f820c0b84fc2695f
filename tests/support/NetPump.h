#pragma once

#include <chrono>
#include <functional>

namespace pelloria::platform {
class HeadlessRuntime;
class UrlSession;
}  // namespace pelloria::platform

namespace pelloria::test {

// Runs frames of a headless runtime (or pumps a bare session) until done() holds, waiting on the
// sockets between frames. False when the real-time guard ran out first; nothing here times a
// result, the guard only keeps a broken test from hanging.
bool pumpUntil(platform::HeadlessRuntime& runtime, const std::function<bool()>& done,
               std::chrono::milliseconds guard = std::chrono::seconds(20));
bool pumpUntil(platform::UrlSession& session, const std::function<bool()>& done,
               std::chrono::milliseconds guard = std::chrono::seconds(20));

}  // namespace pelloria::test
