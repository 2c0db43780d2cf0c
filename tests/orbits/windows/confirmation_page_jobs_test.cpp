// The confirmation-page jobs through the real program, started from the repositories window's
// Actions menu against a loopback HTTPS stand-in of the Minor Planet Center and the recipe service:
// the page chain and the bulk download into the two repositories (totals, object file names, the
// repositories' files replaced only once a page's objects are in), a failed page, an abort, closing
// the existing-observations window during a job, and the element update with a stand-in orbit
// program.
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "controller/app_core.h"
#include "core/windows/my_window_controller.h"
#include "orbit_settings_window_fixture.h"
#include "orbits/existing_observations.h"
#include "orbits/findorb_exchange.h"
#include "orbits/object_repositories.h"
#include "orbits/settings_find_orb.h"
#include "orbits/status_download_obs_dlg.h"
#include "orbits/windows/wnd_object_repositories.h"
#include "orbits/windows/wnd_status_download_obs.h"
#include "reports/existing_observations_dlg.h"
#include "support/file_bytes.h"
#include "support/findorb_stand_in.h"
#include "support/https_test_server.h"
#include "support/recording_message_box.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;
using testsupport::HttpReply;
using testsupport::HttpRequest;
using testsupport::TextReply;

// Runs the bulk download and the element update from the menu action to the files they leave
// behind. MpcStandIn answers the requests and points the program at itself through environment
// variables. The fixture starts jobs, pumps events until they end, and collects the alerts. To
// look at a job half way, a test holds one reply, starts the job, waits until that request has
// arrived, checks folders and windows, then releases the reply and waits for the jobs to go idle.
// Keep that order, because a reply can only be held if Hold() ran before its request came in.
constexpr const char* kErosObservation =
    "00433         C2016 03 12.09307 20 02 33.69 -25 45 26.1          15.2 Ro~1oexK95\r\n";

// Each designation is written twice, in the hidden span and after the checkbox, yet must count as
// one object: three designations give a total of 3. An empty list gives a table without rows.
std::string NeocpPage(const std::vector<std::string>& designations) {
  std::string page = "<html><table>\n";
  for (const std::string& d : designations) {
    page += "<tr><td><span style=\"display:none\">" + d + "</span><input type=\"checkbox\"> " + d + "</td></tr>\n";
  }
  return page + "</table></html>\n";
}

std::string RecentlyConfirmedPage(int count) {
  std::string page = "<html><ul>\n";
  for (int i = 1; i <= count; ++i) {
    // The running number sits inside a sub tag, so the reader has to join the pieces: i = 1 gives
    // "2026 XA" and "1", expected later as "2026 XA1". The part after the equals sign (T1001) must
    // not end up in the name.
    page += "<li>2026 XA<sub>" + std::to_string(i) + "</sub> = T" + std::to_string(1000 + i) + " (Dec. 17.50 UT)\n";
  }
  return page + "</ul></html>\n";
}

// The Minor Planet Center and the recipe service on one loopback HTTPS server: both pages, both
// recipes, and every object's observations. One request can be held until released.
class MpcStandIn {
 public:
  // The handler captures this and reads the members on each request, so the object must stay where
  // it was built and outlive its server. The three environment variables are set from the server's
  // host and last as long as this object.
  MpcStandIn()
      : server_([this](const HttpRequest& request) {
          // A target that was not served gets a 404. Tests use this to make a page fail, simply by
          // not serving it.
          HttpReply reply = TextReply(404, "not here");
          {
            // Guards the lookup against a Serve() or Hold() made by the test at the same time. The
            // pause function is only stored under the lock; when it runs it touches just the two
            // atomics.
            std::lock_guard lock(mutex_);
            // Exact targets come before the object prefix, so a single object can be given a reply
            // of its own with Serve().
            if (const auto it = pages_.find(request.target); it != pages_.end()) {
              reply = TextReply(200, it->second);
            } else if (request.target.rfind("/db/obs?o=", 0) == 0) {
              reply = TextReply(200, observations_);
            }
            if (request.target == held_) {
              reply.sendFirst = 0;
              reply.pause = [this] {
                // Set before the wait loop, so Holding() turning true means that the request has
                // arrived and its reply is being kept back.
                holding_ = true;
                while (!released_.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                // Tells Release() that the wait loop has been left. Only then can Hold() reset the
                // flags for another target without trapping the earlier reply.
                holding_ = false;
              };
            }
          }
          return reply;
        }),
        dataService_(kFindOrbHostVariable, server_.Host()),
        mpcWeb_(kMpcWebHostVariable, server_.Host()),
        mpcCgi_(kMpcCgiHostVariable, server_.Host()) {
    // The program puts the object's name in place of XXX after the replacements named in front:
    // "P11/Zq9" is asked for as "P11_Zq9" and "2026 XA1" as "2026%20XA1". Both recipes carry the
    // same line, so either way of downloading ends at this server.
    const std::string line = "<SLASH=_><SPACE=%20> https://" + server_.Host() + "/db/obs?o=XXX\n";
    Serve("/mpc/recipe_download_obs_neocp.txt", line);
    Serve("/mpc/recipe_download_obs_regular2.txt", line);
  }
  void Serve(const std::string& target, const std::string& body) {
    std::lock_guard lock(mutex_);
    pages_[target] = body;
  }
  void ServeObservations(const std::string& text) {
    std::lock_guard lock(mutex_);
    observations_ = text;
  }
  // The reply to `target` waits until Release().
  void Hold(const std::string& target) {
    std::lock_guard lock(mutex_);
    // One target is held at a time; a second call replaces the first. Call it only after Release()
    // has returned, since clearing released_ would keep a reply that is still waiting from going
    // on.
    held_ = target;
    holding_ = false;
    released_ = false;
  }
  bool Holding() const { return holding_.load(); }
  // Returns once the held reply goes on.
  void Release() {
    // The flag goes up first, then the loop waits for the pause function to finish. With nothing
    // held it returns at once. The target stays in held_, but a later request for it passes
    // straight through.
    released_ = true;
    while (holding_.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The object downloads asked for, in order.
  std::vector<std::string> ObjectTargets() const {
    std::vector<std::string> out;
    for (const HttpRequest& r : server_.Requests()) {
      // The prefix is ten characters long, so substr(10) leaves the name exactly as it was sent,
      // with %20 still encoded.
      if (r.target.rfind("/db/obs?o=", 0) == 0) out.push_back(r.target.substr(10));
    }
    return out;
  }

 private:
  std::mutex mutex_;  // guards pages_, observations_ and held_
  std::map<std::string, std::string> pages_;
  std::string observations_ = kErosObservation;
  std::string held_;
  std::atomic<bool> holding_{false};
  // Starts true so that no reply waits before the first Hold().
  std::atomic<bool> released_{true};
  // Declared after the state its handler uses: members are destroyed in reverse order, so the
  // server goes before the maps and the mutex. The environment variables below need its host and
  // therefore come later still.
  testsupport::HttpsTestServer server_;
  testsupport::ScopedEnv dataService_;
  testsupport::ScopedEnv mpcWeb_;
  testsupport::ScopedEnv mpcCgi_;
};

// Adds the alert recorder and the helpers for starting and awaiting jobs to the window fixture.
// Several helpers contain ASSERT macros, which leave only the helper itself; a test that must stop
// as well wraps the call in ASSERT_NO_FATAL_FAILURE.
class ConfirmationPageJobsTest : public OrbitSettingsWindowTest {
 protected:
  WndObjectRepositories* OpenRepositories(QMenuBar& bar) {
    return OpenFromToolsMenu<WndObjectRepositories>(bar, "Manage Repositories", "WndObjectRepositories");
  }
  static void Invoke(WndObjectRepositories* wnd, const char* action) {
    // Goes through the menu item instead of calling the window's method, so a missing or disabled
    // item fails the test too.
    MyMenuItem* item = wnd->viewMenuBar()->getMenuItemWithSelector(action);
    ASSERT_NE(item, nullptr) << action;
    ASSERT_TRUE(item->invokeIfEnabled()) << action;
  }
  std::string AppData() const { return appData_.dir().path().string(); }
  // The name "mpc_neocp_pccp" gives the folder "repo_mpc_neocp_pccp" in the data folder. With
  // ".download" appended it is the staging folder beside it, which tests expect to be gone at the
  // end.
  std::string Repo(const char* name) const { return AppData() + "/repo_" + name; }
  // Writes a file into a repository folder, creating the folder.
  void PutInRepo(const char* name, const std::string& file, const std::string& bytes) const {
    fs::create_directories(Repo(name));
    testsupport::WriteBinaryFile(Repo(name) + "/" + file, bytes);
  }
  std::vector<std::string> AlertTexts() const {
    std::vector<std::string> texts;
    // Joins caption and text, as in "Info: Download complete.", so that one comparison checks the
    // kind of alert, its wording and the order.
    for (const auto& alert : alerts_.Alerts()) texts.push_back(alert.request.caption + ": " + alert.request.text);
    return texts;
  }
  bool AlertShown(const std::string& captionAndText) const {
    const std::vector<std::string> texts = AlertTexts();
    return std::find(texts.begin(), texts.end(), captionAndText) != texts.end();
  }
  // Serves three NEOCP objects and five recently confirmed ones, starts the download from the
  // repositories window and returns once the second NEOCP object's reply is held.
  void StartHeldDownload(MpcStandIn& mpc, QMenuBar& bar) {
    mpc.Serve("/iau/NEO/toconfirm_tabular.html", NeocpPage({"AAA0001", "AAA0002", "AAA0003"}));
    mpc.Serve("/iau/NEO/ToConfirm_PrevDes.html", RecentlyConfirmedPage(5));
    WndObjectRepositories* wnd = OpenRepositories(bar);
    ASSERT_NE(wnd, nullptr);
    // Set before the action starts, otherwise the second object could be answered before it is
    // held.
    mpc.Hold("/db/obs?o=AAA0002");
    Invoke(wnd, "onDownload");
    // The total is 3 and not 8, because the status window counts the objects of the current page
    // only.
    WaitForHeldRequest(mpc, 3);
  }
  // Waits until the held request arrived and the status window shows `total`.
  void WaitForHeldRequest(MpcStandIn& mpc, int total) {
    // The held request and the total reach the test by different ways and in no fixed order, so
    // both are awaited. The status logic is fetched anew on each try because it is null until its
    // window has opened. On a timeout the message lists the requests and alerts so far.
    ASSERT_TRUE(WaitFor([&] {
      const CStatusDownloadObsDlg* status = core().GetDlgStatusDownloadObs();
      return mpc.Holding() && status != nullptr && status->Total() == total;
    })) << testing::PrintToString(mpc.ObjectTargets()) << testing::PrintToString(AlertTexts());
  }
  CExistingObservationsDlg* ExistingLogic() { return core().GetDlgExistingObservations(); }
  void WaitForBulkJobs() {
    ASSERT_TRUE(WaitFor([&] {
      const CExistingObservationsDlg* dlg = ExistingLogic();
      // A missing dialog counts as finished, as after its window was closed. Otherwise page fetch,
      // object download and element update must all be idle.
      return dlg == nullptr || (!dlg->BulkJobs().IsDownloading() && !dlg->BulkJobs().IsUpdating() &&
                                !dlg->BulkJobs().IsPageBusy());
    }));
    // Delivers the events still queued when the flags went down, so the checks that follow see
    // their effect.
    Flush();
  }

  testsupport::RecordingMessageBox alerts_;
};

TEST_F(ConfirmationPageJobsTest, BothPagesFillTheRepositoriesWithTheirObjects) {
  NORVEX_REQUIRE_SHARED_DATA();
  MpcStandIn mpc;
  mpc.ServeObservations(
      testsupport::ReadBinaryFile(testsupport::SharedDataDir() / "mpc80" / "digest2_sample_K16S99K.obs"));
  // One plain name, one with a slash and one that would climb out of the folder. They become the
  // files "ZTF0A1b.txt", "P11_Zq9.txt" and "___x.txt".
  mpc.Serve("/iau/NEO/toconfirm_tabular.html", NeocpPage({"ZTF0A1b", "P11/Zq9", "../x"}));
  mpc.Serve("/iau/NEO/ToConfirm_PrevDes.html", RecentlyConfirmedPage(150));
  // Files of an earlier download stay until the new objects of their page are all in.
  PutInRepo("mpc_neocp_pccp", "old.txt", kErosObservation);
  PutInRepo("mpc_recently_confirmed", "old.txt", kErosObservation);

  QMenuBar bar;
  WndObjectRepositories* wnd = OpenRepositories(bar);
  ASSERT_NE(wnd, nullptr);
  // Holding the very first object means that no object of the page is in yet when old.txt is
  // checked.
  mpc.Hold("/db/obs?o=ZTF0A1b");
  Invoke(wnd, "onDownload");
  ASSERT_NE(ExistingLogic(), nullptr) << "the existing-observations logic runs the job";
  EXPECT_FALSE(norvex().getWindow("WndExistingObservations")->window()->isVisible()) << "created hidden";
  WaitForHeldRequest(mpc, 3);
  EXPECT_TRUE(fs::exists(Repo("mpc_neocp_pccp") + "/old.txt"));
  auto* status = dynamic_cast<WndStatusDownloadObs*>(norvex().getWindow("WndStatusDownloadObs"));
  ASSERT_NE(status, nullptr);
  testsupport::TempDir png;
  EXPECT_GT(GrabWindowToPng(*status, (png / "status_bulk_download.png").string()).width(), 100);

  // The element update is refused while the download runs.
  ExistingLogic()->UpdateNEOCPElements();
  // The refusal happens inside the call, so the flag can be checked at once. It also leaves the
  // first of the two alerts compared at the end.
  EXPECT_FALSE(ExistingLogic()->BulkJobs().IsUpdating());
  mpc.Release();
  mpc.Hold("/db/obs?o=2026%20XA1");
  // The total of 100 shows that the job has reached the second page; the NEOCP part had 3. All of
  // its objects are therefore in and its folder has been swapped.
  WaitForHeldRequest(mpc, 100);
  EXPECT_EQ(testsupport::FolderEntries(Repo("mpc_neocp_pccp")),
            (std::vector<std::string>{"P11_Zq9.txt", "ZTF0A1b.txt", "___x.txt"}))
      << "the NEOCP part's files replaced the old ones";
  EXPECT_TRUE(fs::exists(Repo("mpc_recently_confirmed") + "/old.txt"));
  mpc.Release();
  WaitForBulkJobs();

  EXPECT_EQ(AlertTexts(), (std::vector<std::string>{"Error: Observations are currently being downloaded.  Please wait.",
                                                    "Info: Download complete."}));
  const std::string observations =
      testsupport::ReadBinaryFile(testsupport::SharedDataDir() / "mpc80" / "digest2_sample_K16S99K.obs");
  EXPECT_EQ(testsupport::ReadBinaryFile(Repo("mpc_neocp_pccp") + "/P11_Zq9.txt"), observations);
  // Used unchanged, "../x" would lead from the repository folder to x.txt in the data folder above
  // it.
  EXPECT_FALSE(fs::exists(AppData() + "/x.txt")) << "a designation with dots stays inside its repository";
  const std::vector<std::string> recent = testsupport::FolderEntries(Repo("mpc_recently_confirmed"));
  // Exactly 100 files also means that old.txt of this repository is gone.
  ASSERT_EQ(recent.size(), 100u);
  EXPECT_TRUE(fs::exists(Repo("mpc_recently_confirmed") + "/2026 XA1.txt"));
  EXPECT_TRUE(fs::exists(Repo("mpc_recently_confirmed") + "/2026 XA100.txt"));
  EXPECT_FALSE(fs::exists(Repo("mpc_recently_confirmed") + "/2026 XA101.txt"));
  const std::vector<std::string> targets = mpc.ObjectTargets();
  // 3 NEOCP objects and 100 of the 150 confirmed ones, so index 102 is the last request and names
  // 2026 XA100.
  ASSERT_EQ(targets.size(), 103u) << "only the first 100 recently confirmed objects";
  EXPECT_EQ(targets[0], "ZTF0A1b");
  EXPECT_EQ(targets[1], "P11_Zq9");
  // The request keeps the dots and replaces only the slash, while the file name has underscores
  // for all three characters.
  EXPECT_EQ(targets[2], ".._x");
  EXPECT_EQ(targets[102], "2026%20XA100");
  for (const std::string& name : testsupport::FolderEntries(AppData())) {
    EXPECT_EQ(name.find(".download"), std::string::npos)        << "no staging folder is left: " << name;
  }
  EXPECT_EQ(core().GetDlgStatusDownloadObs(), nullptr) << "the status window is hidden at the end";
  // The repositories window rebuilt its table with the new counts.
  QTableWidget* table = wnd->tableRepositories();
  // Row 0 is the NEOCP repository and row 1 the recently confirmed one; column 3 holds the number
  // of files.
  EXPECT_EQ(table->item(0, 3)->text(), "3");
  EXPECT_EQ(table->item(1, 3)->text(), "100");
  EXPECT_GT(GrabWindowToPng(*wnd, (png / "repositories_after_download.png").string()).width(), 100);
}

TEST_F(ConfirmationPageJobsTest, AFailedPageIsNotReadFromAnEarlierDownload) {
  MpcStandIn mpc;
  // No NEOCP page today; yesterday's is still on disk.
  testsupport::WriteBinaryFile(AppData() + "/response_page_download_NEOCP.txt", NeocpPage({"Yesterday1"}));
  // The second page works, which shows that a failure of the first does not end the job.
  mpc.Serve("/iau/NEO/ToConfirm_PrevDes.html", RecentlyConfirmedPage(1));
  PutInRepo("mpc_neocp_pccp", "old.txt", kErosObservation);
  QMenuBar bar;
  WndObjectRepositories* wnd = OpenRepositories(bar);
  ASSERT_NE(wnd, nullptr);
  // A second start while the page is being fetched is refused.
  mpc.Hold("/iau/NEO/toconfirm_tabular.html");
  Invoke(wnd, "onDownload");
  // The second start must fall into the page fetch, so the test goes on only when the request is
  // being held.
  ASSERT_TRUE(WaitFor([&] { return mpc.Holding(); }));
  Invoke(wnd, "onDownload");
  mpc.Release();
  // Awaits the last alert first, because WaitForBulkJobs() alone returns at any moment at which
  // none of its three flags is set.
  ASSERT_TRUE(WaitFor([&] { return AlertShown("Info: Download complete."); }));
  WaitForBulkJobs();
  EXPECT_EQ(AlertTexts(), (std::vector<std::string>{"Error: Download in progress... please wait",
                                                    "Info: Zero objects returned from NEOCP page",
                                                    "Info: Download complete."}));
  EXPECT_EQ(mpc.ObjectTargets(), std::vector<std::string>{"2026%20XA1"}) << "nothing of yesterday's page";
  // A page without objects leaves its repository as it was instead of emptying it.
  EXPECT_EQ(testsupport::FolderEntries(Repo("mpc_neocp_pccp")), std::vector<std::string>{"old.txt"});
  EXPECT_EQ(testsupport::FolderEntries(Repo("mpc_recently_confirmed")), std::vector<std::string>{"2026 XA1.txt"});
}

TEST_F(ConfirmationPageJobsTest, AbortInTheNeocpPartSkipsTheRest) {
  MpcStandIn mpc;
  PutInRepo("mpc_neocp_pccp", "old.txt", kErosObservation);
  QMenuBar bar;
  ASSERT_NO_FATAL_FAILURE(StartHeldDownload(mpc, bar));
  auto* status = dynamic_cast<WndStatusDownloadObs*>(norvex().getWindow("WndStatusDownloadObs"));
  ASSERT_NE(status, nullptr);
  // Clicked while the second reply is held, so the abort is in place before the job can turn to
  // the third object.
  status->btnAbort()->click();
  mpc.Release();
  WaitForBulkJobs();
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{"Info: Download of observations canceled"});
  // AAA0002 had already been asked for. AAA0003 and the objects of the second page are never
  // requested.
  EXPECT_EQ(mpc.ObjectTargets(), (std::vector<std::string>{"AAA0001", "AAA0002"}));
  EXPECT_EQ(testsupport::FolderEntries(Repo("mpc_neocp_pccp")), std::vector<std::string>{"old.txt"})
      << "a cancelled part replaces nothing";
  EXPECT_FALSE(fs::exists(Repo("mpc_neocp_pccp") + ".download"));
  EXPECT_EQ(core().GetDlgStatusDownloadObs(), nullptr);
}

TEST_F(ConfirmationPageJobsTest, ClosingTheExistingObservationsWindowEndsTheJob) {
  MpcStandIn mpc;
  QMenuBar bar;
  ASSERT_NO_FATAL_FAILURE(StartHeldDownload(mpc, bar));
  // The close waits for the job, which waits for this reply.
  std::thread release([&] {
    // doClose() blocks the test's own thread until the job ends, so the reply has to be released
    // from another thread. The delay gives the close time to begin first.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    mpc.Release();
  });
  norvex().getWindow("WndExistingObservations")->doClose();
  // The thread uses mpc by reference and must have ended before the test returns.
  release.join();
  Flush();
  EXPECT_EQ(ExistingLogic(), nullptr);
  EXPECT_EQ(mpc.ObjectTargets(), (std::vector<std::string>{"AAA0001", "AAA0002"})) << "ended at the next object";
  // Ending a job by closing the window is silent: neither the cancel message nor the completion
  // message appears.
  EXPECT_TRUE(alerts_.Alerts().empty());
  EXPECT_FALSE(fs::exists(Repo("mpc_neocp_pccp") + ".download"));
  EXPECT_EQ(core().GetDlgStatusDownloadObs(), nullptr);
}

TEST_F(ConfirmationPageJobsTest, ElementUpdateCollectsOneLinePerObject) {
  testsupport::FindOrbStandIn findOrb;
  // One object's fit leaves the orbit-file line, the other's only the element text.
  findOrb.SetFitScript(
      "if grep -q K16S99K \"$4/zobs.txt\"; then printf 'K16S99K orbit line\\n' > mpc_fmt.txt;\n"
      "else printf 'Orbital elements:  C/2026 A1\\n   e 1.000000  q 0.500000\\n' > elements.txt; fi\n");
  ASSERT_TRUE(testsupport::StoreFindOrbSettings(kFindOrbModeLocal, findOrb.ProgramPath()));
  PutInRepo("mpc_neocp_pccp", "K16S99K.txt",
            "     K16S99K 1C2022 12 25.38496508 32 36.283+17 10 35.94         21.98GV     G96\r\n");
  // The upper-case extension still counts as an object file, and this one supplies the COMET line.
  // The notes.dat beside it must add nothing, or a second line would show up.
  PutInRepo("mpc_neocp_pccp", "433.TXT", kErosObservation);
  PutInRepo("mpc_neocp_pccp", "notes.dat", "not an object");
  // The repository exists but is empty, so the update has no lines to write for it.
  fs::create_directories(Repo("mpc_recently_confirmed"));
  // Lines of an earlier update that the empty repository no longer gives.
  testsupport::WriteBinaryFile(AppData() + "/MPCORB.RECENT", "stale\r\n");
  testsupport::WriteBinaryFile(AppData() + "/COMET.RECENT", "stale\r\n");

  QMenuBar bar;
  WndObjectRepositories* wnd = OpenRepositories(bar);
  ASSERT_NE(wnd, nullptr);
  Invoke(wnd, "onUpdateElements");
  ASSERT_NE(ExistingLogic(), nullptr);
  WaitForBulkJobs();
  EXPECT_TRUE(alerts_.Alerts().empty()) << testing::PrintToString(AlertTexts());
  // The script ends its line with a bare newline; the collected file has a carriage return as
  // well.
  EXPECT_EQ(testsupport::ReadBinaryFile(AppData() + "/MPCORB.NEOCP"), "K16S99K orbit line\r\n");
  // Only name, e and q come from the element text. The values it does not give are written as
  // zero, except G, which becomes 0.15.
  EXPECT_EQ(testsupport::ReadBinaryFile(AppData() + "/COMET.NEOCP"),
            "cmt: num=[] name=[C/2026 A1] epoch_jd=[0.000000] peri_jd=[0.000000] Peri=[0.000000] Node=[0.000000] "
            "e=[1.000000] Incl=[0.000000] H=[0.000000] G=[0.150000] q=[0.500000]\r\n");
  // With no lines to write, the old file is removed, so stale elements cannot be taken for current
  // ones.
  EXPECT_FALSE(fs::exists(AppData() + "/MPCORB.RECENT"));
  EXPECT_FALSE(fs::exists(AppData() + "/COMET.RECENT"));
  const std::vector<std::string> call = findOrb.Call(0);
  ASSERT_EQ(call.size(), 6u);
  EXPECT_EQ(call[1], "600");
  EXPECT_EQ(call[4], findOrb.Folder());
  EXPECT_EQ(core().GetDlgStatusDownloadObs(), nullptr);
}

}  // namespace
}  // namespace windowtest
