// An HTTPS server on 127.0.0.1 with the throwaway test certificates, whose authority the program's
// transfers trust while the object lives (through NORVEX_CA_FILE). Create it before any thread of
// the test starts.
#pragma once

#include <string>
#include <vector>

#include "support/loopback_http_server.h"
#include "support/scoped_env.h"

namespace testsupport {

class HttpsTestServer {
 public:
  explicit HttpsTestServer(LoopbackHttpServer::Handler handler);

  // "127.0.0.1:<port>", for host settings.
  std::string Host() const { return server_.HostAndPort(); }
  // "https://127.0.0.1:<port>"
  std::string BaseUrl() const { return server_.BaseUrl(); }
  std::vector<HttpRequest> Requests() const { return server_.Requests(); }

 private:
  ScopedEnv trust_;
  LoopbackHttpServer server_;
};

// The error text of transfer step `number` when `host` answers `status` instead of 200.
std::string StatusText(int number, int status, const std::string& host);

}  // namespace testsupport
