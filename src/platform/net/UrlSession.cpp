#include "platform/net/UrlSession.h"

#include <mutex>
#include <stdexcept>

#include "platform/net/CurlMulti.h"
#include "platform/net/UrlLoader.h"

namespace pelloria::platform {

namespace {

void initialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl cannot start");
  });
}

}  // namespace

UrlSession::UrlSession() : _multi(std::make_shared<CurlMulti>()) {
  initialiseCurlOnce();
  _multi->handle = curl_multi_init();
  if (!_multi->handle) throw std::runtime_error("libcurl cannot start a session");
}

UrlSession::~UrlSession() {
  // Each loader lets its transfer go and keeps no callback; it outlives us harmlessly.
  while (!_multi->loaders.empty()) _multi->loaders.begin()->second->release();
  curl_multi_cleanup(_multi->handle);
}

void UrlSession::pump() {
  int running = 0;
  curl_multi_perform(_multi->handle, &running);
  int left = 0;
  // One message at a time: a callback may destroy other loaders, and removing a transfer from
  // the multi handle also removes its waiting message.
  while (CURLMsg* message = curl_multi_info_read(_multi->handle, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    const auto found = _multi->loaders.find(message->easy_handle);
    if (found == _multi->loaders.end()) continue;
    found->second->finish(message->data.result);
  }
}

void UrlSession::wait(int ms) { curl_multi_poll(_multi->handle, nullptr, 0, ms, nullptr); }

void UrlSession::finishTransfers() {
  constexpr int POLL_MS = 100;
  for (int running = 1; running > 0;) {
    curl_multi_perform(_multi->handle, &running);
    if (running > 0) wait(POLL_MS);
  }
}

std::size_t UrlSession::inFlight() const { return _multi->loaders.size(); }

}  // namespace pelloria::platform
