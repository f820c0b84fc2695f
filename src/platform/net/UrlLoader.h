#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/net/UrlRequest.h"
#include "platform/net/UrlResponse.h"

namespace pelloria::platform {

struct CurlMulti;
class UrlSession;
class WeakOwner;

// One request at a time on a session. Every request started ends exactly once: an answer, a
// failure (I/O, TLS, time-out), or a refusal, which is reported before start returns. The
// outcome comes from the session's pump; a loader destroyed first calls nobody back, and with an
// owner the outcome is dropped unheard once the owner is gone.
class UrlLoader {
 public:
  using OnDone = std::function<void(const UrlResponse&)>;

  explicit UrlLoader(UrlSession& session);
  ~UrlLoader();
  UrlLoader(const UrlLoader&) = delete;
  UrlLoader& operator=(const UrlLoader&) = delete;

  void start(UrlRequest request, OnDone onDone, std::weak_ptr<const void> owner = {});
  bool inFlight() const { return _transfer != nullptr; }

 private:
  friend class UrlSession;
  struct Transfer;

  static std::string refusal(const UrlRequest& request);
  static std::size_t keepReply(char* data, std::size_t size, std::size_t count, void* transfer);
  static void deliver(OnDone onDone, const WeakOwner& owner, const UrlResponse& response);
  void begin(UrlRequest request);
  void finish(int curlCode);
  void release();

  std::weak_ptr<CurlMulti> _multi;
  std::unique_ptr<Transfer> _transfer;
};

}  // namespace pelloria::platform
