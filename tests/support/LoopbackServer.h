#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pelloria::test {

// One request as the server received it.
struct RecordedRequest {
  std::string method;
  std::string path;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string query;  // the raw text after "?", as sent

  // Values of one header, by name in any case.
  std::vector<std::string> header(const std::string& name) const;
};

// What the server does with a request.
struct ScriptedReply {
  enum class Kind {
    Answer,    // the status and body
    Hold,      // waits for release() (or the server's end), then answers
    CutShort,  // promises the body, sends half of it and closes the connection
  };
  int status = 200;
  std::string body;
  Kind kind = Kind::Answer;

  static ScriptedReply answer(int status, std::string body = "") { return {status, std::move(body), Kind::Answer}; }
  static ScriptedReply held(int status = 200) { return {status, "", Kind::Hold}; }
  static ScriptedReply cutShort() { return {200, std::string(64, 'x'), Kind::CutShort}; }
};

// An HTTP (or HTTPS, with a self-signed certificate) server on 127.0.0.1 and a free port, run
// by a test. It records requests in the order they arrive and answers as scripted.
class LoopbackServer {
 public:
  enum class Scheme { Http, Https };

  explicit LoopbackServer(Scheme scheme = Scheme::Http);
  ~LoopbackServer();

  std::string baseUrl() const;  // "http://127.0.0.1:PORT/"
  int port() const;

  void reply(ScriptedReply reply);                            // every path
  void reply(const std::string& path, ScriptedReply reply);  // one path, e.g. "/api/event/ping"

  std::vector<RecordedRequest> requests() const;
  std::size_t requestCount() const;
  std::size_t heldCount() const;  // requests waiting on a held reply
  void release();                 // held replies answer now

  // Stops listening: later connections are refused.
  void stop();

  // A loopback port that nobody listens on.
  static int refusedPort();

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace pelloria::test
