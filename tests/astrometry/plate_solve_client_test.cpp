/*
 * Checks the steps that upload a star list, wait for its solution and merge that solution into a
 * FITS header, with a scripted HTTPS server answering the network phases. The reply file in the
 * work folder links those phases: the upload stores the service's answer there, and the queue,
 * solve and verification checks build their request paths from the bracketed job id in it. Tests
 * of the later phases therefore write that file themselves instead of uploading first. Waiting
 * only advances a fake clock, so minutes of polling pass at once. Outcomes are judged by the
 * return value together with the recorded status lines, so the wording of those lines is part of
 * what is tested.
 */
#include "astrometry/plate_solve_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>

#include "astrometry/solve_upload_body.h"
#include "core/form_field.h"
#include "image/fits_header.h"
#include "support/fits_bytes.h"
#include "support/https_test_server.h"
#include "support/multipart_body.h"
#include "support/test_paths.h"

namespace {

using testsupport::TextReply;

// An environment with a fake clock that sleeping advances, and recorded status lines.
struct FakeEnv {
  testsupport::TempDir dir;
  // Guards lines in the status callback, Count and Last. The clock has no lock of its own.
  std::mutex mutex;
  std::vector<std::string> lines;
  double clock = 1000;
  std::atomic<bool> abort{false};
  // Its callbacks capture this, so the object has to stay where it was built and outlive each
  // client that uses env. The mutex and the atomic member already rule out copying and moving.
  PlateSolveEnv env;

  explicit FakeEnv(const std::string& host) {
    env.host = host;
    env.workFolder = (dir / "work").string();
    env.username = "observer";
    env.password = "pa55";
    env.status = [this](const std::string& t) {
      std::lock_guard lock(mutex);
      lines.push_back(t);
    };
    env.now = [this] { return clock; };
    // Moves the clock without waiting, so a loop that compares now() with a deadline still ends.
    env.sleep = [this](double s) { clock += s; };
    env.abortRequested = [this] { return abort.load(); };
    std::filesystem::create_directories(env.workFolder);
  }
  // Leaves the file an upload would have left, which lets a test begin at any later phase with a
  // job id of its choice.
  void Reply(const std::string& text) { testsupport::WriteBinaryFile(env.WorkFile(kUploadReplyFile), text); }
  size_t Count(const std::string& line) {
    std::lock_guard lock(mutex);
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
  }
  std::string Last() {
    std::lock_guard lock(mutex);
    return lines.empty() ? "" : lines.back();
  }
};

using Handler = std::function<testsupport::HttpReply(const testsupport::HttpRequest&)>;

TEST(PlateSolveClient, UploadBodyIsByteExact) {
  const std::string b = "---------------------------2613909808392865932447448533";
  // Two dashes precede the boundary at the start of each part, and two more follow it at the very
  // end. The file and the fields carry an octet-stream type, while the submit part has none.
  const std::string expected =
      "--" + b + "\r\nContent-Disposition: form-data; name=\"fileToUpload\"; filename=\"norvex-file.fits\"\r\n" +
      "Content-Type: application/octet-stream\r\n\r\nXYBYTES\r\n" +
      "--" + b + "\r\nContent-Disposition: form-data; name=\"username\"\r\nContent-Type: application/octet-stream\r\n\r\nme\r\n" +
      "--" + b + "\r\nContent-Disposition: form-data; name=\"img_info\"\r\nContent-Type: application/octet-stream\r\n\r\n" +
      "1.500000x2.000000x3x4x5\r\n" +
      "--" + b + "\r\nContent-Disposition: form-data; name=\"submit\"\r\n\r\nUpload Image\r\n" + "--" + b + "--\r\n";
  EXPECT_EQ(BuildSolveUploadBody("XYBYTES", {{"username", "me"}, {"img_info", "1.500000x2.000000x3x4x5"}}), expected);
  // A quote would end the quoted name early, and a line break could start a new header or part.
  // Such fields are refused with an empty body rather than escaped.
  EXPECT_EQ(BuildSolveUploadBody("X", {{"bad\"name", "v"}}), "");
  EXPECT_EQ(BuildSolveUploadBody("X", {{"name", "line\r\nbreak"}}), "");
}

TEST(PlateSolveClient, UploadSizeLimitIsTwoMebibytes) {
  testsupport::TempDir dir;
  struct Case {
    size_t size;
    const char* error;
  };
  // Both ends of the range: zero bytes fail, 2 · 1024 · 1024 = 2097152 bytes are still accepted,
  // and one byte more fails. An empty error text marks the case that has to succeed.
  const Case cases[] = {{0, "FormatContentFromFile: File is empty"},
                        {2097152, ""},
                        {2097153, "FormatContentFromFile: File size exceeds limit"}};
  for (const Case& c : cases) {
    const std::string path = (dir / "list").string();
    testsupport::WriteBinaryFile(path, std::string(c.size, 'x'));
    std::string bytes, error;
    EXPECT_EQ(ReadUploadFile(path.c_str(), kMaxSingleUploadBytes, "FormatContentFromFile", bytes, error),
              c.error[0] == 0);
    EXPECT_EQ(error, c.error);
  }
  std::string bytes, error;
  EXPECT_FALSE(
      ReadUploadFile((dir / "none").string().c_str(), kMaxSingleUploadBytes, "FormatContentFromFile", bytes, error));
  EXPECT_EQ(error, "FormatContentFromFile: Could not open file for reading");
}

TEST(PlateSolveClient, UploadSendsTheFormInOrderAndKeepsTheReply) {
  testsupport::HttpsTestServer server([](const testsupport::HttpRequest&) { return TextReply(200, "OK [12-ab]\n"); });
  FakeEnv f(server.Host());
  f.env.observatoryCode = "J95";
  f.env.processorCount = 3;
  const std::string list = f.env.WorkFile(kXYListFile);
  // Two FITS blocks of 2880 bytes. The content is no valid list, which shows that the upload
  // passes the bytes on without parsing them.
  testsupport::WriteBinaryFile(list, std::string(5760, 'L'));
  SOLVE_SUBMIT s;
  s.downsample = 2;
  s.useExpected = true;
  s.expectedRa = 187.5;
  s.expectedDec = -5;
  s.searchRadius = 2;
  s.scaleLower = 1;
  s.scaleUpper = 2;
  s.solveAll = true;
  SOLVE_IMAGE_INFO info{1700000000.25, 30, 5, 1024, 768};
  PlateSolveClient client(f.env);
  ASSERT_TRUE(client.UploadXYList(list, s, info));
  EXPECT_EQ(testsupport::ReadBinaryFile(f.env.WorkFile(kUploadReplyFile)), "OK [12-ab]\n");
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].target, "/upload.php");
  const auto parts = testsupport::ParseMultipart(requests[0].headers.at("content-type"), requests[0].body);
  ASSERT_TRUE(parts.has_value());
  std::vector<std::string> names;
  for (const auto& p : *parts) names.push_back(p.name);
  // The order is compared as well as the names, and the numeric indices below depend on it. A
  // field added in the middle shifts them all.
  EXPECT_EQ(names, (std::vector<std::string>{"fileToUpload", "username", "password", "os_info", "num_procs",
                                             "physical_mem", "path_app_data", "norvex_version", "obs_code",
                                             "img_info", "svr_info", "want_batch", "submit"}));
  EXPECT_EQ((*parts)[0].fileName, "norvex-file.fits");
  EXPECT_EQ((*parts)[0].data, std::string(5760, 'L'));
  EXPECT_EQ((*parts)[4].data, "3");
  EXPECT_EQ((*parts)[6].data, "not_used");
  EXPECT_EQ((*parts)[7].data, "13890");
  EXPECT_EQ((*parts)[8].data, "J95");
  // The members of info joined by "x" in declaration order: floating-point values get six
  // decimals, integers none.
  EXPECT_EQ((*parts)[9].data, "1700000000.250000x30.000000x5x1024x768");
  // Downsample 2, the expected-position flag as 1, then RA, Dec, search radius and the lower and
  // upper scale, all taken from s.
  EXPECT_EQ((*parts)[10].data, "2x1x187.500000x-5.000000x2.000000x1.000000x2.000000");
  EXPECT_EQ((*parts)[11].data, "1x0x0x0x0");
  EXPECT_EQ((*parts)[12].data, "Upload Image");
  // The password travels only in the request, never in the log.
  for (const auto& line : f.lines) EXPECT_EQ(line.find("pa55"), std::string::npos) << line;
}

TEST(PlateSolveClient, QueuePhaseOutcomes) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> replies;  // the last repeats
    bool ok;
    const char* lastLine;
    const char* pendingLine;
  };
  // A positive reply is the number of requests ahead, and 0 means that solving has begun. A 404 or
  // an unknown negative number such as -9 keeps the polling going, whereas a known negative code
  // or a 500 ends the phase at once.
  const Case cases[] = {
      {"waits on the queue, then starts", {{200, "3\n"}, {200, "0\n"}}, true,
       "CheckQueueStatus: Solving has now started.", "Waiting on 3 request(s) to complete..."},
      {"404 is pending", {{404, "x"}, {200, "0"}}, true, "CheckQueueStatus: Solving has now started.",
       "CheckQueueStatus: Waiting for queue status..."},
      {"unknown negative is pending", {{200, "-9"}, {200, "0"}}, true, "CheckQueueStatus: Solving has now started.",
       "CheckQueueStatus: Waiting for queue status..."},
      {"blacklisted", {{200, "-3"}}, false, "CheckQueueStatus: Blacklisted.", nullptr},
      {"rate 1 h", {{200, "-6"}}, false, "CheckQueueStatus: Too many requests in the past 1 hour.", nullptr},
      {"server error is a failure", {{500, "boom"}}, false, "CheckQueueStatus: Unable to check queue status", nullptr},
      {"never starts", {{404, "x"}}, false, "CheckQueueStatus: Local wait time expired; no solution", nullptr},
  };
  for (const Case& c : cases) {
    std::atomic<size_t> n{0};
    testsupport::HttpsTestServer server([&](const testsupport::HttpRequest& r) {
      EXPECT_EQ(r.target, "/plate_solve_queue/12-ab");
      // Hands out the replies in turn and then stays on the last: with two replies, requests 1, 2
      // and 3 get entries 0, 1 and 1. The counter is atomic because the handler can run on a
      // thread of the server.
      const size_t i = std::min(n++, c.replies.size() - 1);
      return TextReply(c.replies[i].first, c.replies[i].second);
    });
    FakeEnv f(server.Host());
    // The brackets belong to the reply's format; the request path checked in the handler holds
    // only the id between them.
    f.Reply("[12-ab]\n");
    PlateSolveClient client(f.env);
    EXPECT_EQ(client.CheckQueueStatus(false), c.ok) << c.name;
    EXPECT_EQ(f.Last(), c.lastLine) << c.name;
    if (c.pendingLine) {
      // Exactly one line per pending reply: each of these cases has a single pending round before
      // the 0.
      EXPECT_EQ(f.Count(c.pendingLine), 1u) << c.name;
    }
    if (std::string(c.name) == "server error is a failure") {
      EXPECT_EQ(f.Count("(2) HTTP response '500' returned for '" + server.Host() +
                        "' (response should be or 404 or 200)"),
                1u);
    }
    if (std::string(c.name) == "never starts") {
      // First request after 3 s, then every 6 s, none after 120 s.
      EXPECT_EQ(server.Requests().size(), 20u);
      // Polls fall at 3, 9, 15 and so on up to 117 s, which makes 20. The next one would come at
      // 123 s, past the limit, so the clock has moved by more than 120 s when the phase gives up.
      EXPECT_GT(f.clock - 1000, 120);
    }
  }
}

TEST(PlateSolveClient, SolveAndVerificationPhases) {
  std::atomic<int> done{0};
  testsupport::HttpsTestServer server([&](const testsupport::HttpRequest& r) {
    if (r.target == "/plate_solve_results/12-ab/done.txt") {
      // The first two polls get a 404 and the third gets the file, hence the two "still in
      // progress" lines expected below.
      return ++done < 3 ? TextReply(404, "") : TextReply(200, "ok\n");
    }
    // The marker stands between other text, so it has to be found anywhere in the file and not
    // only as its whole content.
    if (r.target == "/plate_solve_results/9-no/done.txt") return TextReply(200, "xx NoSolution xx\n");
    if (r.target == "/plate_solve_results/12-ab/my3.solved") return TextReply(200, "\x01");
    return TextReply(404, "");
  });
  FakeEnv f(server.Host());
  f.Reply("[12-ab]\n");
  PlateSolveClient client(f.env);
  EXPECT_TRUE(client.CheckSolveStatus());
  EXPECT_EQ(f.Count("CheckSolveStatus: Solving still in progress..."), 2u);
  EXPECT_EQ(f.Last(), "CheckSolveStatus: A solution has been found");
  EXPECT_TRUE(client.CheckVerification());
  EXPECT_EQ(f.Last(), "Verification OK");

  // The same client now follows another job, which works only because each phase reads the id from
  // the reply file anew instead of remembering it.
  f.Reply("[9-no]\n");
  EXPECT_FALSE(client.CheckSolveStatus());
  EXPECT_EQ(f.Last(), "CheckSolveStatus: No solution found");
  // No solved file exists for this job, so the 404 repeats until the local wait time runs out on
  // the fake clock.
  EXPECT_FALSE(client.CheckVerification());
  EXPECT_EQ(f.Last(), "Local wait time expired; no solution");
}

TEST(PlateSolveClient, AbortEndsThePhaseAfterTheCurrentRound) {
  std::atomic<int> requests{0};
  // The environment needs the server's host, so the server comes first and its handler reaches the
  // environment through this pointer. It is set before the first request goes out.
  FakeEnv* fake = nullptr;
  testsupport::HttpsTestServer server([&](const testsupport::HttpRequest&) {
    // The flag goes up while the second request is being answered. That round is completed, and
    // the count of 2 shows that no third request follows.
    if (++requests == 2) fake->abort = true;
    return TextReply(404, "");
  });
  FakeEnv f(server.Host());
  fake = &f;
  f.Reply("[12-ab]\n");
  PlateSolveClient client(f.env);
  EXPECT_FALSE(client.CheckSolveStatus());
  EXPECT_EQ(f.Last(), "CheckSolveStatus: Received abort request.");
  EXPECT_EQ(requests.load(), 2);
}

// Takes pairs rather than a map because the cards have to keep their order and a keyword may occur
// twice, as CRPIX1 does below.
std::string HeaderBlock(const std::vector<std::pair<std::string, std::string>>& cards) {
  std::vector<std::string> lines;
  for (const auto& [k, v] : cards) lines.push_back(testsupport::FitsValueCard(k, v));
  return testsupport::FitsHeaderBytes(lines);
}

TEST(PlateSolveClient, ApplySolutionReplacesOnlyTheWcsCards) {
  testsupport::TempDir dir;
  const std::string image = (dir / "img.fits").string();
  const std::string data = testsupport::PadToFitsBlock(testsupport::BigEndianInt16({1, 2, 3, -4, 5, 6}));
  testsupport::WriteBinaryFile(
      image, HeaderBlock({{"SIMPLE", "T"}, {"BITPIX", "16"}, {"NAXIS", "2"}, {"NAXIS1", "3"}, {"NAXIS2", "2"},
                          {"CRPIX1", "5.0"}, {"CRPIX1", "7.0"}, {"A_ORDER", "2"}, {"A_0_2", "1E-6"},
                          {"OBJECT", "'Florence'"}}) + data);
  const std::string solution = HeaderBlock({{"CTYPE1", "'RA---TAN'"}, {"CTYPE2", "'DEC--TAN'"}, {"CRPIX1", "1.5"},
                                            {"CRPIX2", "1.0"}, {"CRVAL1", "10.0"}, {"CRVAL2", "20.0"},
                                            {"CD1_1", "-0.0003"}, {"CD1_2", "0.0"}, {"CD2_1", "0.0"},
                                            {"CD2_2", "0.0003"}, {"IMAGEW", "3"}});
  PlateSolveEnv env;
  std::vector<std::string> lines;
  env.status = [&](const std::string& t) { lines.push_back(t); };
  // The solution is passed from memory with an empty path. The last call of this test does the
  // reverse, a path with a null buffer, to reach the error for an unreadable source.
  ASSERT_TRUE(ApplySolution(env, image, {}, solution.data(), static_cast<long>(solution.size()), false));

  const std::string bytes = testsupport::ReadBinaryFile(image);
  ASSERT_EQ(bytes.size() % 2880, 0u);
  // Compared from the end of the file, because the header in front may change its length while the
  // padded pixel data must stay the same to the byte.
  EXPECT_EQ(bytes.substr(bytes.size() - data.size()), data);
  CFITSHeader h;
  ASSERT_TRUE(h.ReadFile(image, false));
  // Keywords keep their padding to eight characters. IMAGEW is missing from the expected list
  // although the solution has it: only the coordinate cards are taken over.
  std::vector<std::string> keys;
  for (const auto& c : h.GetCards()) keys.push_back(c.keyword);
  // The first CRPIX1 and the SIP cards go; the second CRPIX1 stays; the solution's cards follow.
  EXPECT_EQ(keys, (std::vector<std::string>{"SIMPLE  ", "BITPIX  ", "NAXIS   ", "NAXIS1  ", "NAXIS2  ", "CRPIX1  ",
                                            "OBJECT  ", "CTYPE1  ", "CTYPE2  ", "CRPIX1  ", "CRPIX2  ", "CRVAL1  ",
                                            "CRVAL2  ", "CD1_1   ", "CD1_2   ", "CD2_1   ", "CD2_2   ", "T_IS_REF"}));
  // The text after the eight-character keyword begins with the value indicator "= ", followed by
  // the quoted value.
  EXPECT_EQ(h.GetCards().back().rest.substr(0, 5), "= 'F'");

  EXPECT_FALSE(ApplySolution(env, (dir / "missing.fits").string(), {}, solution.data(),
                             static_cast<long>(solution.size()), true));
  EXPECT_EQ(lines.back(), "ApplySolution: Unable to read destination FITS header");
  EXPECT_FALSE(ApplySolution(env, image, (dir / "none.wcs").string(), nullptr, 0, true));
  EXPECT_EQ(lines.back(), "ApplySolution: Unable to read source FITS header");
}

}  // namespace
