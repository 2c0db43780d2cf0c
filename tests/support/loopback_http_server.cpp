/*
 * Serves HTTP or HTTPS on a loopback port from one background thread, which takes one connection
 * at a time and answers one request on it. Each complete request is recorded under the mutex and
 * then given to the test's handler, whose reply can be sent whole, in two parts with a pause, or
 * cut short. The destructor stops the thread before it releases the socket and the TLS context
 * that the thread uses.
 */
#include "support/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <stdexcept>

#include "support/lower_case.h"

namespace testsupport {
namespace {

int BindLoopback(int* port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket");
  int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose a free port, which getsockname then reads back.
  addr.sin_port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) throw std::runtime_error("bind");
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  *port = ntohs(addr.sin_port);
  return fd;
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

}  // namespace

// One accepted connection: the socket and, over TLS, its session.
struct LoopbackHttpServer::Connection {
  int fd = -1;
  SSL* ssl = nullptr;

  // The TLS session is ended before its socket is closed.
  ~Connection() {
    if (ssl) {
      // OpenSSL does not allow a shutdown before the handshake is complete, as when the client
      // refused the certificate.
      if (SSL_is_init_finished(ssl)) SSL_shutdown(ssl);
      SSL_free(ssl);
    }
    if (fd >= 0) close(fd);
  }
  ssize_t Read(char* buf, size_t size) {
    if (!ssl) return read(fd, buf, size);
    const int got = SSL_read(ssl, buf, static_cast<int>(size));
    // An end of stream and an error both become -1 over TLS, while plain read gives 0 at the end;
    // callers therefore test for <= 0.
    return got > 0 ? got : -1;
  }
  ssize_t Write(const char* data, size_t size) {
    if (!ssl) return write(fd, data, size);
    const int put = SSL_write(ssl, data, static_cast<int>(size));
    return put > 0 ? put : -1;
  }
};

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) { Start(); }

LoopbackHttpServer::LoopbackHttpServer(Handler handler, const TlsIdentity& tls) : handler_(std::move(handler)) {
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  if (!ctx) throw std::runtime_error("SSL_CTX_new");
  if (SSL_CTX_use_certificate_chain_file(ctx, tls.certFile.c_str()) != 1 ||
      SSL_CTX_use_PrivateKey_file(ctx, tls.keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
    // The destructor does not run when a constructor throws, so the context is freed here.
    SSL_CTX_free(ctx);
    throw std::runtime_error("cannot load the TLS identity " + tls.certFile);
  }
  // Set before Start, because the serving thread reads it to choose between TLS and plain HTTP.
  tlsContext_ = ctx;
  Start();
}

void LoopbackHttpServer::Start() {
  // A client that hangs up early must not end the test program through SIGPIPE.
  static std::once_flag once;
  std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });
  // Binding and listening happen before the thread starts, so the port is known and clients can
  // connect as soon as the constructor returns.
  listenFd_ = BindLoopback(&port_);
  listen(listenFd_, 16);
  thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  stop_ = true;
  // The thread sees the flag after its current poll or connection, so this waits for a handler
  // that is still running. Closing the socket earlier would take it from under the poll.
  thread_.join();
  close(listenFd_);
  // Freeing null does nothing, which covers the plain HTTP server.
  SSL_CTX_free(static_cast<SSL_CTX*>(tlsContext_));
}

std::string LoopbackHttpServer::BaseUrl() const {
  return (tlsContext_ ? "https://" : "http://") + HostAndPort();
}

std::string LoopbackHttpServer::HostAndPort() const { return "127.0.0.1:" + std::to_string(port_); }

std::vector<HttpRequest> LoopbackHttpServer::Requests() const {
  // The copy is made under the lock, as the serving thread may be adding a request.
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void LoopbackHttpServer::Serve() {
  while (!stop_) {
    pollfd p{listenFd_, POLLIN, 0};
    // The 50 ms limit lets the loop notice stop_ when no client comes.
    if (poll(&p, 1, 50) <= 0) continue;
    // Lives for one pass of the loop, so every continue below also closes the connection.
    Connection conn;
    conn.fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (conn.fd < 0) continue;
    // A client that stalls cannot hold the server for longer than this.
    timeval limit{5, 0};
    setsockopt(conn.fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(conn.fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    if (tlsContext_) {
      conn.ssl = SSL_new(static_cast<SSL_CTX*>(tlsContext_));
      SSL_set_fd(conn.ssl, conn.fd);
      // A client that refuses the certificate ends the handshake here.
      if (SSL_accept(conn.ssl) != 1) {
        ERR_clear_error();
        continue;
      }
    }
    HandleConnection(conn);
    // Clears this thread's OpenSSL error queue, so that old errors do not confuse a later
    // connection.
    ERR_clear_error();
  }
}

bool LoopbackHttpServer::WriteAllTo(Connection& conn, const std::string& out) {
  size_t sent = 0;
  while (sent < out.size()) {
    // A write may take only part of the data, so the rest is offered again.
    const ssize_t put = conn.Write(out.data() + sent, out.size() - sent);
    if (put <= 0) return false;
    sent += static_cast<size_t>(put);
  }
  return true;
}

void LoopbackHttpServer::HandleConnection(Connection& conn) {
  std::string data;
  char buf[65536];
  size_t headerEnd = std::string::npos;
  HttpRequest req;
  size_t contentLength = 0;
  for (;;) {
    const ssize_t got = conn.Read(buf, sizeof buf);
    // The client left, failed or timed out before the request was complete; it is neither recorded
    // nor answered.
    if (got <= 0) return;
    data.append(buf, static_cast<size_t>(got));
    if (headerEnd == std::string::npos) {
      // Searches all data so far, since the blank line may be split between two reads.
      headerEnd = data.find("\r\n\r\n");
      if (headerEnd == std::string::npos) continue;
      size_t lineEnd = data.find("\r\n");
      const std::string requestLine = data.substr(0, lineEnd);
      const size_t s1 = requestLine.find(' ');
      const size_t s2 = requestLine.find(' ', s1 + 1);
      req.method = requestLine.substr(0, s1);
      // "GET /a HTTP/1.1" has spaces at 3 and 6, so the target is the 2 characters from 4, "/a".
      req.target = requestLine.substr(s1 + 1, s2 - s1 - 1);
      size_t pos = lineEnd + 2;
      while (pos < headerEnd) {
        // The last header ends at headerEnd itself, so this finds a line end for every header.
        const size_t e = data.find("\r\n", pos);
        const std::string line = data.substr(pos, e - pos);
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
          std::string value = line.substr(colon + 1);
          value.erase(0, value.find_first_not_of(' '));
          // Names are stored in lower case for the lookups below; a repeated header keeps its last
          // value.
          req.headers[Lower(line.substr(0, colon))] = value;
        }
        pos = e + 2;
      }
      // A client that sends Expect may hold its body back until it gets this interim answer.
      if (req.headers.count("expect")) {
        const char* cont = "HTTP/1.1 100 Continue\r\n\r\n";
        (void)!conn.Write(cont, std::strlen(cont));
      }
      if (req.headers.count("content-length")) contentLength = std::stoul(req.headers["content-length"]);
    }
    // The 4 is the length of the blank-line mark: headers ending at 100 with a body of 20 need 124
    // bytes. Without a Content-Length the body counts as empty.
    if (data.size() >= headerEnd + 4 + contentLength) break;
  }
  req.body = data.substr(headerEnd + 4, contentLength);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Recorded before the handler runs, so a client that has its reply finds the request in
    // Requests(). The lock is released first, which lets the handler call Requests() too.
    requests_.push_back(req);
  }
  const HttpReply reply = handler_(req);
  std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
  out += "Content-Type: " + reply.contentType + "\r\n";
  // Gives the full size even for a truncated reply, so the client can tell that the body is short.
  out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  for (auto& h : reply.extraHeaders) out += h + "\r\n";
  out += "Connection: close\r\n\r\n";
  // Limited to the body's size: sendFirst 10 with a body of 4 sends all 4 and skips the pause.
  const size_t first = std::min(reply.sendFirst, reply.body.size());
  out.append(reply.body, 0, first);
  if (!WriteAllTo(conn, out)) return;
  if (first == reply.body.size()) return;
  if (reply.pause) reply.pause();
  // Returning here closes the connection with the rest of the body unsent.
  if (reply.truncate) return;
  (void)WriteAllTo(conn, reply.body.substr(first));
}

int UnusedLoopbackPort() {
  int port = 0;
  // The socket never listens and is closed at once, so the port is one that nothing was using at
  // that moment.
  const int fd = BindLoopback(&port);
  close(fd);
  return port;
}

HttpReply TextReply(int status, const std::string& body) {
  HttpReply r;
  r.status = status;
  r.body = body;
  return r;
}

}  // namespace testsupport
