// A download whose last reply is a real file of MPC 80-column observations reads back as them.
#include <gtest/gtest.h>

#include <string>

#include "orbits/existing_observations.h"
#include "orbits/existing_observations_host.h"
#include "reports/mpc80_file.h"
#include "support/file_bytes.h"
#include "support/https_test_server.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

// The test runs a two-step download against a loopback server. The recipe's first address turns
// the typed designation into the service's own name, and the second fetches the observations under
// that name. The downloader writes each reply to the app data folder, and the test reads those
// files back. The host class here only fills the constructor's host parameter.
class NoReadHost : public ExistingObservationsHost {
 public:
  int CountObservations(const std::string&) override { return -1; }
};

TEST(ExistingObservationsRealData, LastReplyIsTheResult) {
  NORVEX_REQUIRE_SHARED_DATA();
  const std::string observations =
      testsupport::ReadBinaryFile(testsupport::SharedDataDir() / "mpc80" / "digest2_sample_K16S99K.obs");
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox alerts;
  std::string host;
  // The lambda captures host by reference because the server's address is known only once it runs.
  // The recipe text is built on request, after host has been filled in below.
  testsupport::HttpsTestServer server([&](const testsupport::HttpRequest& request) {
    if (request.target == "/mpc/recipe_download_obs_neocp.txt") {
      return testsupport::TextReply(200, "prefix_object=<obj>\nsuffix_object=</obj>\n"
                                         "<SLASH=_><SPACE=_> https://" + host + "/ident?o=XXX\n"
                                         "<SLASH=_><SPACE=_> https://" + host + "/neocp/obs/XXX\n");
    }
    // The recipe's obj tags frame the name, so K16S99K_1 is cut out of this reply and replaces XXX
    // in the second address.
    if (request.target == "/ident?o=K16S99K") return testsupport::TextReply(200, "<obj>K16S99K_1</obj>");
    if (request.target == "/neocp/obs/K16S99K_1") return testsupport::TextReply(200, observations);
    return testsupport::TextReply(404, "not here");
  });
  host = server.Host();
  NoReadHost files;
  CExistingObservations downloader(files, {host, host, host});
  std::string name = "K16S99K";
  ASSERT_TRUE(downloader.FetchRecipeAndDownload(name, true));
  // The name found in step one is used for the request only; the caller's string keeps the
  // designation as typed.
  EXPECT_EQ(name, "K16S99K");
  EXPECT_EQ(testsupport::ReadBinaryFile(appData.File("response_mpc_neocp_step002.txt")), observations);
  ObsFileLineList list;
  ASSERT_TRUE(ReadMPC1992File(appData.File(kExistingObsResultFile), list));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_STREQ(list[0]->stn, "G96");
  EXPECT_EQ(list[2]->year, 2022);
  EXPECT_EQ(list[2]->month, 12);
  // 17 10 37.38 is 17.17705 degrees.
  EXPECT_NEAR(list[2]->dec, 17 + 10.0 / 60 + 37.38 / 3600, 1e-9);
}

}  // namespace
