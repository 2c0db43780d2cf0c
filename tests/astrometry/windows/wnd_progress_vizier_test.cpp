// The VizieR download window: opened through the controller for an online load, the byte count of
// a slow server, Cancel ending the load, and closing the window.
#include "astrometry/windows/wnd_progress_vizier.h"

#include <QLabel>
#include <QPushButton>
#include <atomic>
#include <chrono>
#include <thread>

#include "astrometry/progress_vizier_dlg.h"
#include "astrometry/star_catalog.h"
#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "image/img_data.h"
#include "support/catalog_field.h"
#include "support/scoped_app_data.h"
#include "support/vizier_stand_in.h"

namespace windowtest {
namespace {

class WndProgressVizierTest : public NorvexTest {
 protected:
  WndProgressVizier* Wnd() { return dynamic_cast<WndProgressVizier*>(core().FindWindow("WndProgressVizier")); }

  // Pumps the main thread until done() or about 10 s.
  template <class Done>
  static bool PumpUntil(Done done) {
    // At most 1000 turns of 10 ms each. Events are handled on every turn because the load runs on
    // another thread while the window is updated on this one.
    for (int i = 0; i < 1000 && !done(); ++i) {
      Flush();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The condition is asked once more, so one that becomes true during the last sleep still
    // counts. It may be called again after it has held, so it should have no side effects.
    return done();
  }

  // As a member it is built before the test framework calls SetUp(), so the data folder is already
  // replaced when the set-up runs.
  testsupport::ScopedAppData appData_;
};

TEST_F(WndProgressVizierTest, ShowsTheBytesOfASlowServerAndCancelEndsTheLoad) {
  CImgData image;
  testsupport::MakeCatalogImage(&image, 400, 300, 150, 20, 2.0);

  // Atomic because this thread sets it while the server's pause reads it.
  std::atomic<bool> release{false};
  testsupport::VizierStandIn server([&](const testsupport::HttpRequest&) {
    testsupport::HttpReply r = testsupport::TextReply(200, std::string(200000, '#'));
    // 5 * 1024 is 5120 of the 200000 bytes, which gives the "5 KB received..." awaited below.
    r.sendFirst = 5 * 1024;
    r.pause = [&] {
      // The pause lasts up to 20 s, twice as long as PumpUntil waits, so a cancel without effect
      // is noticed before the server goes on. The limit also keeps a failed test from hanging.
      for (int i = 0; i < 2000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    return r;
  });
  StarCatalog& catalog = *core().GetStarCatalog();
  catalog.SetSettings(testsupport::CatalogTestSettings(kCatalogKindGaiaDR2, true));

  std::atomic<bool> finished{false};
  // Starts as true, so the later check passes only if the load really returned false. It needs no
  // atomic because it is read after the join.
  bool loaded = true;
  std::thread load([&] {
    loaded = catalog.LoadCatalogForImages({&image});
    finished = true;
  });
  ASSERT_TRUE(PumpUntil([&] { return Wnd() && Wnd()->txtProgress()->text() == "5 KB received..."; }));
  WndProgressVizier* wnd = Wnd();
  ASSERT_NE(core().GetDlgProgressVizier(), nullptr);
  EXPECT_EQ(core().GetDlgProgressVizier(), wnd->getDlgProgressVizier());
  EXPECT_TRUE(wnd->window()->isVisible());

  testsupport::TempDir dir;
  const QString png = QString::fromStdString((dir / "vizier_progress.png").string());
  ASSERT_TRUE(wnd->window()->grab().save(png, "PNG"));
  EXPECT_FALSE(QImage(png).isNull());

  wnd->btnCancel()->click();
  EXPECT_TRUE(core().GetDlgProgressVizier()->GetShouldAbort());
  // The outcome is taken before the server is released, so it shows that the cancel ended the load
  // and not the arrival of the remaining data.
  const bool ended = PumpUntil([&] { return finished.load(); });
  release = true;
  load.join();
  EXPECT_TRUE(ended);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(catalog.GetLastError(), "Load catalog aborted");
  Flush();
  EXPECT_EQ(Wnd()->txtProgress()->text().toStdString(), "Failed to download file");

  core().ShowProgressVizier(false);
  Flush();
  EXPECT_EQ(core().GetDlgProgressVizier(), nullptr);
}

TEST_F(WndProgressVizierTest, ClosingTheWindowRequestsTheAbort) {
  core().ShowProgressVizier(true);
  ASSERT_NE(Wnd(), nullptr);
  CProgressVizierDlg* dlg = core().GetDlgProgressVizier();
  ASSERT_NE(dlg, nullptr);
  EXPECT_FALSE(dlg->GetShouldAbort());
  core().SetVizierProgressText("1000 bytes received...");
  Flush();
  EXPECT_EQ(Wnd()->txtProgress()->text().toStdString(), "1000 bytes received...");
  bool cancelled = false;
  dlg->SetCancelHandler([&] { cancelled = true; });
  // Closes the window itself without touching the Cancel button; the handler must be called on
  // this route too.
  Wnd()->window()->close();
  Flush();
  EXPECT_TRUE(cancelled);
  // A new query starts with the request cleared.
  core().ShowProgressVizier(true);
  ASSERT_NE(core().GetDlgProgressVizier(), nullptr);
  EXPECT_FALSE(core().GetDlgProgressVizier()->GetShouldAbort());
}

}  // namespace
}  // namespace windowtest
