/*
 * Exercises the HTTP client's calls against servers started on the loopback interface, so no
 * outside network is needed. Most tests pass Route as the server's handler; the redirect tests
 * wrap it in their own handlers and fall back to it. A test makes a request, then checks two
 * sides: the result (ok, status, body, error) and the requests the server recorded. The record
 * shows what really went out, such as a header or a password. Downloads to a file are also checked
 * by counting what is left in a fresh temporary directory.
 */
#include "platform/http.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/loopback_http_server.h"
#include "support/test_certificates.h"
#include "support/test_paths.h"

using namespace platform;
using testsupport::HttpReply;
using testsupport::HttpRequest;
using testsupport::LoopbackHttpServer;

namespace {

std::string MegabyteBody() {
  std::string s(1 << 20, '\0');
  // A pure function of the index, so two calls give equal bodies. The cast keeps the low eight
  // bits after the shift: index 0 gives 0 and index 1 gives 324027 & 255 = 187. The body therefore
  // starts with a zero byte, and code that treated it as a C string would see it as empty.
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>((i * 2654435761u) >> 13);
  return s;
}

HttpReply Route(const HttpRequest& r) {
  // Built once, on the first request; C++ makes the initialisation of a local static thread-safe.
  static const std::string big = MegabyteBody();
  if (r.target == "/big") return {200, big, "application/octet-stream", {}};
  if (r.target == "/echo") return {200, r.body, "text/plain", {}};
  if (r.target == "/moved") return {302, "", "text/plain", {"Location: /echo"}};
  return {404, "nothing here", "text/plain", {}};
}

// A file that cannot be opened reads as the empty text, so comparing with a non-empty text also
// proves that the file exists.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(Http, MegabyteDownloadArrivesIntact) {
  LoopbackHttpServer server(Route);
  auto r = HttpGet(server.BaseUrl() + "/big");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, MegabyteBody());
}

TEST(Http, DownloadToFileIsIntactAndLeavesNoTemporary) {
  LoopbackHttpServer server(Route);
  testsupport::TempDir dir;
  auto r = HttpGetToFile(server.BaseUrl() + "/big", (dir / "big.bin").string());
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(ReadAll(dir / "big.bin"), MegabyteBody());
  // The directory was empty before, so big.bin must be its one entry; a temporary left beside it
  // would make the count 2.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(Http, NotFoundIsAnErrorWithItsStatus) {
  LoopbackHttpServer server(Route);
  auto r = HttpGet(server.BaseUrl() + "/missing");
  EXPECT_FALSE(r.ok());
  // The server did answer, so its status is kept although the result counts as failed; compare
  // status 0 below, where no answer came.
  EXPECT_EQ(r.status, 404);
  EXPECT_EQ(r.error, "HTTP 404");
}

TEST(Http, RefusedConnectionIsAnErrorWithText) {
  const int port = testsupport::UnusedLoopbackPort();
  auto r = HttpGet("http://127.0.0.1:" + std::to_string(port) + "/x");
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.error.empty());
}

TEST(Http, FailedDownloadLeavesNoPartialFileAndKeepsThePreviousOne) {
  LoopbackHttpServer server(Route);
  testsupport::TempDir dir;
  // An earlier file under the target's name: the failed download must neither truncate it nor put
  // the 404 page in its place.
  const auto target = dir / "data.txt";
  { std::ofstream(target) << "previous"; }
  auto r = HttpGetToFile(server.BaseUrl() + "/missing", target.string());
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(ReadAll(target), "previous");
  auto refused = HttpGetToFile("http://127.0.0.1:" + std::to_string(testsupport::UnusedLoopbackPort()) + "/x",
                               (dir / "new.txt").string());
  EXPECT_FALSE(refused.ok());
  // Only data.txt may remain. The refused download must not even leave an empty new.txt.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(Http, CancelledDownloadIsAnError) {
  LoopbackHttpServer server(Route);
  HttpOptions o;
  // Returning false from the progress callback ends the transfer, which is reported as an error of
  // its own and not as a short body.
  o.progress = [](int64_t, int64_t) { return false; };
  auto r = HttpGet(server.BaseUrl() + "/big", o);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.error, "cancelled");
}

TEST(Http, FormPostIsUrlEncoded) {
  LoopbackHttpServer server(Route);
  auto r = HttpPostForm(server.BaseUrl() + "/echo", {{"a", "1 2"}, {"b&c", "x=y"}});
  ASSERT_TRUE(r.ok()) << r.error;
  // Names and values are both encoded: a space becomes %20 and not a plus sign, the & inside the
  // name becomes %26 and the = inside the value %3D. Only the separators stay bare.
  EXPECT_EQ(r.body, "a=1%202&b%26c=x%3Dy");
  EXPECT_EQ(server.Requests().at(0).headers.at("content-type"), "application/x-www-form-urlencoded");
}

TEST(Http, RedirectsAreFollowed) {
  LoopbackHttpServer server(Route);
  auto r = HttpPostBody(server.BaseUrl() + "/moved", "", "text/plain");
  EXPECT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(server.Requests().back().target, "/echo");
}

// Redirects from https go only to https, and at most five are followed. The https server answers
// "/hops/N" with a redirect to "/hops/N-1" ("/hops/0" is the end) and "/to-plain/S" with status S
// pointing at the plain server, which answers "/to-tls" with a redirect to the https server.
TEST(Http, RedirectsNeverLeaveHttpsAndEndAfterFive) {
  const auto& certs = testsupport::TestCertificates::Shared();
  // Each handler needs the other server's address, which exists only once that server runs. The
  // handlers capture these strings by reference, and both are filled in before the first request.
  std::string plainBase;
  std::string tlsBase;
  LoopbackHttpServer tls([&](const HttpRequest& r) -> HttpReply {
    if (r.target.starts_with("/hops/")) {
      // The prefix "/hops/" has six characters, so the rest is the number; "/to-plain/" below has
      // ten.
      const int left = std::stoi(r.target.substr(6));
      if (left == 0) return {200, "end", "text/plain", {}};
      return {307, "", "text/plain", {"Location: /hops/" + std::to_string(left - 1)}};
    }
    if (r.target.starts_with("/to-plain/")) {
      return {std::stoi(r.target.substr(10)), "", "text/plain", {"Location: " + plainBase + "/echo"}};
    }
    return Route(r);
  }, certs.ServerIdentity());
  LoopbackHttpServer plain([&](const HttpRequest& r) -> HttpReply {
    if (r.target == "/to-tls") return {307, "", "text/plain", {"Location: " + tlsBase + "/echo"}};
    return Route(r);
  });
  plainBase = plain.BaseUrl();
  tlsBase = tls.BaseUrl();

  struct Case {
    std::string url;
    bool ok;
    std::string body;
    std::string error;  // the error text when it fails
    size_t tlsSeen;     // requests each server saw
    size_t plainSeen;
  };
  const std::string refused = "redirect to " + plainBase + "/echo refused: a transfer over https is redirected only to https";
  // "/hops/5" asks for 5, 4, 3, 2, 1 and 0: six requests joined by five redirects, just within the
  // limit. "/hops/6" also makes six requests, but the sixth answer, for "/hops/1", is one more
  // redirect and ends in the error.
  const Case cases[] = {
      {tlsBase + "/hops/5", true, "end", "", 6, 0},
      {tlsBase + "/hops/6", false, "", "Maximum (5) redirects followed", 6, 0},
      {tlsBase + "/to-plain/307", false, "", refused, 1, 0},
      {tlsBase + "/to-plain/308", false, "", refused, 1, 0},
      {tlsBase + "/to-plain/302", false, "", refused, 1, 0},
      {tlsBase + "/to-plain/301", false, "", refused, 1, 0},
      {plainBase + "/to-tls", true, "password=secret", "", 1, 1},  // plain http may move up to https
  };
  for (const auto& c : cases) {
    HttpOptions o;
    o.caFile = certs.CaFile();
    // Both servers keep recording across the cases, so each case counts the difference from here.
    const size_t tlsBefore = tls.Requests().size();
    const size_t plainBefore = plain.Requests().size();
    // A 307 or 308 repeats the body at the new address, so a followed redirect to plain http would
    // send the password unencrypted. The refusal has to come before the second request, hence
    // plainSeen 0.
    auto r = HttpPostBody(c.url, "password=secret", "text/plain", o);
    EXPECT_EQ(r.ok(), c.ok) << c.url << ": " << r.error;
    if (c.ok) {
      EXPECT_EQ(r.body, c.body) << c.url;
    } else {
      EXPECT_EQ(r.error, c.error) << c.url;
    }
    EXPECT_EQ(tls.Requests().size() - tlsBefore, c.tlsSeen) << c.url;
    EXPECT_EQ(plain.Requests().size() - plainBefore, c.plainSeen) << c.url << ": the password went out in clear";
  }
}

// A header the caller set (a token) goes to the origin it was set for and along redirects within
// it, never to another host a redirect names; the body and the content type still do, and only
// the last answer is kept.
TEST(Http, CallerHeadersStayWithTheirOriginOnRedirects) {
  std::string otherBase;
  LoopbackHttpServer other([](const HttpRequest& r) -> HttpReply {
    // The answer spells out the method and body that arrived, so the caller's result shows what
    // the redirect carried over.
    if (r.target == "/landing") return {200, "landed:" + r.method + ":" + r.body, "text/plain", {}};
    return Route(r);
  });
  LoopbackHttpServer origin([&](const HttpRequest& r) -> HttpReply {
    if (r.target == "/away") return {302, "first answer", "text/plain", {"Location: " + otherBase + "/landing"}};
    if (r.target == "/away307") return {307, "", "text/plain", {"Location: " + otherBase + "/landing"}};
    if (r.target == "/inside") return {301, "", "text/plain", {"Location: /here"}};
    if (r.target == "/here") return {200, "here", "text/plain", {}};
    if (r.target == "/back") return {302, "", "text/plain", {"Location: " + otherBase + "/bounce"}};
    if (r.target == "/loop") return {302, "", "text/plain", {"Location: /loop"}};
    return Route(r);
  });
  otherBase = other.BaseUrl();
  HttpOptions o;
  o.headers = {"X-Cobs-Token: secret", "Accept: application/json"};

  auto r = HttpGet(origin.BaseUrl() + "/away", o);
  ASSERT_TRUE(r.ok()) << r.error;
  // The text "first answer" of the 302 must not be in front of this.
  EXPECT_EQ(r.body, "landed:GET:");
  // The origin did get the token, so its absence at the other server is due to the redirect.
  EXPECT_EQ(origin.Requests().back().headers.count("x-cobs-token"), 1u);
  ASSERT_EQ(other.Requests().size(), 1u);
  EXPECT_EQ(other.Requests().back().headers.count("x-cobs-token"), 0u) << "the token went to another host";
  EXPECT_EQ(other.Requests().back().headers.at("accept"), "application/json");

  r = HttpPostBody(origin.BaseUrl() + "/away307", "{\"a\":1}", "application/json", o);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.body, "landed:POST:{\"a\":1}") << "a 307 keeps the method and the body";
  EXPECT_EQ(other.Requests().back().headers.count("x-cobs-token"), 0u);
  EXPECT_EQ(other.Requests().back().headers.at("content-type"), "application/json");

  r = HttpGet(origin.BaseUrl() + "/inside", o);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.body, "here");
  EXPECT_EQ(origin.Requests().back().target, "/here");
  EXPECT_EQ(origin.Requests().back().headers.at("x-cobs-token"), "secret") << "same origin: the token goes along";

  testsupport::TempDir dir;
  r = HttpGetToFile(origin.BaseUrl() + "/away", (dir / "out.txt").string(), o);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(ReadAll(dir / "out.txt"), "landed:GET:") << "only the last answer is kept";

  r = HttpGet(origin.BaseUrl() + "/loop", o);
  EXPECT_EQ(r.error, "Maximum (5) redirects followed");

  o.followRedirects = false;
  r = HttpGet(origin.BaseUrl() + "/away", o);
  EXPECT_EQ(r.status, 302);
  // The three are the earlier "/away", "/away307" and the download of "/away"; this call must not
  // add a fourth.
  EXPECT_EQ(other.Requests().size(), 3u) << "not followed";
}

TEST(Http, HttpsServerIsTrustedOnlyThroughTheAuthorityThatSignedIt) {
  const auto& certs = testsupport::TestCertificates::Shared();
  LoopbackHttpServer server(Route, certs.ServerIdentity());
  struct Case {
    std::string caFile;
    bool trusted;
  };
  const Case cases[] = {
      {certs.CaFile(), true},
      {certs.OtherCaFile(), false},
      {"", false},  // the system's store does not know the test authority
  };
  for (const auto& c : cases) {
    HttpOptions o;
    o.caFile = c.caFile;
    auto r = HttpGet(server.BaseUrl() + "/echo", o);
    EXPECT_EQ(r.ok(), c.trusted) << c.caFile << ": " << r.error;
    // Status 0 shows that the connection failed before any HTTP answer, not that the server turned
    // the request down.
    EXPECT_EQ(r.status, c.trusted ? 200 : 0) << c.caFile;
  }
  EXPECT_EQ(server.Requests().size(), 1u) << "a refused server must never see the request";
}
