#include "support/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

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
  addr.sin_port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) throw std::runtime_error("bind");
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  *port = ntohs(addr.sin_port);
  return fd;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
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

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {
  listenFd_ = BindLoopback(&port_);
  listen(listenFd_, 16);
  thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  stop_ = true;
  thread_.join();
  close(listenFd_);
}

std::string LoopbackHttpServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<HttpRequest> LoopbackHttpServer::Requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void LoopbackHttpServer::Serve() {
  while (!stop_) {
    pollfd p{listenFd_, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    HandleConnection(fd);
    close(fd);
  }
}

void LoopbackHttpServer::HandleConnection(int fd) {
  std::string data;
  char buf[65536];
  size_t headerEnd = std::string::npos;
  HttpRequest req;
  size_t contentLength = 0;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 5000) <= 0) return;
    const ssize_t got = read(fd, buf, sizeof buf);
    if (got <= 0) return;
    data.append(buf, static_cast<size_t>(got));
    if (headerEnd == std::string::npos) {
      headerEnd = data.find("\r\n\r\n");
      if (headerEnd == std::string::npos) continue;
      size_t lineEnd = data.find("\r\n");
      const std::string requestLine = data.substr(0, lineEnd);
      const size_t s1 = requestLine.find(' ');
      const size_t s2 = requestLine.find(' ', s1 + 1);
      req.method = requestLine.substr(0, s1);
      req.target = requestLine.substr(s1 + 1, s2 - s1 - 1);
      size_t pos = lineEnd + 2;
      while (pos < headerEnd) {
        const size_t e = data.find("\r\n", pos);
        const std::string line = data.substr(pos, e - pos);
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
          std::string value = line.substr(colon + 1);
          value.erase(0, value.find_first_not_of(' '));
          req.headers[Lower(line.substr(0, colon))] = value;
        }
        pos = e + 2;
      }
      if (req.headers.count("expect")) {
        const char* cont = "HTTP/1.1 100 Continue\r\n\r\n";
        (void)!write(fd, cont, std::strlen(cont));
      }
      if (req.headers.count("content-length")) contentLength = std::stoul(req.headers["content-length"]);
    }
    if (data.size() >= headerEnd + 4 + contentLength) break;
  }
  req.body = data.substr(headerEnd + 4, contentLength);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(req);
  }
  const HttpReply reply = handler_(req);
  std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
  out += "Content-Type: " + reply.contentType + "\r\n";
  out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  for (auto& h : reply.extraHeaders) out += h + "\r\n";
  out += "Connection: close\r\n\r\n";
  out += reply.body;
  size_t sent = 0;
  while (sent < out.size()) {
    const ssize_t put = write(fd, out.data() + sent, out.size() - sent);
    if (put <= 0) return;
    sent += static_cast<size_t>(put);
  }
}

int UnusedLoopbackPort() {
  int port = 0;
  const int fd = BindLoopback(&port);
  close(fd);
  return port;
}

}  // namespace testsupport
