/*
 * Posts multipart bodies over HTTPS to a local test server and checks both ends: what the server
 * received and what the caller got back. One path builds the body from a file and a field list;
 * the other sends a ready body and stores the reply in a file or in memory. The fixture provides
 * the server, the upload file and the response path. Failures must leave an earlier response file
 * unchanged and explain themselves in the error text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/form_field.h"
#include "core/https_transfers.h"
#include "support/file_bytes.h"
#include "support/https_test_server.h"
#include "support/multipart_body.h"
#include "support/test_paths.h"

using testsupport::HttpReply;
using testsupport::HttpRequest;
using testsupport::MultipartPart;

namespace {

using testsupport::ReadBinaryFile;
using testsupport::StatusText;

HttpReply Route(const HttpRequest& r) {
  if (r.target.ends_with("/fail")) return {500, "<html>server error</html>", "text/html", {}};
  // The reply repeats the size of the body received, so a matching response shows that the full
  // length arrived.
  return {200, "solved:" + std::to_string(r.body.size()), "text/plain", {}};
}

class HttpsMultipartTest : public ::testing::Test {
 protected:
  // The members are already built when this body runs, so the folder and the file bytes are ready
  // for use here.
  HttpsMultipartTest() : server_(Route) {
    upload_ = (dir_ / "frame.fits").string();
    std::ofstream(upload_, std::ios::binary) << fileBytes_;
    response_ = (dir_ / "response.txt").string();
    host_ = server_.Host();
  }

  // The parts the server received in the last request.
  std::vector<MultipartPart> ReceivedParts() const {
    // Needs at least one recorded request, as back() on an empty list is undefined.
    const auto req = server_.Requests().back();
    auto parts = testsupport::ParseMultipart(req.headers.at("content-type"), req.body);
    EXPECT_TRUE(parts.has_value()) << req.body;
    // If parsing fails, the callers get an empty list and stop at their check of the number of
    // parts.
    return parts.value_or(std::vector<MultipartPart>{});
  }

  testsupport::HttpsTestServer server_;
  testsupport::TempDir dir_;
  // The length of 24 takes in the 23 characters written and the literal's terminating zero. The
  // size limits of 24 and 23 in the tests below depend on it.
  const std::string fileBytes_{"SIMPLE  =\0\r\n--\xff payload", 24};
  std::string upload_;
  std::string response_;
  std::string host_;
  char errText_[kHttpErrorTextSize] = "untouched";
};

}  // namespace

TEST_F(HttpsMultipartTest, FileUploadArrivesFieldByField) {
  FormFieldList fields;
  // The quote mark and the space must arrive as they are, since values are not escaped.
  AddFormFieldText(fields, "session", "a\"b c");
  AddFormFieldReal(fields, "ra", 10.5);
  AddFormFieldInt(fields, "parity", 2);
  ASSERT_TRUE(HttpPostFileMultipart(host_.c_str(), 443, "api/upload", upload_.c_str(), 1000, response_.c_str(), fields,
                                    errText_))
      << errText_;
  const auto req = server_.Requests().back();
  // The target was given without a leading slash, and this function adds one.
  EXPECT_EQ(req.target, "/api/upload");
  EXPECT_EQ(req.headers.at("content-type"),
            "multipart/form-data; boundary=---------------------------2613909808392865932447448533");
  EXPECT_EQ(ReadBinaryFile(response_), "solved:" + std::to_string(req.body.size()));
  const auto parts = ReceivedParts();
  // Five parts: the file first, then the three fields in the order they were added, then the
  // submit part.
  ASSERT_EQ(parts.size(), 5u);
  EXPECT_EQ(parts[0].name, "fileToUpload");
  EXPECT_EQ(parts[0].fileName, "norvex-file.dat");
  EXPECT_EQ(parts[0].headers.at("content-type"), "application/octet-stream");
  EXPECT_EQ(parts[0].data, fileBytes_);
  const std::pair<std::string, std::string> expected[] = {
      {"session", "a\"b c"}, {"ra", "10.500000"}, {"parity", "2"}, {"submit", "Upload File"}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(parts[i + 1].name, expected[i].first);
    EXPECT_EQ(parts[i + 1].data, expected[i].second);
    EXPECT_TRUE(parts[i + 1].fileName.empty());
  }
}

TEST_F(HttpsMultipartTest, FileUploadWithoutFields) {
  FormFieldList none;
  // The limit equals the file size, the largest file that still passes.
  ASSERT_TRUE(HttpPostFileMultipart(host_.c_str(), 443, "up", upload_.c_str(), 24, response_.c_str(), none, errText_));
  const auto parts = ReceivedParts();
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].data, fileBytes_);
  EXPECT_EQ(parts[1].name, "submit");
  EXPECT_EQ(parts[1].data, "Upload File");
}

TEST_F(HttpsMultipartTest, FileUploadFailures) {
  FormFieldList none;
  // One byte over the limit: nothing is sent.
  EXPECT_FALSE(HttpPostFileMultipart(host_.c_str(), 443, "up", upload_.c_str(), 23, response_.c_str(), none, errText_));
  EXPECT_STREQ(errText_, "FormatContentFromFile: File size exceeds limit");
  // The size is checked while the body is being built, so the refusal comes before any request and
  // no response file appears.
  EXPECT_TRUE(server_.Requests().empty());
  EXPECT_FALSE(std::filesystem::exists(response_));

  std::ofstream(response_) << "previous";
  EXPECT_FALSE(HttpPostFileMultipart(host_.c_str(), 443, "fail", upload_.c_str(), 100, response_.c_str(), none, errText_));
  // The first number in the expected text depends on the function called: 3 for this upload, 4 for
  // a ready body answered to a file, 5 for one answered in memory.
  EXPECT_EQ(errText_, StatusText(3, 500, host_));
  EXPECT_EQ(ReadBinaryFile(response_), "previous");
}

TEST_F(HttpsMultipartTest, ReadyBodyIsSentUnchangedWithItsBoundary) {
  const std::string body = "--XyZ\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n--XyZ--\r\n";
  // The boundary is passed apart from the body and goes into the header, so it has to match the
  // one already written in the body.
  ASSERT_TRUE(HttpPostMultipart(host_.c_str(), 443, "/submit", body.data(), static_cast<int>(body.size()), "XyZ",
                                response_.c_str(), errText_));
  EXPECT_STREQ(errText_, "no_error");
  auto req = server_.Requests().back();
  // This function puts a slash before the target even if there is one, while the in-memory version
  // below sends the target as given. A path moved from one to the other needs its leading slash
  // adjusted.
  EXPECT_EQ(req.target, "//submit");
  EXPECT_EQ(req.headers.at("content-type"), "multipart/form-data; boundary=XyZ");
  EXPECT_EQ(req.body, body);
  EXPECT_EQ(ReadBinaryFile(response_), "solved:" + std::to_string(body.size()));

  // The caller owns the returned array and releases it with delete[].
  std::unique_ptr<char[]> reply(
      HttpPostMultipartToMemory(host_.c_str(), 443, "/submit", body.data(), static_cast<int>(body.size()), "XyZ", errText_));
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(server_.Requests().back().target, "/submit");
  const std::string text = "solved:" + std::to_string(body.size());
  EXPECT_STREQ(reply.get(), text.c_str());
  // At least 100 zero bytes follow the reply, so it can be read as a C string although no length
  // is returned.
  for (size_t i = text.size(); i < text.size() + 100; ++i) EXPECT_EQ(reply[i], '\0') << i;
}

TEST_F(HttpsMultipartTest, ReadyBodyFailures) {
  const std::string body = "--XyZ--\r\n";
  const int len = static_cast<int>(body.size());
  std::ofstream(response_) << "previous";
  EXPECT_FALSE(HttpPostMultipart(host_.c_str(), 443, "fail", body.data(), len, "XyZ", response_.c_str(), errText_));
  EXPECT_EQ(errText_, StatusText(4, 500, host_));
  EXPECT_EQ(ReadBinaryFile(response_), "previous");
  EXPECT_EQ(HttpPostMultipartToMemory(host_.c_str(), 443, "/fail", body.data(), len, "XyZ", errText_), nullptr);
  EXPECT_EQ(errText_, StatusText(5, 500, host_));

  // The count is taken first, to show that the next call sends nothing.
  const size_t sent = server_.Requests().size();
  // A line break in the boundary would add a header to the request, so the call is refused. The
  // expected text carries status 0, as there was no reply.
  EXPECT_FALSE(HttpPostMultipart(host_.c_str(), 443, "up", body.data(), len, "XyZ\r\nX-Evil: 1", response_.c_str(),
                                 errText_));
  EXPECT_EQ(errText_, StatusText(4, 0, host_));
  EXPECT_EQ(server_.Requests().size(), sent);
}
