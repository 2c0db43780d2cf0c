// A small HTTP/1.1 server on 127.0.0.1 for tests of outside services: one thread, one request per
// connection, answers from a handler the test supplies, plain or over TLS. Records every request
// it saw.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct HttpRequest {
  std::string method;
  std::string target;   // path and query as sent
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

struct HttpReply {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain";
  std::vector<std::string> extraHeaders;  // "Name: value"
  // A slow server: only the first sendFirst bytes of the body go out, then pause runs (on the
  // server thread, which it holds) before the rest follows.
  size_t sendFirst = std::string::npos;
  std::function<void()> pause = nullptr;
  // A truncated reply: the connection closes after the first sendFirst bytes (and the pause),
  // short of the announced Content-Length.
  bool truncate = false;
};

// A plain-text reply with `status` and `body`.
HttpReply TextReply(int status, const std::string& body);

// The server's certificate and key (PEM files) for TLS.
struct TlsIdentity {
  std::string certFile;
  std::string keyFile;
};

class LoopbackHttpServer {
 public:
  using Handler = std::function<HttpReply(const HttpRequest&)>;

  explicit LoopbackHttpServer(Handler handler);
  // Serves HTTPS with the given identity; throws when the files cannot be loaded.
  LoopbackHttpServer(Handler handler, const TlsIdentity& tls);
  ~LoopbackHttpServer();

  int Port() const { return port_; }
  // "http://127.0.0.1:<port>" (or "https://..." over TLS)
  std::string BaseUrl() const;
  // "127.0.0.1:<port>", for host settings
  std::string HostAndPort() const;
  std::vector<HttpRequest> Requests() const;

 private:
  struct Connection;
  void Start();
  void Serve();
  void HandleConnection(Connection& conn);
  static bool WriteAllTo(Connection& conn, const std::string& out);

  Handler handler_;
  void* tlsContext_ = nullptr;  // SSL_CTX when serving TLS
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex mutex_;  // guards requests_
  std::vector<HttpRequest> requests_;
};

// A TCP port on 127.0.0.1 where nothing listens (bound, then closed).
int UnusedLoopbackPort();

}  // namespace testsupport
