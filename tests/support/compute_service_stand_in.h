// A stand-in for the orbit computation service on 127.0.0.1 over HTTPS: it takes the upload of a
// request container, answers the queue with 0 and the done file as found, and serves the result
// file the test composed (or its answerer made from the upload), gzip-compressed. It keeps the
// uploaded container for checks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "support/https_test_server.h"

namespace testsupport {

class ComputeServiceStandIn {
 public:
  ComputeServiceStandIn();

  // "127.0.0.1:<port>", for the service's host setting.
  std::string Host() const { return server_->Host(); }
  // The uncompressed result file the service answers with (empty: the result is missing, 404).
  void SetResult(const std::string& bytes);
  // Called with each uploaded container (compressed) on the server's thread; what it returns
  // becomes the result file.
  void SetAnswerer(std::function<std::string(const std::string& container)> answerer);
  // The compressed container of the last upload; empty when none came.
  std::string UploadedContainer() const;
  std::vector<HttpRequest> Requests() const { return server_->Requests(); }

 private:
  HttpReply Handle(const HttpRequest& request);

  mutable std::mutex mutex_;
  std::string resultGz_;
  std::string upload_;
  std::function<std::string(const std::string&)> answerer_;
  std::unique_ptr<HttpsTestServer> server_;
};

// A result file: u32 0x1FFFF, kind, block count, largest block size, then each block with its
// u32 length.
std::string ComputeResultFile(uint32_t kind, const std::vector<std::string>& blocks);

}  // namespace testsupport
