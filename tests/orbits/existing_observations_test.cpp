// Published observations by recipe against a loopback HTTPS stand-in of the data service and the
// Minor Planet Center: requests filled from the object's name, identifiers carried from reply to
// request, restarts under a permanent identifier, the renaming check after an empty NEOCP download,
// and the failures that must not report success.
#include "orbits/existing_observations.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <map>
#include <mutex>
#include <string>

#include "core/message_codes.h"
#include "orbits/download_recipe.h"
#include "orbits/existing_observations_host.h"
#include "platform/main_thread.h"
#include "reports/obs_file_reader.h"
#include "support/file_bytes.h"
#include "support/held_main_posts.h"
#include "support/https_test_server.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

using testsupport::HttpReply;
using testsupport::HttpRequest;
using testsupport::TextReply;

class FileCountHost : public ExistingObservationsHost {
 public:
  int CountObservations(const std::string& path) override {
    ObsFileLineList list;
    return ReadObservationFile(path, list) ? static_cast<int>(list.size()) : -1;
  }
};

class DownloadReceiver : public CWnd {
 public:
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override {
    if (code != MSG_OBS_DOWNLOADED) return;
    results.push_back(wParam);
    tags.push_back(lParam);
  }
  std::vector<int64_t> results;
  std::vector<int64_t> tags;
};

constexpr const char* kLineK16 =
    "     K16S99K 1C2022 12 25.38496508 32 36.283+17 10 35.94         21.98GV     G96\r\n";
constexpr const char* kLine2016 =
    "     K16S99K  C2016 09 26.38496508 32 36.283+17 10 35.94         21.98GV     G96\r\n";

// A stand-in serving fixed replies by request target (path and query); anything else is a 404.
class StandIn {
 public:
  StandIn()
      : server_([this](const HttpRequest& request) {
          std::lock_guard lock(mutex_);
          const auto it = replies_.find(request.target);
          HttpReply reply = it == replies_.end() ? TextReply(404, "not here") : TextReply(200, it->second);
          if (request.target == heldTarget_) {
            reply.sendFirst = 0;
            reply.pause = [this] {
              while (held_.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            };
          }
          return reply;
        }) {}
  // The reply to target waits until Release().
  void Hold(const std::string& target) {
    std::lock_guard lock(mutex_);
    heldTarget_ = target;
    held_ = true;
  }
  void Release() { held_ = false; }
  void Serve(const std::string& target, const std::string& body) {
    std::lock_guard lock(mutex_);
    replies_[target] = body;
  }
  std::vector<std::string> Targets() const {
    std::vector<std::string> out;
    for (const HttpRequest& r : server_.Requests()) out.push_back(r.target);
    return out;
  }
  std::string Host() const { return server_.Host(); }
  // A recipe request line for this server.
  std::string Line(const std::string& path, const std::string& slash = "%2F", const std::string& space = "+") const {
    return "<SLASH=" + slash + "><SPACE=" + space + "> https://" + Host() + path;
  }

 private:
  std::mutex mutex_;  // guards replies_ and heldTarget_
  std::map<std::string, std::string> replies_;
  std::string heldTarget_;
  std::atomic<bool> held_{false};
  testsupport::HttpsTestServer server_;
};

class ExistingObservationsTest : public ::testing::Test {
 protected:
  std::string Result() const { return testsupport::ReadBinaryFile(appData_.File(kExistingObsResultFile)); }
  CExistingObservations MakeDownloader() { return CExistingObservations(host_, {mpc_.Host(), mpc_.Host(), "cgi.invalid"}); }
  void WaitForMessages(const DownloadReceiver& receiver, size_t count) {
    ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return receiver.results.size() >= count; }, 60));
  }

  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  FileCountHost host_;
  StandIn mpc_;
};

TEST(DownloadRecipe, NameIsFilledBySlashAndSpaceRulesAndEncoded) {
  struct Case {
    const char* object;
    const char* slash;
    const char* space;
    const char* path;
    const char* expected;
  } cases[] = {
      {"2016/SK 99", "%2F", "+", "/db?o=XXX&t=XXX", "/db?o=2016%2FSK+99&t=2016%2FSK+99"},
      {"2016/SK 99", "", "%20", "/db/XXX", "/db/2016SK%2099"},
      {"C/2020 F3", "_", "_", "/q?XXXXXX", "/q?C_2020_F3C_2020_F3"},
      // Characters of the name that would change the request are encoded, not passed on.
      {"K16 & x=1#", "/", "+", "/q?o=XXX", "/q?o=K16+%26+x%3D1%23"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FillRecipePath(c.path, c.object, c.slash, c.space), c.expected) << c.object;
  }
}

TEST(DownloadRecipe, InvalidLinesAndForeignHostsAreIgnored) {
  const std::vector<std::string> allowed = {"mpc.example:8443", "cgi.example"};
  struct Case {
    const char* line;
    bool valid;
    const char* host;
    const char* path;
  } cases[] = {
      {"<SLASH=_><SPACE=+> https://mpc.example:8443/db?o=XXX\r\n", true, "mpc.example:8443", "/db?o=K16"},
      {"<slash=_><space=+> http://CGI.example/x/XXX", true, "CGI.example", "/x/K16"},
      {"<SLASH=_> https://mpc.example:8443/db?o=XXX", false, "", ""},
      {"<SPACE=+> https://mpc.example:8443/db?o=XXX", false, "", ""},
      {"<SLASH=_><SPACE=+> mpc.example:8443/db?o=XXX", false, "", ""},
      {"<SLASH=_><SPACE=+> https://mpc.example:8443", false, "", ""},
      {"<SLASH=_><SPACE=+> https://mpc.example:8443/", false, "", ""},
      {"<SLASH=_><SPACE=+> https://elsewhere.example/db?o=XXX", false, "", ""},
      {"<SLASH=_><SPACE=+> https://mpc.example/db?o=XXX", false, "", ""},
  };
  for (const Case& c : cases) {
    DOWNLOAD_REQUEST request;
    ASSERT_EQ(ParseRecipeRequest(c.line, "K16", allowed, &request), c.valid) << c.line;
    if (!c.valid) continue;
    EXPECT_EQ(request.host, c.host);
    EXPECT_EQ(request.path, c.path);
  }
}

TEST(DownloadRecipe, IdentifierOfOneToSixtyDesignationCharacters) {
  const std::string sixty(60, 'A');
  const std::string sixtyOne(61, 'B');
  struct Case {
    std::string reply;
    std::string expected;
  } cases[] = {
      {"<ID>" + sixtyOne + "</id> <id>" + sixty + "</ID>", sixty},
      {"<id></id><id>433</id>", "433"},
      {"<id>a\"><script></id><id>2016 SK99</id>", "2016 SK99"},
      {"<id>K16S99K", ""},
      {"nothing here", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FindRecipeIdentifier(c.reply, "<id>", "</id>"), c.expected) << c.reply;
}

TEST_F(ExistingObservationsTest, IdentifierOfTheFirstReplyGoesIntoTheSecondRequest) {
  struct Case {
    const char* found;     // between the marks in reply 1
    bool restarts;         // a permanent identifier restarts the recipe
  } cases[] = {{"K16S99K", false}, {"K16S99K_a1", false}, {"12345", true}};
  for (const Case& c : cases) {
    const std::string id = c.found;
    mpc_.Serve("/mpc/recipe_download_obs_regular2.txt",
               "prefix_object=<id>\nsuffix_object=</id>\n" + mpc_.Line("/lookup?o=XXX") + "\n" +
                   mpc_.Line("/obs?id=XXX") + "\n");
    mpc_.Serve("/lookup?o=K16S99K", "<html><id>" + id + "</id></html>");
    mpc_.Serve("/lookup?o=12345", "<id>12345</id>");
    mpc_.Serve("/obs?id=" + id, kLineK16);
    CExistingObservations downloader = MakeDownloader();
    std::string name = "K16S99K";
    const size_t before = mpc_.Targets().size();
    ASSERT_TRUE(downloader.FetchRecipeAndDownload(name, false)) << id;
    std::vector<std::string> targets = mpc_.Targets();
    targets.erase(targets.begin(), targets.begin() + static_cast<std::ptrdiff_t>(before));
    const std::vector<std::string> expected =
        c.restarts ? std::vector<std::string>{"/mpc/recipe_download_obs_regular2.txt", "/lookup?o=K16S99K",
                                              "/lookup?o=12345", "/obs?id=12345"}
                   : std::vector<std::string>{"/mpc/recipe_download_obs_regular2.txt", "/lookup?o=K16S99K",
                                              "/obs?id=" + id};
    EXPECT_EQ(targets, expected) << id;
    EXPECT_EQ(name, c.restarts ? "12345" : "K16S99K");
    EXPECT_EQ(Result(), kLineK16);
  }
}

TEST_F(ExistingObservationsTest, RecipeWithoutValidRequestsMakesNoObservationRequest) {
  testsupport::HttpsTestServer elsewhere([](const HttpRequest&) { return TextReply(200, kLineK16); });
  mpc_.Serve("/mpc/recipe_download_obs_regular2.txt",
             "<SLASH=_> https://" + mpc_.Host() + "/obs?o=XXX\n" +            // SPACE missing
                 "<SLASH=_><SPACE=+> https://" + elsewhere.Host() + "/obs?o=XXX\n" +  // host not in the settings
                 "<SLASH=_><SPACE=+> https://" + mpc_.Host() + "\n");            // no path
  testsupport::WriteBinaryFile(appData_.File(kExistingObsResultFile), "earlier result\r\n");
  CExistingObservations downloader = MakeDownloader();
  std::string name = "K16S99K";
  EXPECT_FALSE(downloader.FetchRecipeAndDownload(name, false));
  EXPECT_EQ(mpc_.Targets(), std::vector<std::string>{"/mpc/recipe_download_obs_regular2.txt"});
  EXPECT_TRUE(elsewhere.Requests().empty()) << "a host outside the settings is never contacted";
  EXPECT_EQ(Result(), "earlier result\r\n") << "the result file keeps what it held";
}

TEST_F(ExistingObservationsTest, EmptyNeocpResultFollowsTheNewDesignation) {
  mpc_.Serve("/mpc/recipe_download_obs_neocp.txt", mpc_.Line("/neocp?o=XXX") + "\n");
  mpc_.Serve("/neocp?o=K16S99K", "");
  mpc_.Serve("/iau/NEO/ToConfirm_PrevDes.html",
             "<ul>\n<li>2016 RA<sub>1</sub> = K16R01A (Sept. 20.10 UT)\n"
             "<li>2016 SK<sub>99</sub> = K16S99K (Sept. 26.50 UT)\n</ul>\n");
  mpc_.Serve("/mpc/recipe_download_obs_regular2.txt", mpc_.Line("/obs?o=XXX") + "\n");
  mpc_.Serve("/obs?o=2016+SK99", kLine2016);
  CExistingObservations downloader = MakeDownloader();
  DownloadReceiver receiver;
  downloader.BeginDownload("K16S99K", &receiver, 77, true, true);
  EXPECT_TRUE(downloader.IsBusy());
  WaitForMessages(receiver, 1);
  downloader.WaitIdle();
  EXPECT_EQ(receiver.results, std::vector<int64_t>{1});
  EXPECT_EQ(receiver.tags, std::vector<int64_t>{77});
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.caption, "Designation");
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "[K16S99K] is now known as [2016 SK99]");
  EXPECT_EQ(Result(), kLine2016);
  EXPECT_FALSE(downloader.IsBusy());
}

TEST_F(ExistingObservationsTest, ResultThatCannotBeCopiedFailsTheDownload) {
  mpc_.Serve("/mpc/recipe_download_obs_regular2.txt", mpc_.Line("/obs?o=XXX") + "\n");
  mpc_.Serve("/obs?o=433", kLineK16);
  // A folder in the result file's place: the copy cannot replace it.
  std::filesystem::create_directories(appData_.File(kExistingObsResultFile));
  CExistingObservations downloader = MakeDownloader();
  DownloadReceiver receiver;
  downloader.BeginDownload("433", &receiver, 5, false, false);
  WaitForMessages(receiver, 1);
  downloader.WaitIdle();
  EXPECT_EQ(receiver.results, std::vector<int64_t>{0});
  EXPECT_EQ(receiver.tags, std::vector<int64_t>{5});
}

TEST_F(ExistingObservationsTest, SecondStartWhileBusyIsRefused) {
  mpc_.Serve("/mpc/recipe_download_obs_regular2.txt", mpc_.Line("/obs?o=XXX") + "\n");
  mpc_.Serve("/obs?o=433", kLineK16);
  mpc_.Hold("/mpc/recipe_download_obs_regular2.txt");
  CExistingObservations downloader = MakeDownloader();
  DownloadReceiver receiver;
  downloader.BeginDownload("433", &receiver, 1, false, false);
  downloader.BeginDownload("434", &receiver, 2, false, false);
  mpc_.Release();
  WaitForMessages(receiver, 1);
  downloader.WaitIdle();
  EXPECT_EQ(receiver.results, std::vector<int64_t>{1});
  EXPECT_EQ(receiver.tags, std::vector<int64_t>{1});
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.caption, "Error");
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "Download in progress -- please wait");
  EXPECT_EQ(Result(), kLineK16);
}

// The worker done but its end not yet handled on the main thread: the download still runs, so a
// second one cannot rewrite the result file before the receiver has read it.
TEST_F(ExistingObservationsTest, ADownloadRunsUntilItsReceiverHasItsResult) {
  mpc_.Serve("/mpc/recipe_download_obs_regular2.txt", mpc_.Line("/obs?o=XXX") + "\n");
  mpc_.Serve("/obs?o=433", kLineK16);
  CExistingObservations downloader = MakeDownloader();
  DownloadReceiver receiver;
  {
    testsupport::HeldMainPosts held(&platform::DefaultPlainLoop());
    downloader.BeginDownload("433", &receiver, 1, false, false);
    downloader.WaitIdle();
    EXPECT_TRUE(receiver.results.empty());
    EXPECT_TRUE(downloader.IsBusy());
    downloader.BeginDownload("434", &receiver, 2, false, false);
    ASSERT_EQ(alerts_.Count(), 1u);
    EXPECT_EQ(alerts_.Alerts()[0].request.text, "Download in progress -- please wait");
    ASSERT_TRUE(held.RunUntil([&] { return !receiver.results.empty(); }, 30));
    EXPECT_FALSE(downloader.IsBusy());
  }
  EXPECT_EQ(receiver.results, std::vector<int64_t>{1});
  EXPECT_EQ(receiver.tags, std::vector<int64_t>{1});
  EXPECT_EQ(Result(), kLineK16);
}

TEST_F(ExistingObservationsTest, EmptyNameEmptiesTheResultWithoutARequest) {
  testsupport::WriteBinaryFile(appData_.File(kExistingObsResultFile), "old\r\n");
  CExistingObservations downloader = MakeDownloader();
  DownloadReceiver receiver;
  downloader.BeginDownload("", &receiver, 3, false, false);
  WaitForMessages(receiver, 1);
  downloader.WaitIdle();
  EXPECT_EQ(receiver.results, std::vector<int64_t>{1});
  EXPECT_EQ(Result(), "");
  EXPECT_TRUE(mpc_.Targets().empty());
}

}  // namespace
