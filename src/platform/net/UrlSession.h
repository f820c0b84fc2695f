#pragma once

#include <cstddef>
#include <memory>

namespace pelloria::platform {

struct CurlMulti;
class UrlLoader;

// The transfers of one runtime on one libcurl multi handle. The runtime pumps it once a frame,
// after input and before timers; nothing here blocks but wait(). Outcomes are delivered from
// pump(), on the thread that calls it. Destroying the session ends every transfer unheard.
class UrlSession {
 public:
  UrlSession();
  ~UrlSession();
  UrlSession(const UrlSession&) = delete;
  UrlSession& operator=(const UrlSession&) = delete;

  void pump();
  // Blocks until a transfer's socket is ready or ms pass (loops that have nothing else to do).
  void wait(int ms);
  // Blocks until every transfer in flight has ended, each within its own time-outs; their
  // outcomes are left for pump().
  void finishTransfers();
  std::size_t inFlight() const;

 private:
  friend class UrlLoader;

  std::shared_ptr<CurlMulti> _multi;
};

}  // namespace pelloria::platform
