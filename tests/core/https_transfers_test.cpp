#include "core/https_transfers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "support/file_bytes.h"
#include "support/https_test_server.h"
#include "support/scoped_env.h"
#include "support/test_certificates.h"
#include "support/test_paths.h"

using testsupport::HttpReply;
using testsupport::HttpRequest;
using testsupport::TestCertificates;

namespace {

using testsupport::ReadBinaryFile;
using testsupport::StatusText;

const std::string kBinaryBody("\0\x01\xff\r\n\0tail", 10);

HttpReply TransferRoute(const HttpRequest& r) {
  if (r.method == "POST") {
    if (r.target.ends_with("/fail")) return {500, "<html>server error</html>", "text/html", {}};
    return {200, r.body, "text/plain", {}};
  }
  if (r.target == "/files/a/b.txt") return {200, "b contents", "text/plain", {}};
  if (r.target == "/empty") return {200, "", "text/plain", {}};
  if (r.target == "/binary") return {200, kBinaryBody, "application/octet-stream", {}};
  if (r.target == "/created") return {201, "made", "text/plain", {}};
  if (r.target == "/a%20b%25.txt") return {200, "escaped", "text/plain", {}};
  return {404, "<html>Not Found</html>", "text/html", {}};
}

void WriteAll(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

class HttpsTransfersTest : public ::testing::Test {
 protected:
  HttpsTransfersTest() : server_(TransferRoute) {}

  std::string Host() const { return server_.Host(); }
  const char* HostC() {
    host_ = Host();
    return host_.c_str();
  }
  HttpRequest LastRequest() const { return server_.Requests().back(); }

  testsupport::HttpsTestServer server_;
  testsupport::TempDir dir_;
  std::string host_;
  char errText_[kHttpErrorTextSize] = "untouched";
};

}  // namespace

TEST(HttpsUrls, PathFormsOfGetAndPost) {
  struct Case {
    const char* path;
    std::string get;
    std::string post;
  };
  const Case cases[] = {
      {"/a/b.txt", "https://h.example/a/b.txt", "https://h.example//a/b.txt"},
      {"a/b.txt", "https://h.example/a/b.txt", "https://h.example/a/b.txt"},
      {"", "https://h.example/", "https://h.example/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BuildHttpsUrl("h.example", c.path), c.get) << c.path;
    EXPECT_EQ(BuildHttpsPostUrl("h.example", c.path), c.post) << c.path;
  }
}

TEST(HttpsUrls, PercentEscapingKeepsUrlSyntaxAndEscapesTheRest) {
  // Expected values: Python's urllib.parse.quote with the URL syntax characters marked safe.
  const std::pair<std::string, std::string> cases[] = {
      {"https://h/a b.txt?q=1&r=\"x\"", "https://h/a%20b.txt?q=1&r=%22x%22"},
      {"https://h/100%/<tag>", "https://h/100%25/%3Ctag%3E"},
      {"https://h/caf\xC3\xA9/{x}|^`\\", "https://h/caf%C3%A9/%7Bx%7D%7C%5E%60%5C"},
      {"https://h/p?a=1#frag[0]", "https://h/p?a=1#frag[0]"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(PercentEscapeUrl(in), out) << in;
}

TEST(HttpsUrls, FormValuesAreEscapedOneByOne) {
  // Expected value: Python's urllib.parse.urlencode(..., quote_via=quote, safe='~').
  EXPECT_EQ(BuildFormBody({{"q", "a&b=c"}, {"n", "x y+z"}, {"caf\xC3\xA9", "1\r\n2"}}),
            "q=a%26b%3Dc&n=x%20y%2Bz&caf%C3%A9=1%0D%0A2");
}

TEST_F(HttpsTransfersTest, DownloadWritesTheFileWithEitherPathForm) {
  for (const char* path : {"/files/a/b.txt", "files/a/b.txt"}) {
    const auto target = dir_ / "b.txt";
    std::filesystem::remove(target);
    int status = -1;
    ASSERT_TRUE(HttpDownloadToFile(HostC(), 443, path, target.c_str(), &status, errText_, "text/csv", false)) << path;
    EXPECT_EQ(status, 200);
    EXPECT_STREQ(errText_, "no_error");
    EXPECT_EQ(ReadBinaryFile(target), "b contents");
    const auto req = LastRequest();
    EXPECT_EQ(req.target, "/files/a/b.txt");
    EXPECT_EQ(req.headers.at("user-agent"), kDownloadUserAgent);
    EXPECT_EQ(req.headers.at("content-type"), "text/csv");
  }
  ASSERT_TRUE(HttpDownload(HostC(), 443, "/files/a/b.txt", (dir_ / "c.txt").c_str(), nullptr, errText_));
  EXPECT_EQ(LastRequest().headers.count("content-type"), 0u);
}

TEST_F(HttpsTransfersTest, DownloadEscapesThePathUnlessToldNotTo) {
  int status = 0;
  EXPECT_TRUE(HttpDownload(HostC(), 443, "/a b%.txt", (dir_ / "x").c_str(), &status, errText_));
  EXPECT_TRUE(HttpDownloadToFile(HostC(), 443, "/a%20b%25.txt", (dir_ / "y").c_str(), &status, errText_, nullptr, true));
  EXPECT_EQ(ReadBinaryFile(dir_ / "y"), "escaped");
}

TEST_F(HttpsTransfersTest, ErrorStatusLeavesTheFileUntouchedAndSaysWhy) {
  for (const char* path : {"/missing", "/created"}) {
    const auto target = dir_ / "kept.txt";
    WriteAll(target, "previous contents");
    int status = 0;
    EXPECT_FALSE(HttpDownload(HostC(), 443, path, target.c_str(), &status, errText_)) << path;
    const int expected = std::string(path) == "/missing" ? 404 : 201;
    EXPECT_EQ(status, expected);
    EXPECT_EQ(errText_, StatusText(1, expected, Host()));
    EXPECT_EQ(ReadBinaryFile(target), "previous contents");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1) << "no temporary file left";
  }
}

TEST_F(HttpsTransfersTest, NoResponseIsStatusZero) {
  const auto target = dir_ / "kept.txt";
  WriteAll(target, "previous");
  const std::string refused = "127.0.0.1:" + std::to_string(testsupport::UnusedLoopbackPort());
  int status = -1;
  EXPECT_FALSE(HttpDownload(refused.c_str(), 443, "/files/a/b.txt", target.c_str(), &status, errText_));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(errText_, StatusText(1, 0, refused));
  EXPECT_EQ(ReadBinaryFile(target), "previous");
}

TEST_F(HttpsTransfersTest, ServerSignedByAnUntrustedAuthorityGetsNoRequest) {
  testsupport::ScopedEnv otherTrust("NORVEX_CA_FILE", TestCertificates::Shared().OtherCaFile());
  int status = -1;
  int len = -1;
  EXPECT_EQ(HttpGetToMemory((server_.BaseUrl() + "/empty").c_str(), &len, &status, "", "", false), nullptr);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(HttpDownload(HostC(), 443, "/files/a/b.txt", (dir_ / "x").c_str(), &status, errText_));
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(HttpsTransfersTest, UnwritableResponseFileIsReportedAfterTheTransfer) {
  int status = 0;
  const auto target = dir_ / "no-such-folder" / "b.txt";
  EXPECT_FALSE(HttpDownload(HostC(), 443, "/files/a/b.txt", target.c_str(), &status, errText_));
  EXPECT_EQ(status, 200);
  EXPECT_STREQ(errText_, "Could not open response file for writing");
}

TEST_F(HttpsTransfersTest, GetToMemoryReturnsTheBodyOnlyForStatus200) {
  struct Case {
    const char* path;
    int status;
    const std::string* body;  // null: no buffer
  };
  const std::string empty;
  const Case cases[] = {{"/binary", 200, &kBinaryBody}, {"/empty", 200, &empty}, {"/missing", 404, nullptr},
                        {"/created", 201, nullptr}};
  for (const auto& c : cases) {
    int len = -1;
    int status = -1;
    std::unique_ptr<char[]> buf(
        HttpGetToMemory((server_.BaseUrl() + c.path).c_str(), &len, &status, "secret-key", "X-Api-Key", true));
    EXPECT_EQ(status, c.status) << c.path;
    EXPECT_EQ(LastRequest().headers.at("x-api-key"), "secret-key");
    if (!c.body) {
      EXPECT_EQ(buf, nullptr) << c.path;
      continue;
    }
    ASSERT_NE(buf, nullptr) << c.path;
    ASSERT_EQ(len, static_cast<int>(c.body->size()));
    EXPECT_EQ(std::string(buf.get(), len), *c.body);
  }
}

TEST_F(HttpsTransfersTest, HeaderWithALineBreakIsRefusedBeforeAnythingIsSent) {
  int len = 0;
  int status = -1;
  EXPECT_EQ(HttpGetToMemory((server_.BaseUrl() + "/empty").c_str(), &len, &status, "x\r\nEvil: 1", "X-Api-Key", false),
            nullptr);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(HttpDownloadToFile(HostC(), 443, "/empty", (dir_ / "x").c_str(), &status, errText_, "a\nb", false));
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(HttpsTransfersTest, FormPostSendsTheBodyAsForm) {
  const std::string body = BuildFormBody({{"obj", "2024 AB&x=1"}});
  int status = 0;
  int len = 0;
  std::unique_ptr<char[]> reply(HttpPostForm(HostC(), 443, "api/query", body.c_str(), &status, &len));
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(std::string(reply.get(), len), body);
  const auto req = LastRequest();
  EXPECT_EQ(req.target, "/api/query");
  EXPECT_EQ(req.headers.at("content-type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(req.body, "obj=2024%20AB%26x%3D1");

  reply.reset(HttpPostForm(HostC(), 443, "/fail", body.c_str(), &status, &len));
  EXPECT_EQ(reply, nullptr);
  EXPECT_EQ(status, 500);
  EXPECT_EQ(LastRequest().target, "//fail");
}
