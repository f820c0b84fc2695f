#include "support/LoopbackServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <strings.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <unistd.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace pelloria::test {

namespace {

// A fresh key and a certificate that signs itself, for 127.0.0.1: no client trusts it.
struct SelfSigned {
  // Both objects are owned here and freed by the destructor.
  EVP_PKEY* key = EVP_RSA_gen(2048);
  X509* cert = X509_new();

  SelfSigned() {
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                               -1, 0);
    // Issuer and subject are the same name, which makes the certificate self-signed. Signing comes
    // last because the signature covers the fields set above.
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
  }
  ~SelfSigned() {
    X509_free(cert);
    EVP_PKEY_free(key);
  }
};

std::unique_ptr<httplib::Server> makeServer(LoopbackServer::Scheme scheme) {
  if (scheme == LoopbackServer::Scheme::Http) return std::make_unique<httplib::Server>();
  // The credentials live only until this function returns, so the server has to take its own
  // references to them while it is constructed; OpenSSL counts such references.
  SelfSigned credentials;
  return std::make_unique<httplib::SSLServer>(credentials.cert, credentials.key);
}

}  // namespace

// Header names are compared without regard to case. A header sent several times gives several
// values, and one not sent gives an empty list.
std::vector<std::string> RecordedRequest::header(const std::string& name) const {
  std::vector<std::string> values;
  for (const auto& [key, value] : headers)
    if (strcasecmp(key.c_str(), name.c_str()) == 0) values.push_back(value);
  return values;
}

// The scheme, server, listener and port are set up by the constructor. The fields after the mutex
// are shared with the handlers and are used under it.
struct LoopbackServer::State {
  Scheme scheme;
  std::unique_ptr<httplib::Server> server;
  std::thread listener;
  int port = 0;

  mutable std::mutex mutex;
  std::condition_variable released;
  std::vector<RecordedRequest> requests;
  ScriptedReply every;
  std::map<std::string, ScriptedReply> byPath;
  std::size_t held = 0;
  std::uint64_t releases = 0;
  bool stopping = false;

  void handle(const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(mutex);
    RecordedRequest recorded{request.method, request.path, request.body, {}, {}};
    for (const auto& header : request.headers) recorded.headers.push_back(header);
    // Taken from the raw target, so the query is kept as it was sent, without the question mark.
    if (const auto mark = request.target.find('?'); mark != std::string::npos) recorded.query = request.target.substr(mark + 1);
    // Recorded before any hold, so a test can see a request that is still waiting for its answer.
    requests.push_back(std::move(recorded));
    const auto found = byPath.find(request.path);
    // A copy, because the wait below gives up the mutex and the test may replace the script
    // meanwhile.
    const ScriptedReply reply = found == byPath.end() ? every : found->second;
    if (reply.kind == ScriptedReply::Kind::Hold) {
      ++held;
      // Each waiter remembers the count it arrived at. If two requests wait at 4, one release
      // makes it 5 and frees both, while a request arriving afterwards notes 5 and waits for the
      // next release. A spurious wakeup changes nothing, and a stopping server lets the request
      // through.
      const std::uint64_t seen = releases;
      released.wait(lock, [&] { return stopping || releases != seen; });
      --held;
    }
    response.status = reply.status;
    if (reply.kind == ScriptedReply::Kind::CutShort) {
      // Announces the full length but sends half, so a 9-byte body breaks off after 4. The
      // provider runs after this method has returned, so it carries its own copy of the body.
      response.set_content_provider(reply.body.size(), "text/plain", [body = reply.body](std::size_t, std::size_t, httplib::DataSink& sink) {
        sink.write(body.data(), body.size() / 2);
        return false;  // closes the connection with the body unfinished
      });
      return;
    }
    response.set_content(reply.body, "text/plain");
  }
};

LoopbackServer::LoopbackServer(Scheme scheme) : _state(std::make_unique<State>()) {
  State& state = *_state;
  state.scheme = scheme;
  state.server = makeServer(scheme);
  // The reference stays good because State sits on the heap and stop joins the listener before
  // State is destroyed.
  const auto handler = [&state](const httplib::Request& request, httplib::Response& response) {
    state.handle(request, response);
  };
  state.server->Get(".*", handler);
  state.server->Post(".*", handler);
  state.server->Put(".*", handler);
  state.server->Delete(".*", handler);
  state.server->set_keep_alive_max_count(1);  // one request per connection, so stopping never waits on an idle one
  // Binding before the thread starts makes the port known here and lets a failure be thrown to the
  // caller.
  state.port = state.server->bind_to_any_port("127.0.0.1");
  if (state.port <= 0) throw std::runtime_error("the loopback server cannot bind");
  // The constructor returns only once the server reports that it is running, so stop has a running
  // server to act on.
  state.listener = std::thread([&state] { state.server->listen_after_bind(); });
  while (!state.server->is_running()) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() { stop(); }

std::string LoopbackServer::baseUrl() const {
  return std::string(_state->scheme == Scheme::Https ? "https" : "http") + "://127.0.0.1:" +
         std::to_string(_state->port) + "/";
}

int LoopbackServer::port() const { return _state->port; }

// Also drops the replies set for single paths, so a general reply must be set before those that
// differ from it.
void LoopbackServer::reply(ScriptedReply reply) {
  std::lock_guard lock(_state->mutex);
  _state->every = std::move(reply);
  _state->byPath.clear();
}

void LoopbackServer::reply(const std::string& path, ScriptedReply reply) {
  std::lock_guard lock(_state->mutex);
  _state->byPath[path] = std::move(reply);
}

std::vector<RecordedRequest> LoopbackServer::requests() const {
  std::lock_guard lock(_state->mutex);
  return _state->requests;
}

// Counts requests as they arrive, held ones included.
std::size_t LoopbackServer::requestCount() const {
  std::lock_guard lock(_state->mutex);
  return _state->requests.size();
}

// Release frees only requests already waiting, so a test can poll this count before it calls
// release.
std::size_t LoopbackServer::heldCount() const {
  std::lock_guard lock(_state->mutex);
  return _state->held;
}

void LoopbackServer::release() {
  std::lock_guard lock(_state->mutex);
  ++_state->releases;
  _state->released.notify_all();
}

// May be called more than once: the destructor calls it again after an explicit stop, and joinable
// then skips the join. The flag is raised first because a held handler would otherwise keep the
// join waiting. The lock ends before the join, since the woken handlers need the mutex to finish.
void LoopbackServer::stop() {
  {
    std::lock_guard lock(_state->mutex);
    _state->stopping = true;
    _state->released.notify_all();
  }
  _state->server->stop();
  if (_state->listener.joinable()) _state->listener.join();
}

int LoopbackServer::refusedPort() {
  // Bound and closed again: nothing listens there, and the kernel hands ports out in turn.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // The port stays 0, which asks the kernel to choose a free one; getsockname then reads back the
  // choice.
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  bind(fd, reinterpret_cast<sockaddr*>(&address), length);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

}  // namespace pelloria::test
