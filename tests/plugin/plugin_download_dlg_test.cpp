// The plug-in download window's logic against an HTTPS stand-in of the plug-in service: the list
// with installed versions, installing a package that the next start loads and runs, hostile
// packages that change nothing, failed and slow transfers, and the reinstall question.
#include "plugin/plugin_download_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/message_box.h"
#include "platform/child_process.h"
#include "platform/main_thread.h"
#include "plugin/plugin_download_host.h"
#include "plugin/plugin_fetch.h"
#include "plugin/plugin_manager.h"
#include "plugin/plugin_package_fixture.h"
#include "support/https_test_server.h"
#include "support/recording_message_box.h"
#include "support/recording_status_sink.h"
#include "support/scoped_app_data.h"
#include "support/scoped_env.h"
#include "support/gzip_bytes.h"
#include "support/test_certificates.h"

namespace plugintest {
namespace {

namespace fs = std::filesystem;
using testsupport::HttpReply;
using testsupport::HttpRequest;
using Kind = ZipPackageEntry::Kind;

// Takes the place of the plug-in manager that the dialog informs; the tests expect one
// notification for a completed install and none for a cancelled one.
class RecordingDownloadHost : public PluginDownloadHost {
 public:
  void NotifyPluginManagerOfInstall() override { ++notifications; }
  int notifications = 0;
};

// The plug-in service's files by path; any other path answers 404.
class PluginServiceRoutes {
 public:
  // The reply is copied while the lock is held, so a test can replace a route while an earlier
  // reply is still being sent.
  HttpReply Serve(const HttpRequest& request) {
    std::lock_guard lock(mutex_);
    const auto it = routes_.find(request.target);
    return it != routes_.end() ? it->second : testsupport::TextReply(404, "not here");
  }
  void Set(const std::string& path, HttpReply reply) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(reply);
  }
  // Gives the exact bytes served, for computing their digest. The path must have been set before,
  // or at() throws.
  std::string Body(const std::string& path) {
    std::lock_guard lock(mutex_);
    return routes_.at(path).body;
  }

 private:
  std::mutex mutex_;  // guards routes_
  std::map<std::string, HttpReply> routes_;
};

// The SHA-256 of bytes as the system's sha256sum computes it.
std::string Sha256Sum(const std::string& bytes) {
  // The digest comes from a separate program, so the dialog's own hashing is not checked against
  // itself. sha256sum prints 64 hex digits followed by a file name, and only the digits are kept.
  platform::ChildOptions options;
  options.standardInput = bytes;
  const platform::ChildResult result = platform::ChildProcess::Run({"sha256sum"}, options);
  EXPECT_TRUE(result.Succeeded()) << result.error;
  return result.out.substr(0, 64);
}

// The file value is also the name the package is requested by: "probe" leads to a request for
// /plugin/probe.zip. The description is derived from the name, which the test of shown texts
// relies on when it swaps in its own.
std::string OfferedRecord(const std::string& name, const std::string& version, const std::string& file) {
  return "<plugin>\r\n<plugin_version>" + version + "</plugin_version>\r\n<min_norvex_version>13890</min_norvex_version>\r\n"
         "<plugin_name>" + name + "</plugin_name>\r\n<plugin_author>Ann Author</plugin_author>\r\n"
         "<plugin_url>https://plugins.example/" + file + "</plugin_url>\r\n<plugin_desc>About " + name +
         "</plugin_desc>\r\n<plugin_file>" + file + "</plugin_file>\r\n</plugin>\r\n";
}

// 131071 is the list version the dialog accepts; 131070 makes it refuse the whole list.
std::string OfferedList(const std::vector<std::string>& records, int version = 131071) {
  std::string text = "<version>" + std::to_string(version) + "</version>\r\n";
  for (const std::string& r : records) text += r;
  return text;
}

HttpReply ZipReply(const std::vector<ZipPackageEntry>& entries) {
  return {200, testsupport::ZipPackageBytes(entries), "application/zip", {}};
}

constexpr const char* kListPath = "/plugin/plugin_list_online.txt";
// The output after a list has loaded and before an entry is selected.
constexpr const char* kListShown = "Retrieving plugin list...\r\n\r\nSelect a plugin to view its description.\r\n";

// Runs the dialog against a local HTTPS server, with a temporary data folder and the service host
// taken from the environment. A test sets the routes, starts a transfer, and then runs the main
// loop until the dialog reports that the transfer has ended.
class PluginDownloadTest : public ::testing::Test {
 protected:
  PluginDownloadTest()
      : server_([this](const HttpRequest& r) { return routes_.Serve(r); }), hostEnv_("NORVEX_PLUGIN_HOST", server_.Host()) {
    // The dialog's work arrives through the main loop, so this thread is marked as the main one,
    // and work left over from an earlier test is run off before the new test begins.
    platform::MarkMainThread();
    loop().ProcessPending();
  }
  static platform::PlainLoop& loop() { return platform::DefaultPlainLoop(); }
  fs::path Plugins() const { return appData_.dir() / "plugins"; }
  // Runs the main loop until the dialog's transfer has ended.
  static void WaitForTransfer(const CPluginDownloadDlg& dlg) {
    // A failed ASSERT leaves only this helper, not the test that called it: after a timeout the
    // caller continues and its own checks run on an unfinished dialog.
    ASSERT_TRUE(loop().RunUntil([&] { return !dlg.IsDownloading(); }, 60));
  }
  // A dialog that has loaded the offered list.
  std::unique_ptr<CPluginDownloadDlg> OpenWithList(const std::string& list) {
    // The route has to exist before OnWindowLoaded, which starts the list transfer.
    routes_.Set(kListPath, testsupport::TextReply(200, list));
    auto dlg = std::make_unique<CPluginDownloadDlg>(&host_, nullptr);
    dlg->OnWindowLoaded();
    WaitForTransfer(*dlg);
    return dlg;
  }
  // Counts requests that have reached the server, including one whose reply is still being held
  // back.
  size_t RequestsFor(const std::string& path) const {
    const auto all = server_.Requests();
    return static_cast<size_t>(std::count_if(all.begin(), all.end(), [&](const HttpRequest& r) { return r.target == path; }));
  }

  // The order of these members matters. The server's handler uses routes_, so routes_ is built
  // before server_ and destroyed after it, and hostEnv_ needs the address of a server that already
  // exists.
  testsupport::ScopedAppData appData_;
  PluginServiceRoutes routes_;
  testsupport::HttpsTestServer server_;
  testsupport::ScopedEnv hostEnv_;
  RecordingDownloadHost host_;
};

TEST_F(PluginDownloadTest, TheListShowsEachOfferWithItsInstalledVersion) {
  // Manifest writes version 1.0; its first "1.0" is replaced so that the installed version, 1.2,
  // differs from the offered 1.3.
  WriteFile(Plugins() / "alpha" / "manifest.txt", [] {
    std::string m = Manifest("Alpha", 11);
    return m.replace(m.find("1.0"), 3, "1.2");
  }());
  auto dlg = OpenWithList(OfferedList({OfferedRecord("Alpha", "1.3", "alpha"), OfferedRecord("Beta", "0.9", "beta")}));
  EXPECT_EQ(dlg->OutputText(), kListShown);
  ASSERT_EQ(dlg->Items().size(), 2u);
  const auto& items = dlg->Items();
  EXPECT_EQ((std::vector<std::string>{items[0].Num, items[0].Name, items[0].Version, items[0].Installed}),
            (std::vector<std::string>{"1", "Alpha", "1.3", "1.2"}));
  // Beta has no folder under the plug-in folder, so its installed version is shown as "---".
  EXPECT_EQ((std::vector<std::string>{items[1].Num, items[1].Name, items[1].Version, items[1].Installed}),
            (std::vector<std::string>{"2", "Beta", "0.9", "---"}));
  EXPECT_EQ(server_.Requests().at(0).target, kListPath);
  // The downloaded list stays in the plug-in folder after it has been read.
  EXPECT_TRUE(fs::exists(Plugins() / "plugin_list_online.txt"));

  dlg->ShowPluginDetails(1);
  EXPECT_EQ(dlg->OutputText(),
            "Name: Beta\r\nAuthor: Ann Author\r\nURL: https://plugins.example/beta\r\nVersion: 0.9\r\n"
            "Description:\r\nAbout Beta\r\n");
  dlg->SortByColumn("Installed");
  EXPECT_EQ(dlg->Items()[0].Name, "Beta") << "\"---\" sorts before \"1.2\"";
}

TEST_F(PluginDownloadTest, AListOfAnotherVersionIsRefused) {
  // Has to exist before the list is loaded, because the error is raised during loading. The record
  // itself is well formed, so the list version alone causes the refusal.
  testsupport::RecordingMessageBox alerts;
  auto dlg = OpenWithList(OfferedList({OfferedRecord("Alpha", "1.3", "alpha")}, 131070));
  EXPECT_TRUE(dlg->Items().empty());
  EXPECT_EQ(alerts.LastAlert(), "Error: Failed to parse list of plugins");
}

TEST_F(PluginDownloadTest, AGoodPackageInstallsAndTheNextStartRunsIt) {
  // The script reports from inside which functions it can reach. Testing os and io for nil first
  // matters: indexing a missing table would raise an error and end the script before its last
  // lines.
  const std::string probe =
      "host.log('probe main ran')\n"
      "host.log('loadlib absent ' .. tostring(package.loadlib == nil))\n"
      "host.log('os.execute absent ' .. tostring(os == nil or os.execute == nil))\n"
      "host.log('io.popen absent ' .. tostring(io == nil or io.popen == nil))\n";
  routes_.Set("/plugin/probe.zip", ZipReply(GoodPackage("probe", "Probe", "1.0", probe)));
  auto dlg = OpenWithList(OfferedList({OfferedRecord("Probe", "1.0", "probe")}));
  ASSERT_EQ(dlg->Items().at(0).Installed, "---");

  // No answer is queued in this test and the install goes ahead, so the recorder's default answer
  // counts as Yes.
  testsupport::RecordingMessageBox alerts;
  dlg->InstallSelected(0);
  // The kind is already set when InstallSelected returns, before the main loop has run.
  EXPECT_EQ(dlg->DownloadKind(), PluginDownloadKind::kPackage);
  WaitForTransfer(*dlg);
  EXPECT_EQ(dlg->OutputText(), "Extracting plugin...\r\nExtraction OK\r\nProgram restart required.\r\n");
  // Before installing, the user was shown where the package came from and its digest.
  const std::string digest = Sha256Sum(routes_.Body("/plugin/probe.zip"));
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.caption, "Confirm");
  EXPECT_EQ(alerts.Alerts()[0].request.text,
            "Install the plugin \"Probe\" version 1.0?\r\n\r\nFrom: " + server_.Host() + "\r\nSHA-256: " + digest +
                "\r\n\r\nA plugin's scripts run with your rights: install it only from a source you trust.");
  EXPECT_EQ(testsupport::ReadBinaryFile(Plugins() / "probe" / "package_origin.txt"),
            "<host>" + server_.Host() + "</host>\r\n<sha256>" + digest + "</sha256>\r\n");
  // The downloaded archive is removed once its contents are in place.
  EXPECT_FALSE(fs::exists(Plugins() / "probe.zip"));
  EXPECT_EQ(dlg->Items().at(0).Installed, "1.0");
  EXPECT_EQ(host_.notifications, 1);
  const auto tree = TreeSnapshot(Plugins() / "probe");
  // Everything extracted must be a plain file with mode 0644 or a folder with mode 0755; rfind
  // with position 0 tests for a prefix. The failure text is cut to 9 characters, the length of
  // "file 0644", so that it shows kind and mode without the content.
  for (const auto& [path, what] : tree) {
    if (path == "package_origin.txt") continue;  // the program's own record
    EXPECT_TRUE(what.rfind("file 0644 ", 0) == 0 || what == "dir 0755") << path << ": " << what.substr(0, 9);
  }

  // The next start: a registry made now lists the plug-in and runs its script without native code.
  testsupport::RecordingStatusSink status;
  // A new registry knows only what it finds on disk, as after a restart. The status sink above
  // must already exist, since the script writes its lines while it is being started.
  CPluginManager registry(nullptr);
  ASSERT_TRUE(registry.LoadPlugins(false));
  ASSERT_EQ(registry.Plugins().size(), 1u);
  EXPECT_EQ(registry.Plugins()[0]->Values().plugin_name, "Probe");
  bool found = false;
  ASSERT_TRUE(registry.StartComponentByName("Probe", 4242, &found));
  std::vector<std::string> lines;
  for (const auto& line : status.Lines()) lines.push_back(line.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"probe main ran", "loadlib absent true", "os.execute absent true",
                                              "io.popen absent true"}));
}

// A list cannot print lines of its own in the install question or the description: its texts are
// shown without control characters, line breaks of every kind included.
TEST_F(PluginDownloadTest, TheListsTextsAreShownWithoutControlCharacters) {
  // Imitates the origin and digest lines of the install question, with line breaks at the end to
  // push the real ones down.
  const std::string fakeOrigin = "\r\n\r\nFrom: plugins.trusted.example\nSHA-256: " + std::string(64, 'a') +
                                 " verified\r\n\r\n\r\n";
  // A run of line breaks becomes one space and is dropped at the end of a text. Of "\x1b[2K" only
  // the escape character goes, leaving "[2K". U+2028, U+2029, U+0085 and the tab become spaces,
  // while U+009B disappears, giving "A B C DE F". The last row must come through unchanged: its
  // UTF-8 contains bytes such as 0x9f and 0x80 that would look like control characters if bytes
  // were judged singly.
  const struct {
    std::string name, desc;
    std::string shownName, shownDesc;
  } cases[] = {
      {"Probe" + fakeOrigin, "About\r\nProbe",
       "Probe From: plugins.trusted.example SHA-256: " + std::string(64, 'a') + " verified", "About Probe"},
      {"Pro\x1b[2Kbe\x7f\x01", "A\xe2\x80\xa8" "B\xe2\x80\xa9" "C\xc2\x85" "D\xc2\x9b" "E\tF", "Pro[2Kbe",
       "A B C DE F"},
      {"Gr\xc3\xbc\xc3\x9f Gott", "\xe2\x80\x94 \xc2\xb0", "Gr\xc3\xbc\xc3\x9f Gott", "\xe2\x80\x94 \xc2\xb0"},
  };
  for (const auto& c : cases) {
    std::string record = OfferedRecord(c.name, "1.0", "probe");
    // OfferedRecord builds the description from the name, so it is replaced here to test the two
    // texts independently.
    record.replace(record.find("About " + c.name), ("About " + c.name).size(), c.desc);
    routes_.Set("/plugin/probe.zip", ZipReply(GoodPackage("probe", "Probe", "1.0", "host.log('x')\n")));
    auto dlg = OpenWithList(OfferedList({record}));
    ASSERT_EQ(dlg->Items().size(), 1u);
    EXPECT_EQ(dlg->Items()[0].Name, c.shownName);
    dlg->ShowPluginDetails(0);
    EXPECT_EQ(dlg->OutputText(), "Name: " + c.shownName + "\r\nAuthor: Ann Author\r\nURL: https://plugins.example/probe"
                                 "\r\nVersion: 1.0\r\nDescription:\r\n" + c.shownDesc + "\r\n");
    testsupport::RecordingMessageBox alerts;
    // Declining keeps the plug-in uninstalled, so the next round again meets one question and not
    // the reinstall question first.
    alerts.QueueAnswers({1});  // No
    dlg->InstallSelected(0);
    WaitForTransfer(*dlg);
    ASSERT_EQ(alerts.Count(), 1u);
    const std::string digest = Sha256Sum(routes_.Body("/plugin/probe.zip"));
    EXPECT_EQ(alerts.Alerts()[0].request.text,
              "Install the plugin \"" + c.shownName + "\" version 1.0?\r\n\r\nFrom: " + server_.Host() +
                  "\r\nSHA-256: " + digest +
                  "\r\n\r\nA plugin's scripts run with your rights: install it only from a source you trust.");
  }
}

TEST_F(PluginDownloadTest, HostilePackagesFailAndChangeNothing) {
  // Lays out what the packages below try to reach: an earlier install of the same plug-in, a
  // neighbouring plug-in, the program's own files in the plug-in folder, and a folder outside it.
  WriteFile(Plugins() / "pf" / "manifest.txt", Manifest("Probe", 4242));
  WriteFile(Plugins() / "pf" / "run" / "scripts" / "main.lua", "-- installed earlier\n");
  WriteFile(Plugins() / "other" / "manifest.txt", Manifest("Other", 7));
  WriteFile(Plugins() / "map_local_plugins.txt", "<version>131071</version>\r\n");
  WriteFile(Plugins() / "kvp_notes.txt", "<a>1</a>\r\n");
  const fs::path sibling = appData_.dir() / "sibling";
  WriteFile(sibling / "keep.txt", "beside the plug-in folder\n");
  auto dlg = OpenWithList(OfferedList({OfferedRecord("Probe", "9.9", "pf")}));
  // relative_path drops the leading slash: "/tmp/d/sibling" becomes "tmp/d/sibling", so the entry
  // "pf/link/tmp/d/sibling/x" would land in the sibling folder if the link were followed.
  const std::string throughRoot = sibling.relative_path().string();  // reached through a link to "/"
  struct Case {
    const char* what;
    std::vector<ZipPackageEntry> hostile;
  };
  // Each row adds its entries to an otherwise good package. They leave the plug-in folder, enter
  // another plug-in, replace a file of the program, lack a top folder, or go through a link made
  // by the same package.
  const Case cases[] = {
      {"../x", {{.name = "../x", .data = "escaped"}}},
      {"/x", {{.name = (sibling / "x").string(), .data = "absolute"}}},
      {"..\\x", {{.name = "..\\x", .data = "escaped"}}},
      {"pf/../../x", {{.name = "pf/../../sibling/x", .data = "escaped"}}},
      {"pf/../other/x", {{.name = "pf/../other/x", .data = "into another plug-in"}}},
      {"other/x", {{.name = "other/manifest.txt", .data = "replaced"}}},
      {"map_local_plugins.txt", {{.name = "map_local_plugins.txt", .data = "<version>131071</version>"}}},
      {"kvp file", {{.name = "kvp_notes.txt", .data = "<a>2</a>"}}},
      {"no top folder", {{.name = "manifest.txt", .data = Manifest("Loose", 1)}}},
      {"link to / and a file through it",
       {{.name = "pf/link", .data = "/", .mode = 0777, .kind = Kind::kLink},
        {.name = "pf/link/" + throughRoot + "/x", .data = "through the link"}}},
  };
  testsupport::RecordingMessageBox alerts;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The bad entries sit between good ones, so an extraction that wrote files as it went and
    // stopped at the bad entry would leave a trace in the tree.
    std::vector<ZipPackageEntry> entries = GoodPackage("pf", "Probe", "9.9", "-- new\n");
    entries.insert(entries.end(), c.hostile.begin(), c.hostile.end());
    entries.push_back({.name = "pf/after.txt", .data = "after the hostile entry"});
    routes_.Set("/plugin/pf.zip", ZipReply(entries));
    // Covers the whole data folder, sibling included, and is taken before the download, so a
    // package file left behind would also show as a difference.
    const auto before = TreeSnapshot(appData_.dir().path());
    testsupport::RecordingStatusSink status;
    // The offered 9.9 differs from the installed 1.0, so the reinstall question is not asked and
    // each package causes exactly one alert, which the count after the loop relies on.
    dlg->InstallSelected(0);
    WaitForTransfer(*dlg);
    EXPECT_EQ(dlg->OutputText(), "Extracting plugin...\r\nExtraction failed.\r\nProgram restart required.\r\n");
    ASSERT_EQ(status.Count(), 1u);
    // Only the start of the message is fixed: the path must lie inside the plug-in folder,
    // whatever file name follows.
    EXPECT_EQ(status.Lines()[0].text.rfind("Failed to extract [" + Plugins().string() + "/", 0), 0u)
        << status.Lines()[0].text;
    const auto after = TreeSnapshot(appData_.dir().path());
    EXPECT_EQ(after, before) << "the package file is gone again and nothing else changed";
    EXPECT_EQ(dlg->Items().at(0).Installed, "1.0");
  }
  EXPECT_EQ(alerts.Count(), std::size(cases)) << "each package was confirmed, then refused";
}

TEST_F(PluginDownloadTest, FailedTransfersSayDownloadFailed) {
  struct Case {
    const char* what;
    std::string caFile;  // empty: the test authority
    bool closedPort;
  };
  const Case cases[] = {
      {"an authority that signed nothing", testsupport::TestCertificates::Shared().OtherCaFile(), false},
      {"a closed port", "", true},
  };
  // The list itself is good and available, so a failure can come only from the connection.
  routes_.Set(kListPath, testsupport::TextReply(200, OfferedList({OfferedRecord("Alpha", "1.3", "alpha")})));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The optionals limit each override to the rows that need it, and both end with the iteration,
    // so the second row trusts the test authority again.
    std::optional<testsupport::ScopedEnv> trust;
    if (!c.caFile.empty()) trust.emplace("NORVEX_CA_FILE", c.caFile);
    std::optional<testsupport::ScopedEnv> closed;
    if (c.closedPort) closed.emplace("NORVEX_PLUGIN_HOST", "127.0.0.1:" + std::to_string(testsupport::UnusedLoopbackPort()));
    CPluginDownloadDlg dlg(&host_, nullptr);
    dlg.OnWindowLoaded();
    WaitForTransfer(dlg);
    EXPECT_EQ(dlg.OutputText(), "Retrieving plugin list...\r\nDownload failed.\r\n");
    EXPECT_TRUE(dlg.Items().empty());
  }
}

// Without a service host the attempt ends inside OnWindowLoaded: the main loop is not run here,
// yet the dialog is idle, shows its explanation, and the server has seen no request.
TEST_F(PluginDownloadTest, NoServiceHostNoTransfer) {
  testsupport::ScopedEnv unset("NORVEX_PLUGIN_HOST", "");
  CPluginDownloadDlg dlg(&host_, nullptr);
  dlg.OnWindowLoaded();
  EXPECT_FALSE(dlg.IsDownloading());
  EXPECT_EQ(dlg.OutputText(), std::string("Retrieving plugin list...\r\n") + kNoPluginServiceText);
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(PluginDownloadTest, InstallWaitsForARunningTransferAndWorksAfterAFailedOne) {
  std::promise<void> release;
  // Serve copies the reply together with its pause function. A shared_future can be copied along
  // with it, which a plain future cannot.
  std::shared_future<void> released = release.get_future().share();
  HttpReply slow = ZipReply(GoodPackage("slow", "Slow", "2.0", "-- slow\n"));
  // The server sends 40 bytes and then waits for the test. The limit of 30 seconds lets it finish
  // even if the test fails before releasing it.
  slow.sendFirst = 40;
  slow.pause = [released] { released.wait_for(std::chrono::seconds(30)); };
  routes_.Set("/plugin/slow.zip", slow);
  auto dlg = OpenWithList(OfferedList({OfferedRecord("Slow", "2.0", "slow")}));
  testsupport::RecordingMessageBox alerts;

  dlg->InstallSelected(-1);
  EXPECT_EQ(alerts.LastAlert(), "Error: Please select an entry from the list.");
  dlg->InstallSelected(0);
  // Waits until the request has reached the server, so the second Install surely meets a transfer
  // in progress.
  ASSERT_TRUE(loop().RunUntil([&] { return RequestsFor("/plugin/slow.zip") == 1; }, 30));
  dlg->InstallSelected(0);
  EXPECT_EQ(alerts.LastAlert(), "Error: Download in progress... please wait.");
  release.set_value();
  WaitForTransfer(*dlg);
  EXPECT_EQ(dlg->Items().at(0).Installed, "2.0");
  // The refused click sent no request of its own.
  EXPECT_EQ(RequestsFor("/plugin/slow.zip"), 1u);

  // A failed transfer clears the way for the next Install.
  routes_.Set("/plugin/slow.zip", testsupport::TextReply(500, "broken"));
  // Version 2.0 is now both installed and offered, so the reinstall question comes first. One
  // answer is enough, because the failed transfer never gets as far as the install question.
  alerts.QueueAnswers({0});  // "Yes": reinstall
  dlg->InstallSelected(0);
  WaitForTransfer(*dlg);
  EXPECT_EQ(dlg->OutputText(), "Download failed.\r\n");
  routes_.Set("/plugin/slow.zip", ZipReply(GoodPackage("slow", "Slow", "2.1", "-- newer\n")));
  // Answers the reinstall question; the install question that follows the download gets the
  // default answer.
  alerts.QueueAnswers({0});
  dlg->InstallSelected(0);
  WaitForTransfer(*dlg);
  EXPECT_EQ(dlg->OutputText(), "Extracting plugin...\r\nExtraction OK\r\nProgram restart required.\r\n");
  // The list still offers 2.0, so the shown 2.1 comes from the package that was installed.
  EXPECT_EQ(dlg->Items().at(0).Installed, "2.1");
}

TEST_F(PluginDownloadTest, TheSameVersionAsksBeforeReinstallingAndOddNamesAreNotFetched) {
  WriteFile(Plugins() / "same" / "manifest.txt", Manifest("Same", 5));
  // The second record's file name contains a path, so it must be refused before any request is
  // made from it.
  auto dlg = OpenWithList(OfferedList({OfferedRecord("Same", "1.0", "same"), OfferedRecord("Odd", "1.0", "../odd")}));
  ASSERT_EQ(dlg->Items().at(0).Installed, "1.0");
  // Counted after the list has loaded, so any later difference would be a package request.
  const size_t requests = server_.Requests().size();
  testsupport::RecordingMessageBox alerts;
  alerts.QueueAnswers({1});  // "No"
  dlg->InstallSelected(0);
  // One alert only: declining the reinstall question ends the matter before the download and the
  // install question.
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.caption, "Confirm");
  EXPECT_EQ(alerts.Alerts()[0].request.text, "Installed plugin is already at latest version; reinstall it?");
  EXPECT_FALSE(dlg->IsDownloading());
  dlg->InstallSelected(1);
  EXPECT_FALSE(dlg->IsDownloading());
  EXPECT_EQ(server_.Requests().size(), requests);
  // Neither attempt touches the output, which still shows the text from loading the list.
  EXPECT_EQ(dlg->OutputText(), kListShown);
}

TEST_F(PluginDownloadTest, AnsweringNoInstallsNothingAndAChangedOriginIsNamed) {
  routes_.Set("/plugin/probe.zip", ZipReply(GoodPackage("probe", "Probe", "1.0", "-- first\n")));
  auto dlg = OpenWithList(OfferedList({OfferedRecord("Probe", "1.0", "probe")}));
  testsupport::RecordingMessageBox alerts;
  alerts.QueueAnswers({1});  // "No"
  // Taken after the list was loaded, because loading stores a file in the same folder.
  const auto before = TreeSnapshot(appData_.dir().path());
  dlg->InstallSelected(0);
  WaitForTransfer(*dlg);
  EXPECT_EQ(dlg->OutputText(), "Installation cancelled.\r\n");
  EXPECT_EQ(TreeSnapshot(appData_.dir().path()), before) << "the package file is gone and nothing was installed";
  EXPECT_EQ(dlg->Items().at(0).Installed, "---");
  EXPECT_EQ(host_.notifications, 0);

  // Installed from another service earlier: the question says the origin changed.
  dlg->InstallSelected(0);
  // The queued "No" has been used up, so this second attempt gets the default answer and installs.
  WaitForTransfer(*dlg);
  ASSERT_EQ(dlg->Items().at(0).Installed, "1.0");
  // Rewrites the stored record as if the installed version had come from another host; the next
  // install compares that host with the current one.
  WriteFile(Plugins() / "probe" / "package_origin.txt", "<host>plugins.example</host>\r\n<sha256>00</sha256>\r\n");
  routes_.Set("/plugin/probe.zip", ZipReply(GoodPackage("probe", "Probe", "1.1", "-- second\n")));
  // The list still offers 1.0, which is installed, so two questions follow: reinstall, then
  // install.
  alerts.QueueAnswers({0, 0});  // reinstall, then install
  dlg->InstallSelected(0);
  WaitForTransfer(*dlg);
  // In order: the declined install, the accepted one, the reinstall question, and the install
  // question that names the changed origin, at index 3.
  ASSERT_EQ(alerts.Count(), 4u);
  EXPECT_EQ(alerts.Alerts()[3].request.text.rfind(
                "The origin of this plugin changed: the installed version came from plugins.example, this package "
                "comes from " + server_.Host() + ".\r\n\r\nInstall the plugin \"Probe\"",
                0),
            0u)
      << alerts.Alerts()[3].request.text;
  // The completed install replaces the record, so the current host is the one to compare with next
  // time.
  EXPECT_NE(testsupport::ReadBinaryFile(Plugins() / "probe" / "package_origin.txt").find(server_.Host()),
            std::string::npos);
}

TEST_F(PluginDownloadTest, ABodyPastItsCapFailsAndLeavesNoFileAlsoWhenItCameCompressed) {
  // One byte over the limit: 4194305 bytes against the 4194304 named in the error.
  const std::string tooLong(static_cast<size_t>(kMaxPluginListBytes) + 1, ' ');
  HttpReply compressed{200, testsupport::GzipBytes(tooLong), "text/plain", {"Content-Encoding: gzip"}};
  // Makes sure the compressed body is far below the limit, so the gzip case can fail only if the
  // decompressed bytes are counted.
  ASSERT_LT(compressed.body.size(), 100000u);
  struct Case {
    const char* what;
    HttpReply reply;
  } cases[] = {
      {"plain", testsupport::TextReply(200, tooLong)},
      {"gzip", compressed},
  };
  for (const Case& c : cases) {
    routes_.Set(kListPath, c.reply);
    testsupport::RecordingStatusSink status;
    CPluginDownloadDlg dlg(&host_, nullptr);
    dlg.OnWindowLoaded();
    WaitForTransfer(dlg);
    EXPECT_EQ(dlg.OutputText(), "Retrieving plugin list...\r\nDownload failed.\r\n") << c.what;
    EXPECT_TRUE(dlg.Items().empty()) << c.what;
    // The plug-in folder must be empty: neither the list nor a partly written file may remain.
    EXPECT_EQ(testsupport::FolderEntries(Plugins()), std::vector<std::string>()) << c.what;
    ASSERT_GE(status.Count(), 1u) << c.what;
    // Other status lines may come before it, so only the last one is compared.
    EXPECT_EQ(status.Lines().back().text, "Plugin download failed: the response is longer than 4194304 bytes")
        << c.what;
  }
}

}  // namespace
}  // namespace plugintest
