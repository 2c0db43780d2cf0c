// The loopback computation service.
#include "support/compute_service_stand_in.h"

#include <algorithm>

#include "core/little_endian.h"
#include "support/gzip_bytes.h"
#include "support/multipart_body.h"

namespace testsupport {

ComputeServiceStandIn::ComputeServiceStandIn()
    : server_(std::make_unique<HttpsTestServer>([this](const HttpRequest& r) { return Handle(r); })) {}

// Compresses the result once, ready to be served. Empty bytes clear it, and the output request
// then gets a 404.
void ComputeServiceStandIn::SetResult(const std::string& bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  resultGz_ = bytes.empty() ? std::string() : GzipBytes(bytes);
}

// The answerer receives each later upload as it arrived, and what it returns replaces any result
// set before. It runs while mutex_ is held, so it must not call SetResult, SetAnswerer or
// UploadedContainer, which take the same lock.
void ComputeServiceStandIn::SetAnswerer(std::function<std::string(const std::string&)> answerer) {
  std::lock_guard<std::mutex> lock(mutex_);
  answerer_ = std::move(answerer);
}

std::string ComputeServiceStandIn::UploadedContainer() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return upload_;
}

// A client uploads, then asks for the queue, the done marker and the output under the id from the
// upload reply. That id is fixed, so a second upload replaces the first instead of starting
// another job.
HttpReply ComputeServiceStandIn::Handle(const HttpRequest& request) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (request.target == "/upload_request_findorb.php") {
    const auto type = request.headers.find("content-type");
    const auto parts = ParseMultipart(type == request.headers.end() ? "" : type->second, request.body);
    if (!parts) return TextReply(400, "bad form");
    for (const MultipartPart& part : *parts) {
      // Parts without a file name are plain form fields and are skipped; with several files the
      // last one is kept.
      if (!part.fileName.empty()) upload_ = part.data;
    }
    // Runs before the reply, so the result is in place by the time the client learns the id.
    if (answerer_) {
      const std::string result = answerer_(upload_);
      resultGz_ = result.empty() ? std::string() : GzipBytes(result);
    }
    return TextReply(200, "[req1-key1]\n");
  }
  if (request.target == "/solve_findorb_queue/req1-key1") return TextReply(200, "0\n");
  if (request.target == "/solve_findorb_results/req1-key1/done_combined_solution.txt") return TextReply(200, "done\n");
  if (request.target == "/solve_findorb_results/req1-key1/combined_output.dat.gz") {
    if (resultGz_.empty()) return TextReply(404, "");
    HttpReply reply = TextReply(200, resultGz_);
    reply.contentType = "application/octet-stream";
    return reply;
  }
  return TextReply(404, "");
}

// A 16-byte head holds the marker, kind, block count and largest block size; each block follows
// its own 4-byte length. Blocks of 12 and 456 bytes give count 2, largest 456 and 16 + 4 + 12 + 4
// + 456 = 492 bytes. With no blocks, only the head is returned, with count and largest both 0.
std::string ComputeResultFile(uint32_t kind, const std::vector<std::string>& blocks) {
  size_t largest = 0;
  for (const std::string& block : blocks) largest = std::max(largest, block.size());
  std::string bytes(16, '\0');
  auto* head = reinterpret_cast<uint8_t*>(bytes.data());
  WriteLE<uint32_t>(head, 0x1FFFF);
  WriteLE<uint32_t>(head + 4, kind);
  WriteLE<uint32_t>(head + 8, static_cast<uint32_t>(blocks.size()));
  WriteLE<uint32_t>(head + 12, static_cast<uint32_t>(largest));
  for (const std::string& block : blocks) {
    uint8_t length[4];
    WriteLE<uint32_t>(length, static_cast<uint32_t>(block.size()));
    bytes.append(reinterpret_cast<const char*>(length), 4);
    bytes += block;
  }
  return bytes;
}

}  // namespace testsupport
