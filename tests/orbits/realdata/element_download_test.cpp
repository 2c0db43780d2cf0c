// Element downloads against a loopback HTTPS server: the interactive download, unpacking and
// verification of the settings logic with real element lines, element files on this computer as
// sources, failures that must leave the files and caches as they were and name their reason, and
// the automatic update at the store's load.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/file_extract.h"
#include "orbits/element_download.h"
#include "orbits/mpcorb.h"
#include "orbits/settings_known_objects_dlg.h"
#include "platform/main_thread.h"
#include "support/fits_bytes.h"
#include "support/https_test_server.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

using testsupport::HttpReply;
using testsupport::HttpRequest;
using testsupport::ReadBinaryFile;
using testsupport::WriteBinaryFile;

// Runs the element downloads end to end against a local HTTPS server, with real element lines as
// the content served. In the interactive tests the dialog logic reads its addresses from a
// recording view, fetches and unpacks the file, has the store load it and reports in output lines;
// the automatic tests write settings to disk and let the store's load start the update. Results
// come back through the shared main-thread loop, so a test has to run that loop before it looks at
// lines, files or counts. The server's replies are fixture members that tests swap to provoke
// failures.
std::string SharedElements(const char* name) {
  return ReadBinaryFile((testsupport::SharedDataDir() / "elements" / name).string());
}

// The gzip form of text, made by the system's gzip.
std::string Gzipped(const std::string& text) {
  // The folder lasts until the function returns, and the compressed bytes have been read into the
  // result by then.
  testsupport::TempDir dir;
  const std::string path = (dir.path() / "elements.txt").string();
  WriteBinaryFile(path, text);
  EXPECT_TRUE(FileExtract::CompressFile(path));
  return ReadBinaryFile(path + ".gz");
}

// Stands in for the settings window: tests set the fields the logic reads and inspect the lines,
// labels and enabled state it leaves. Fields are handed out by value, so a change takes effect at
// the next read.
class RecordingSettingsView : public SettingsKnownObjectsView {
 public:
  KNOWN_OBJECTS_SETTINGS_FIELDS ReadFields() override { return fields; }
  void AppendOutputLine(const std::string& line) override { lines.push_back(line); }
  void EnableControls(bool enable) override { enabled = enable; }
  void ShowLastDownloads(const std::string& asteroids, const std::string& comets) override {
    asteroidLabel = asteroids;
    cometLabel = comets;
  }
  // Whether some output line ends with text (the lines carry a time stamp first).
  bool HasLine(const std::string& text) const {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      // The length check must come first, since a shorter line would make the start position wrap
      // round and compare throw. For "Ready." and a line of 20 characters the comparison starts at
      // 14.
      return line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0;
    });
  }

  KNOWN_OBJECTS_SETTINGS_FIELDS fields;
  std::vector<std::string> lines;
  bool enabled = true;
  std::string asteroidLabel;
  std::string cometLabel;
};

class ElementDownloadTest : public ::testing::Test {
 protected:
  // The handler looks up the reply when a request arrives, so assigning a new reply affects the
  // next download without restarting the server. Any other path gets a 404.
  ElementDownloadTest()
      : server_([this](const HttpRequest& request) {
          if (request.target == "/iau/MPCORB/MPCORB.DAT.gz") return asteroidReply_;
          if (request.target == "/iau/MPCORB/CometEls.txt") return cometReply_;
          return testsupport::TextReply(404, "not here");
        }) {
    platform::MarkMainThread();
    loop().ProcessPending();
  }
  void SetUp() override {
    NORVEX_REQUIRE_SHARED_DATA();
    asteroidText_ = SharedElements("MPC_NEA_K1972_excerpt.txt");
    cometText_ = SharedElements("CometEls_excerpt_2021-10-16.txt");
    // Asteroids are served compressed and comets as plain text, so the two downloads take
    // different paths: only the first needs unpacking.
    asteroidReply_ = testsupport::TextReply(200, Gzipped(asteroidText_));
    asteroidReply_.contentType = "application/gzip";
    cometReply_ = testsupport::TextReply(200, cometText_);
    view_.fields.asteroidUrl = server_.BaseUrl() + "/iau/MPCORB/MPCORB.DAT.gz";
    view_.fields.cometUrl = server_.BaseUrl() + "/iau/MPCORB/CometEls.txt";
    view_.fields.windowMargin = "1.5";
    view_.fields.matchDistance = "1.5";
    view_.fields.matchSpeed = "1.0";
    view_.fields.matchPA = "30";
  }
  static platform::PlainLoop& loop() { return platform::DefaultPlainLoop(); }

  // Runs a download and waits until the logic has ended it (failure, or the load's report).
  void Download(CSettingsKnownObjectsDlg& dlg, ElementDownloadType type) {
    dlg.OnDownload(type);
    // A successful download goes on into a load of the store, so both must have ended. Waiting for
    // the download alone could let a test read counts too early.
    ASSERT_TRUE(loop().RunUntil([&] { return !dlg.IsDownloading() && !store_.IsLoading(); }, 60));
    // Delivers what is still queued once both flags are down, such as the final report to the
    // view.
    loop().ProcessPending();
  }

  testsupport::ScopedAppData appData_;
  testsupport::HttpsTestServer server_;
  HttpReply asteroidReply_;
  HttpReply cometReply_;
  std::string asteroidText_;
  std::string cometText_;
  RecordingSettingsView view_;
  MPCORB store_;
};

TEST_F(ElementDownloadTest, DownloadUnpackAndVerifyCountTheLinesServed) {
  CSettingsKnownObjectsDlg dlg(&store_, &view_);
  dlg.Init();
  EXPECT_EQ(view_.asteroidLabel, "Never");
  Download(dlg, ElementDownloadType::kComets);
  EXPECT_TRUE(view_.HasLine("Download OK"));
  EXPECT_EQ(ReadBinaryFile(appData_.File("ELEMENTS.COMET")), cometText_);
  Download(dlg, ElementDownloadType::kAsteroids);
  EXPECT_TRUE(view_.HasLine("Contents extracted OK"));
  EXPECT_EQ(ReadBinaryFile(appData_.File("MPCORB.DAT")), asteroidText_);
  // The counts match the lines served: 189 asteroids from this download and 222 comets from the
  // one before it.
  EXPECT_TRUE(view_.HasLine("Asteroids=[189]"));
  EXPECT_TRUE(view_.HasLine("   Comets=[222]"));
  EXPECT_TRUE(view_.HasLine("Ready."));
  EXPECT_TRUE(view_.enabled);
  EXPECT_NE(view_.asteroidLabel, "Never");
  EXPECT_NE(view_.cometLabel, "Never");
  // Only the element file remains: no temporary file is left behind.
  EXPECT_FALSE(std::filesystem::exists(appData_.File("MPCORB.DAT.download.gz")));
  EXPECT_FALSE(std::filesystem::exists(appData_.File("MPCORB.DAT.download")));
  // The test never saves settings itself: addresses and download times must have been written by
  // the download.
  SETTINGS_ORBITAL_ELEMENTS saved;
  ASSERT_TRUE(LoadOrbitalElementsSettings(saved));
  EXPECT_NE(saved.lastAsteroidDownload, 0);
  EXPECT_NE(saved.lastCometDownload, 0);
  EXPECT_EQ(std::string(saved.asteroidUrl), view_.fields.asteroidUrl);
}

TEST_F(ElementDownloadTest, FailedDownloadsLeaveFilesAndCachesAsTheyWere) {
  {
    // Good downloads come first, so that there are files and caches to lose. The block ends this
    // dialog before the failing ones are made.
    CSettingsKnownObjectsDlg first(&store_, &view_);
    first.Init();
    Download(first, ElementDownloadType::kComets);
    Download(first, ElementDownloadType::kAsteroids);
  }
  const char* kept[] = {"MPCORB.DAT", "ELEMENTS.COMET", "MPCORB.DAT.bin", "ELEMENTS.COMET.bin"};
  std::vector<std::string> before;
  for (const char* name : kept) before.push_back(ReadBinaryFile(appData_.File(name)));
  // Were the cache empty here, the comparisons below would hold without proving that a failure
  // preserves it.
  ASSERT_FALSE(before[2].empty());

  HttpReply notFound = testsupport::TextReply(404, "<html>Not Found</html>");
  HttpReply serverError = testsupport::TextReply(500, "<html><body>Internal Server Error</body></html>");
  serverError.contentType = "text/html";
  // Copied while the good reply is still in place. The status stays 200 and half the gzip data is
  // missing, so the transfer succeeds and the failure comes from unpacking.
  HttpReply truncated = asteroidReply_;
  truncated.body.resize(truncated.body.size() / 2);
  struct Case {
    const char* what;
    ElementDownloadType type;
    HttpReply reply;
    const char* line;
  };
  const Case cases[] = {
      {"asteroids 404", ElementDownloadType::kAsteroids, notFound, "Failed to download file (HTTP status 404)"},
      {"comets 404", ElementDownloadType::kComets, notFound, "Failed to download file (HTTP status 404)"},
      {"asteroids html 500", ElementDownloadType::kAsteroids, serverError, "Failed to download file (HTTP status 500)"},
      {"comets html 500", ElementDownloadType::kComets, serverError, "Failed to download file (HTTP status 500)"},
      {"truncated gzip", ElementDownloadType::kAsteroids, truncated, ".download.gz: unexpected end of file)"},
  };
  // Every case puts one bad reply in place and restores a good one at its end, so that a failure
  // cannot come from the case before.
  for (const Case& c : cases) {
    (c.type == ElementDownloadType::kAsteroids ? asteroidReply_ : cometReply_) = c.reply;
    // A new view per case keeps a line of an earlier case from satisfying the check; the 404 line,
    // for one, is expected twice.
    RecordingSettingsView view;
    view.fields = view_.fields;
    CSettingsKnownObjectsDlg dlg(&store_, &view);
    dlg.Init();
    dlg.OnDownload(c.type);
    // Waits for the download alone, because a failed one is not expected to lead to a load.
    ASSERT_TRUE(loop().RunUntil([&] { return !dlg.IsDownloading(); }, 60)) << c.what;
    loop().ProcessPending();
    EXPECT_TRUE(view.HasLine(c.line)) << c.what;
    EXPECT_TRUE(view.enabled) << c.what;
    for (size_t k = 0; k < std::size(kept); ++k) {
      // Both kinds of file and both caches are compared in every case, so a failed comet download
      // may not disturb the asteroids either.
      EXPECT_EQ(ReadBinaryFile(appData_.File(kept[k])), before[k]) << c.what << ": " << kept[k];
    }
    EXPECT_FALSE(std::filesystem::exists(appData_.File("MPCORB.DAT.download.gz"))) << c.what;
    EXPECT_FALSE(std::filesystem::exists(appData_.File("MPCORB.DAT.download"))) << c.what;
    (c.type == ElementDownloadType::kAsteroids ? asteroidReply_ : cometReply_) =
        c.type == ElementDownloadType::kAsteroids ? testsupport::TextReply(200, Gzipped(asteroidText_))
                                                  : testsupport::TextReply(200, cometText_);
  }
}

// Element files on this computer are sources too: a "file://" address or a plain path; a missing
// file or a server that does not answer is named in the line.
TEST_F(ElementDownloadTest, LocalFilesAreSourcesAndFailuresNameTheirReason) {
  testsupport::TempDir dir;
  const std::string comets = (dir.path() / "CometEls.txt").string();
  const std::string asteroids = (dir.path() / "MPCORB.DAT.gz").string();
  WriteBinaryFile(comets, cometText_);
  WriteBinaryFile(asteroids, Gzipped(asteroidText_));
  view_.fields.cometUrl = comets;
  view_.fields.asteroidUrl = "file://" + asteroids;
  CSettingsKnownObjectsDlg dlg(&store_, &view_);
  dlg.Init();
  Download(dlg, ElementDownloadType::kComets);
  Download(dlg, ElementDownloadType::kAsteroids);
  EXPECT_EQ(ReadBinaryFile(appData_.File("ELEMENTS.COMET")), cometText_);
  EXPECT_EQ(ReadBinaryFile(appData_.File("MPCORB.DAT")), asteroidText_);
  EXPECT_TRUE(view_.HasLine("Asteroids=[189]"));
  EXPECT_TRUE(view_.HasLine("   Comets=[222]"));
  // Shows that the contents came from the disk and not from the server, which would have served
  // the same text.
  EXPECT_TRUE(server_.Requests().empty());

  struct Case {
    std::string source;
    std::string line;
  };
  const std::string missing = (dir.path() / "none.txt").string();
  const Case cases[] = {
      {"file://" + missing, "Failed to download file (file missing: " + missing + ")"},
      {missing, "Failed to download file (file missing: " + missing + ")"},
      {"https://127.0.0.1:1/CometEls.txt", "Failed to download file (no answer from the server)"},
  };
  // The last source names a loopback port other than the test server's, so the connection itself
  // fails and there is no HTTP status to report.
  for (const Case& c : cases) {
    RecordingSettingsView view;
    view.fields = view_.fields;
    view.fields.cometUrl = c.source;
    CSettingsKnownObjectsDlg failing(&store_, &view);
    failing.Init();
    failing.OnDownload(ElementDownloadType::kComets);
    ASSERT_TRUE(loop().RunUntil([&] { return !failing.IsDownloading(); }, 60)) << c.source;
    loop().ProcessPending();
    EXPECT_TRUE(view.HasLine(c.line)) << c.source << ": " << view.lines.back();
    EXPECT_TRUE(view.enabled);
    // The file compared here was put in place by the successful local download above.
    EXPECT_EQ(ReadBinaryFile(appData_.File("ELEMENTS.COMET")), cometText_) << "the old file stays";
  }
}

TEST_F(ElementDownloadTest, EmptyAddressOrSecondClickIsRefused) {
  // Collects the alerts, so the refusals can be checked by count and text.
  testsupport::RecordingMessageBox boxes;
  CSettingsKnownObjectsDlg dlg(&store_, &view_);
  dlg.Init();
  view_.fields.cometUrl.clear();
  EXPECT_FALSE(dlg.ValidateAndSave());
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Alerts()[0].request.text, "Please specify a URL for the comet elements.");
  // A refused check must write nothing at all, not even the fields that were valid.
  EXPECT_FALSE(std::filesystem::exists(appData_.File("conf_orbital_elements.dat")));

  view_.fields.cometUrl = server_.BaseUrl() + "/iau/MPCORB/CometEls.txt";
  dlg.OnDownload(ElementDownloadType::kComets);
  // The loop does not run between the two calls, so the first download cannot have been reported
  // as finished and the second must be refused. The alert count of 2 also shows that the first
  // call raised none.
  dlg.OnDownload(ElementDownloadType::kAsteroids);
  ASSERT_EQ(boxes.Count(), 2u);
  EXPECT_EQ(boxes.Alerts()[1].request.text, "Download in progress -- please wait.");
  // Lets the accepted download finish while the dialog and its view still exist.
  ASSERT_TRUE(loop().RunUntil([&] { return !dlg.IsDownloading() && !store_.IsLoading(); }, 60));
  loop().ProcessPending();
}

// ---- automatic update ----------------------------------------------------------------------------

class AutoUpdateTest : public ElementDownloadTest {
 protected:
  void WriteSettings(int intervalIndex, int64_t lastAsteroid, int64_t lastComet) {
    SETTINGS_ORBITAL_ELEMENTS settings;
    // The reset has to come first: it gives defaults to the settings not assigned below and would
    // wipe those that are.
    ResetOrbitalElementsSettings(settings);
    CopyTextBoundedForTest(settings.asteroidUrl, view_.fields.asteroidUrl);
    CopyTextBoundedForTest(settings.cometUrl, view_.fields.cometUrl);
    settings.autoUpdateIndex = intervalIndex;
    settings.lastAsteroidDownload = lastAsteroid;
    settings.lastCometDownload = lastComet;
    ASSERT_TRUE(SaveOrbitalElementsSettings(settings));
  }
  static void CopyTextBoundedForTest(char (&field)[4096], const std::string& text) {
    // The parameter is a reference to the whole array, so sizeof gives 4096 and not a pointer's
    // size. Longer text is cut to 4095 characters and a terminating zero.
    std::snprintf(field, sizeof field, "%s", text.c_str());
  }
  void LoadWithUpdate() {
    // The update is attached before BeginLoad because the load is what runs it. Its progress lines
    // go to lines_, which keeps growing when a test loads twice.
    store_.SetAutoUpdate(MakeElementsAutoUpdate(&store_, [this](const std::string& line) { lines_.push_back(line); }, {}));
    ASSERT_TRUE(store_.BeginLoad(false));
    ASSERT_TRUE(loop().RunUntil([&] { return !store_.IsLoading(); }, 60));
    loop().ProcessPending();
  }
  std::vector<std::string> lines_;
};

TEST_F(AutoUpdateTest, DueUpdateDownloadsOnceAtTheLoad) {
  const int64_t now = ElementsClockNow();
  WriteSettings(3, now - 30 * 3600, now - 12 * 3600);  // "12 hours": the older download decides
  LoadWithUpdate();
  const auto requests = server_.Requests();
  // Exactly two requests: one load fetches each file once, comets before asteroids, although the
  // comet file is the newer one.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].target, "/iau/MPCORB/CometEls.txt");
  EXPECT_EQ(requests[1].target, "/iau/MPCORB/MPCORB.DAT.gz");
  EXPECT_EQ(store_.CountElements(100), 189);
  EXPECT_EQ(store_.CountElements(200), 222);
  EXPECT_EQ(lines_.front(), "Starting automatic update.");
  EXPECT_EQ(lines_.back(), "Contents extracted OK");
  SETTINGS_ORBITAL_ELEMENTS saved;
  ASSERT_TRUE(LoadOrbitalElementsSettings(saved));
  // The time was taken before the load, so both saved dates must have moved forward to at least
  // that moment.
  EXPECT_GE(saved.lastAsteroidDownload, now);
  EXPECT_GE(saved.lastCometDownload, now);
}

TEST_F(AutoUpdateTest, UpdateNotDueDownloadsNothing) {
  const int64_t now = ElementsClockNow();
  // The older download is 11 hours back, still inside the 12-hour interval, so neither file is
  // fetched.
  WriteSettings(3, now - 10 * 3600, now - 11 * 3600);
  LoadWithUpdate();
  EXPECT_TRUE(server_.Requests().empty());
  // Zero dates would look long overdue; the interval setting must win over them. The server's
  // request list covers both loads, so it has to be empty still.
  WriteSettings(0, 0, 0);  // "Never"
  LoadWithUpdate();
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(AutoUpdateTest, FailedAsteroidDownloadKeepsTheOldFileAndStops) {
  // The old file is written directly, without a download, so that there is something for the
  // failed update to keep.
  WriteBinaryFile(appData_.File("MPCORB.DAT"), asteroidText_);
  asteroidReply_ = testsupport::TextReply(500, "<html>busy</html>");
  WriteSettings(1, 0, 0);
  LoadWithUpdate();
  EXPECT_EQ(lines_.back(), "Failed to download asteroid elements (HTTP status 500).");
  EXPECT_EQ(ReadBinaryFile(appData_.File("MPCORB.DAT")), asteroidText_);
  // The load goes on after the failed update and takes its 189 asteroids from the old file.
  EXPECT_EQ(store_.CountElements(100), 189);
}

}  // namespace
