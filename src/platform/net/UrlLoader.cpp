/*
 * Runs one HTTP request at a time on a session's shared multi handle. A request is checked first,
 * then gets a Transfer that is registered with the multi handle and in its loader map. The
 * session's pump finds the loader through that map and calls finish, which builds the response,
 * releases the transfer and only then calls back. Refusals and failed starts skip the pump and are
 * delivered from within start.
 */
#include "platform/net/UrlLoader.h"

#include <curl/curl.h>

#include <algorithm>

#include "platform/events/WeakOwner.h"
#include "platform/net/CurlMulti.h"
#include "platform/net/UrlSession.h"

namespace pelloria::platform {

// Everything libcurl points into while a request runs: the body, header list, error buffer and
// reply. It lives on the heap and must not move or die before its easy handle leaves the multi
// handle.
struct UrlLoader::Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  std::string reply;
  std::size_t maxReplyBytes = 0;
  bool truncated = false;
  // Zeroed, so an empty first byte means libcurl wrote no message.
  char error[CURL_ERROR_SIZE] = {};
  OnDone onDone;
  WeakOwner owner;

  // The easy handle goes first because it still refers to the header list.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

namespace {

// The scheme as libcurl itself reads the address, so what is checked is what would be loaded.
std::string addressRefusal(const std::string& url) {
  CURLU* parsed = curl_url();
  char* scheme = nullptr;
  const bool readable = parsed && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK;
  // Copied before curl_free releases the string; scheme stays null when parsing fails.
  const std::string name = scheme ? scheme : "";
  curl_free(scheme);
  curl_url_cleanup(parsed);
  if (!readable) return "the address is malformed";
  return name == "http" || name == "https" ? "" : "only http and https addresses are loaded";
}

bool hasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// begin() joins name and value as "name: value", so a colon in the name would shift the split and
// a line break would start another header line.
bool validHeaders(const UrlRequest& request) {
  return std::none_of(request.headers.begin(), request.headers.end(), [](const auto& header) {
    return header.first.empty() || header.first.find(':') != std::string::npos || hasLineBreak(header.first) ||
           hasLineBreak(header.second);
  });
}

}  // namespace

std::size_t UrlLoader::keepReply(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  // The inner min keeps the unsigned subtraction from wrapping. With a cap of 10 and 8 bytes kept,
  // 5 more leave room for 2 and set truncated; a reply of exactly 10 does not.
  const std::size_t room = transfer.maxReplyBytes - std::min(transfer.maxReplyBytes, transfer.reply.size());
  transfer.reply.append(data, std::min(room, length));
  if (length > room) transfer.truncated = true;
  return length;  // the rest is read and dropped, so an oversized reply still ends as an answer
}

namespace {

// Expects a failed code; finish handles CURLE_OK itself. Codes not listed, such as a failed name
// lookup, count as I/O failures.
UrlResponse::Outcome failureKind(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return UrlResponse::Outcome::TimedOut;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
      return UrlResponse::Outcome::TlsFailure;
    default:
      return UrlResponse::Outcome::IoFailure;
  }
}

}  // namespace

UrlLoader::UrlLoader(UrlSession& session) : _multi(session._multi) {}

UrlLoader::~UrlLoader() { release(); }

std::string UrlLoader::refusal(const UrlRequest& request) {
  if (std::string address = addressRefusal(request.url); !address.empty()) return address;
  if (request.method != "GET" && request.method != "POST") return "only GET and POST requests are sent";
  if (request.method == "GET" && !request.body.empty()) return "a GET request carries no body";
  if (!validHeaders(request)) return "a request header is malformed";
  if (request.connectTimeoutMs <= 0 || request.timeoutMs <= 0) return "a request needs time-outs";
  return {};
}

// A second start during a transfer refuses only the new request; the running one goes on and keeps
// its callback.
void UrlLoader::start(UrlRequest request, OnDone onDone, std::weak_ptr<const void> owner) {
  std::string refused = _transfer ? "a request is already in flight" : refusal(request);
  if (refused.empty() && _multi.expired()) refused = "the session has ended";
  if (!refused.empty()) {
    // The outcome is left at its default, Refused.
    UrlResponse response;
    response.error = std::move(refused);
    return deliver(std::move(onDone), WeakOwner(std::move(owner)), response);
  }
  _transfer = std::make_unique<Transfer>();
  _transfer->onDone = std::move(onDone);
  _transfer->owner = WeakOwner(std::move(owner));
  begin(std::move(request));
}

void UrlLoader::begin(UrlRequest request) {
  Transfer& t = *_transfer;
  t.easy = curl_easy_init();
  // libcurl does not copy POSTFIELDS, so the body moves into the transfer, while the URL is copied
  // and may go with the request.
  t.body = std::move(request.body);
  t.maxReplyBytes = request.maxReplyBytes;
  for (const auto& [name, value] : request.headers) t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
  t.headers = curl_slist_append(t.headers, "Expect:");  // no 100-continue round trip for large bodies
  CURL* easy = t.easy;
  bool ok = easy && t.headers;
  // After one failure the remaining options are skipped, so a null easy handle is never passed on.
  const auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK; };
  set(CURLOPT_URL, request.url.c_str());
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_FOLLOWLOCATION, 0L);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutMs));
  set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMs));
  set(CURLOPT_HTTPHEADER, t.headers);
  set(CURLOPT_ERRORBUFFER, t.error);
  set(CURLOPT_WRITEFUNCTION, &keepReply);
  set(CURLOPT_WRITEDATA, static_cast<void*>(&t));
  // The size is given explicitly, so a body may contain zero bytes.
  if (request.method == "POST") {
    set(CURLOPT_POST, 1L);
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
    set(CURLOPT_POSTFIELDS, t.body.c_str());
  }
  const auto multi = _multi.lock();
  ok = ok && curl_multi_add_handle(multi->handle, easy) == CURLM_OK;
  if (ok) {
    // Entered only once the multi handle has accepted the transfer, so the map lists no transfer
    // that was never added.
    multi->loaders[easy] = this;
    return;
  }
  // Moved out before the callback, so the loader is free for a new start from inside it. The easy
  // handle was not added to the multi handle, so destroying the Transfer is enough.
  std::unique_ptr<Transfer> failed = std::move(_transfer);
  UrlResponse response;
  response.error = "libcurl cannot start the request";
  deliver(std::move(failed->onDone), failed->owner, response);
}

// Needs a live transfer; pump reaches it only through the loader map.
void UrlLoader::finish(int curlCode) {
  const auto code = static_cast<CURLcode>(curlCode);
  UrlResponse response;
  if (code == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(_transfer->easy, CURLINFO_RESPONSE_CODE, &status);
    response.outcome = UrlResponse::Outcome::Answered;
    response.status = static_cast<int>(status);
    response.body = std::move(_transfer->reply);
    response.truncated = _transfer->truncated;
  } else {
    response.outcome = failureKind(code);
    response.error = _transfer->error[0] ? _transfer->error : curl_easy_strerror(code);
  }
  // Callback and owner are taken out first because release() destroys the Transfer holding them.
  OnDone onDone = std::move(_transfer->onDone);
  const WeakOwner owner = _transfer->owner;
  release();  // before the callback, which may start the next request or destroy this loader
  deliver(std::move(onDone), owner, response);
}

// Shared by finish, the destructor and the ending session; a second call does nothing. The easy
// handle must leave the multi handle before the Transfer's destructor cleans it up. Erasing the
// map entry also lets the session destructor's loop end.
void UrlLoader::release() {
  if (!_transfer) return;
  if (const auto multi = _multi.lock(); multi && _transfer->easy) {
    curl_multi_remove_handle(multi->handle, _transfer->easy);
    multi->loaders.erase(_transfer->easy);
  }
  _transfer.reset();
}

// Static, and handed all it needs, because the callback may destroy the loader; nothing after it
// may touch members.
void UrlLoader::deliver(OnDone onDone, const WeakOwner& owner, const UrlResponse& response) {
  if (!onDone || owner.gone()) return;
  const auto held = owner.hold();
  onDone(response);
}

}  // namespace pelloria::platform
